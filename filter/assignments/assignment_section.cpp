// Assignment records are not decoded yet: the readers report that no
// assignment follows, so the assignment section is declared and ends
// without rows.
#include "assignments/assignment_section.h"

namespace mpp {

uint32_t GetAssignmentInformation(MppProc & /*proc*/) { return MPP_NO_RECORD; }
uint32_t GetAssignmentInfo2000(MppProc & /*proc*/) { return MPP_NO_RECORD; }
void PutoutAssnFieldData(MppProc & /*proc*/) {}

}  // namespace mpp
