// Resource records are not decoded yet: the readers report that no
// resource follows, so the resource section is declared and ends without rows.
#include "resources/resource_section.h"

namespace mpp {

uint32_t GetResourceInformation(MppProc & /*proc*/) { return MPP_NO_RECORD; }
uint32_t GetResourceInfo2000(MppProc & /*proc*/) { return MPP_NO_RECORD; }
void PutoutResourceFieldData(MppProc & /*proc*/) {}
uint32_t FindNextResourceInfoPos(MppProc & /*proc*/, uint32_t /*lastResourceId*/) { return 0; }
uint32_t FindNextResource2000(MppProc & /*proc*/, uint32_t /*id*/) { return 0; }

}  // namespace mpp
