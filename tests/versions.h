// Tests run over both file versions: the name each version's cases carry.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace mpptest {

// "Project98" or "Project2000", from the `name` of a version's parameters.
struct VersionName {
    template <class Version>
    std::string operator()(const testing::TestParamInfo<Version> &info) const {
        return info.param.name;
    }
};

}  // namespace mpptest
