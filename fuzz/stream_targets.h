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
    // The records the document delivers with the stream as generated: the
    // project's, then one of each entity the target's document holds.
    unsigned baseRecords;
};

inline const std::vector<StreamTarget> &StreamTargets() {
    static const std::vector<StreamTarget> kTargets = {
        {"task98", true, {"   1", "TBkndTask", "FixFix   0"}, 2},
        {"task2000", false, {"   19", "TBkndTask", "FixedData"}, 2},
        {"resource98", true, {"   1", "TBkndRsc", "FixFix   0"}, 2},
        {"resource2000", false, {"   19", "TBkndRsc", "FixedData"}, 2},
        {"assignment98", true, {"   1", "TBkndAssn", "FixFix   0"}, 4},
        {"assignment2000", false, {"   19", "TBkndAssn", "FixedData"}, 4},
        {"property_set", false, {"\005SummaryInformation"}, 1},
        {"text98", true, {"   1", "TBkndTask", "FixDeferFix   0"}, 2},
        {"text2000", false, {"   19", "TBkndTask", "Var2Data"}, 2},
    };
    return kTargets;
}

}  // namespace mppfuzz
