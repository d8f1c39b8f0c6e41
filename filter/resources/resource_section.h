// What the section pump asks of the resource subsystem.
#pragma once

#include <cstdint>

#include "mppfilter/mppfilter.h"

namespace mpp {

// Decodes the next resource into the current resource record and returns
// its id, or MPP_NO_RECORD when no resource follows. Project 98 and 2000.
uint32_t GetResourceInformation(MppProc &proc);
uint32_t GetResourceInfo2000(MppProc &proc);
void PutoutResourceFieldData(MppProc &proc);
// Look-ahead after a record: the position of the next Project 98 resource,
// or the next Project 2000 resource from `id` on; 0 when none follows.
uint32_t FindNextResourceInfoPos(MppProc &proc, uint32_t lastResourceId);
uint32_t FindNextResource2000(MppProc &proc, uint32_t id);

}  // namespace mpp
