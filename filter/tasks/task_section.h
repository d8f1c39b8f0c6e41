// What the section pump asks of the task subsystem.
#pragma once

#include <cstdint>

#include "mppfilter/mppfilter.h"

namespace mpp {

// Decodes the next task into the current task record and returns its first
// word, or MPP_NO_RECORD when no task follows. Project 98 and 2000.
uint32_t GetTaskInformation(MppProc &proc);
uint32_t GetTaskInfo2000(MppProc &proc);
// Delivers the current task record as one row.
void PutoutTaskFieldData(MppProc &proc);
// The position of the task after `lastTaskId` in the Project 98 task
// stream, or 0 when none follows.
uint32_t FindNextTaskPos(MppProc &proc, uint32_t lastTaskId);

}  // namespace mpp
