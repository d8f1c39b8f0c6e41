// What the assignment subsystem keeps for one document: the Project 2000
// index, the assignment being delivered, and the "VarMeta" index the
// Project 2000 reader builds once.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "assignments/assignment_record.h"
#include "format/index_list.h"
#include "format/var_meta_index.h"
#include "input/record_view.h"

namespace mpp {

struct AssignmentIndexes2000 {
    VarMetaIndex varMeta;
};

struct AssignmentState {
    IndexList list;  // Project 2000
    AssignmentRecord current;
    AssignmentIndexes2000 indexes2000;
};

}  // namespace mpp
