// The reading position a host may save and restore between calls. It is
// exchanged as one 88-byte block and holds no pointer: list positions are
// element numbers (0 before the first element), checked whenever a host
// hands a block back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tasks/outline_number.h"

namespace mpp {

struct SaveBlock {
    uint32_t assignmentPosition;
    uint16_t taskDone;
    uint16_t resourceDone;
    uint16_t assignmentDone;
    uint16_t reserved1;
    uint16_t projectDone;
    uint16_t calendarsLoaded;
    uint32_t lastTaskId;
    uint32_t lastResourceId;
    uint32_t lastAssignmentId;
    OutlineCounters outline;
    uint16_t reserved2;
    uint32_t savedTaskCursor;      // element number in the task list
    uint32_t savedResourceCursor;  // element number in the resource list
    uint8_t reserved3[8];
};

static_assert(sizeof(SaveBlock) == 88, "the save block is exchanged as 88 bytes");
static_assert(offsetof(SaveBlock, outline) == 28 && offsetof(SaveBlock, savedTaskCursor) == 72,
              "the save block's layout is fixed");

// Brings positions that a host handed back into the range of the lists they
// refer to: a position past a list's end becomes its end.
void CheckSaveBlock(SaveBlock &block, uint32_t taskListLength, uint32_t resourceListLength);

}  // namespace mpp
