// What the section pump asks of the assignment subsystem.
#pragma once

#include <cstdint>

#include "mppfilter/mppfilter.h"

namespace mpp {

// Decodes the next assignment into the current assignment record and
// returns its id, or MPP_NO_RECORD when no assignment follows.
uint32_t GetAssignmentInformation(MppProc &proc);
uint32_t GetAssignmentInfo2000(MppProc &proc);
void PutoutAssnFieldData(MppProc &proc);

}  // namespace mpp
