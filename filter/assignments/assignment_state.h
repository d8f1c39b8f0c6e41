// What the assignment subsystem keeps for one document: the Project 2000
// index, the assignment being delivered, and the "VarMeta" index the
// Project 2000 reader builds once.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "assignments/assignment_record.h"
#include "format/index_list.h"
#include "input/record_view.h"

namespace mpp {

struct AssignmentIndexes2000 {
    bool varMetaBuilt = false;
    RecordView varMeta;
    // Low 16 bits of a unique ID → offset of the first entry of its first run.
    std::unordered_map<uint16_t, uint32_t> firstEntry;
};

struct AssignmentState {
    IndexList list;  // Project 2000
    AssignmentRecord current;
    AssignmentIndexes2000 indexes2000;
};

}  // namespace mpp
