// Task records are not decoded yet: the readers report that no task
// follows, so the task section is declared and ends without rows.
#include "tasks/task_section.h"

namespace mpp {

uint32_t GetTaskInformation(MppProc & /*proc*/) { return MPP_NO_RECORD; }
uint32_t GetTaskInfo2000(MppProc & /*proc*/) { return MPP_NO_RECORD; }
void PutoutTaskFieldData(MppProc & /*proc*/) {}
uint32_t FindNextTaskPos(MppProc & /*proc*/, uint32_t /*lastTaskId*/) { return 0; }

}  // namespace mpp
