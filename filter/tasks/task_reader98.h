// The Project 98 task reader: tasks in ID order from "FixFix   0", names
// and custom fields from "FixDeferFix   0".
#pragma once

#include <cstdint>
#include <unordered_map>

#include "mppfilter/mppfilter.h"

namespace mpp {

// Where each task ID's record lies: the first usable record in stream
// order whose word at 272 is 0, found in one pass per document.
struct TaskPositions98 {
    bool built = false;
    uint32_t recordSize = 0;
    std::unordered_map<uint32_t, uint32_t> firstById;
};

struct RecordLayout98 {
    uint32_t recordSize;
    uint32_t firstRecord;
};
// From the word at 1236: low three bits all set, 316-byte records from
// 1264; otherwise 366-byte records from 1464.
RecordLayout98 TaskRecordLayout(uint16_t word1236);

}  // namespace mpp
