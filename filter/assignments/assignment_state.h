// What the assignment subsystem keeps for one document.
#pragma once

#include "format/index_list.h"

namespace mpp {

struct AssignmentState {
    IndexList list;  // Project 2000
};

}  // namespace mpp
