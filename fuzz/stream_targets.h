// The small targets: one stream of a document of one task, one resource
// and one assignment comes from the fuzzer, the rest as generated, so that
// a reader is reached with a few hundred bytes.
#pragma once

#include <string>
#include <vector>

#include "document_streams.h"

namespace mppfuzz {

struct StreamTarget {
    const char *name;  // the executable is stream_<name>_fuzz
    bool is98;
    StreamPath path;
};

inline const std::vector<StreamTarget> &StreamTargets() {
    static const std::vector<StreamTarget> kTargets = {
        {"task98", true, {"   1", "TBkndTask", "FixFix   0"}},
        {"task2000", false, {"   19", "TBkndTask", "FixedData"}},
        {"resource98", true, {"   1", "TBkndRsc", "FixFix   0"}},
        {"resource2000", false, {"   19", "TBkndRsc", "FixedData"}},
        {"assignment98", true, {"   1", "TBkndAssn", "FixFix   0"}},
        {"assignment2000", false, {"   19", "TBkndAssn", "FixedData"}},
        {"property_set", false, {"\005SummaryInformation"}},
        {"text98", true, {"   1", "TBkndTask", "FixDeferFix   0"}},
        {"text2000", false, {"   19", "TBkndTask", "Var2Data"}},
    };
    return kTargets;
}

}  // namespace mppfuzz
