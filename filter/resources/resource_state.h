// What the resource subsystem keeps for one document.
#pragma once

#include <cstdint>

#include "format/index_list.h"

namespace mpp {

struct ResourceState {
    IndexList list;  // Project 2000
    // Where Project 98 resource records begin, once the task section has
    // looked for them.
    uint32_t firstRecord98 = 0;
};

}  // namespace mpp
