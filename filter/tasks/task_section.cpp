// Project 2000 task records are not decoded yet: the reader reports that
// no task follows.
#include "tasks/task_section.h"

namespace mpp {

uint32_t GetTaskInfo2000(MppProc & /*proc*/) { return MPP_NO_RECORD; }

}  // namespace mpp
