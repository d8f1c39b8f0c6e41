// Where the host looks for the filter: $MPPFILTER_LIBRARY, else the build
// tree's filter for the build tree's host, else the filter beside the host.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "loader/filter_library.h"

namespace {

using mpphost::FilterLibrary;

// Sets or clears MPPFILTER_LIBRARY for one test and puts it back after.
class FilterVariable {
public:
    explicit FilterVariable(const char *value) {
        if (const char *old = getenv(FilterLibrary::kPathVariable)) saved_ = old;
        if (value != nullptr) setenv(FilterLibrary::kPathVariable, value, 1);
        else unsetenv(FilterLibrary::kPathVariable);
    }
    ~FilterVariable() {
        if (saved_) setenv(FilterLibrary::kPathVariable, saved_->c_str(), 1);
        else unsetenv(FilterLibrary::kPathVariable);
    }
    FilterVariable(const FilterVariable &) = delete;
    FilterVariable &operator=(const FilterVariable &) = delete;

private:
    std::optional<std::string> saved_;
};

TEST(FilterPath, AnInstalledHostTakesTheFilterInItsOwnFolder) {
    EXPECT_EQ(FilterLibrary::PathBesideHost("/opt/mpp/lib/libmpphost.so.0"),
              "/opt/mpp/lib/libmppfilter.so.0");
    EXPECT_EQ(FilterLibrary::PathBesideHost("/home/x/moved/bin/../lib/libmpphost.so.0"),
              "/home/x/moved/bin/../lib/libmppfilter.so.0");
}

TEST(FilterPath, TheBuildTreesHostTakesTheBuildTreesFilter) {
    const std::filesystem::path host = MPP_HOST_PATH;
    EXPECT_EQ(FilterLibrary::PathBesideHost(host), MPP_FILTER_PATH);
    // The same folder by another spelling.
    const std::filesystem::path other =
        host.parent_path() / ".." / host.parent_path().filename() / host.filename();
    EXPECT_EQ(FilterLibrary::PathBesideHost(other), MPP_FILTER_PATH);
    // Nothing known of the host: the build tree's filter too.
    EXPECT_EQ(FilterLibrary::PathBesideHost({}), MPP_FILTER_PATH);
}

TEST(FilterPath, WithoutTheVariableThisHostTakesTheBuildTreesFilter) {
    FilterVariable unset(nullptr);
    EXPECT_EQ(FilterLibrary::DefaultPath(), MPP_FILTER_PATH);
    FilterVariable empty("");
    EXPECT_EQ(FilterLibrary::DefaultPath(), MPP_FILTER_PATH);
}

TEST(FilterPath, TheVariableNamesTheFilter) {
    FilterVariable chosen("/somewhere/else/libmppfilter.so.0");
    EXPECT_EQ(FilterLibrary::DefaultPath(), "/somewhere/else/libmppfilter.so.0");
}

TEST(FilterPath, TheNamedFilterIsTheOneLoaded) {
    FilterVariable chosen("/nowhere/libmppfilter.so.0");
    std::string error;
    EXPECT_EQ(FilterLibrary::Load(FilterLibrary::DefaultPath(), error), nullptr);
    EXPECT_NE(error.find("/nowhere/libmppfilter.so.0"), std::string::npos) << error;
}

}  // namespace
