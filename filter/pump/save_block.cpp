/*
 * Limits handed-back list positions: with length 5, 9 becomes 5, while 5 stays as the end.
 */
#include "pump/save_block.h"

namespace mpp {

void CheckSaveBlock(SaveBlock &block, uint32_t taskListLength, uint32_t resourceListLength) {
    if (block.savedTaskCursor > taskListLength) block.savedTaskCursor = taskListLength;
    if (block.savedResourceCursor > resourceListLength)
        block.savedResourceCursor = resourceListLength;
}

}  // namespace mpp
