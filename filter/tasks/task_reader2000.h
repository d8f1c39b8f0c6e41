// The Project 2000 task reader: tasks in ID order through the task index,
// with blank rows for missing IDs, their variable data from "VarMeta" and
// "Var2Data", every link with its type and lag, and the sub-project.
#pragma once

#include <cstdint>

#include "format/compound_file.h"
#include "tasks/outline_number.h"
#include "tasks/task_state.h"

namespace mpp {

// Reads the row of the ID after `lastTaskId` into `state.current`: a task,
// or a blank row for an ID the index lacks. `savedCursor` is where the
// walk stood after the last row (0: start from the first element).
// Returns the row's ID, or MPP_NO_RECORD at the end. For the table only,
// the links, the sub-project and the variable data but the name and the
// overallocation are not read; for its place only, nothing but its IDs
// and its index entry's flags, and the outline counters are left as they
// are.
uint32_t ReadTask2000(TaskState &state, DocumentObjects &objects, uint32_t lastTaskId,
                      uint32_t savedCursor, OutlineCounters &outline, TaskReading reading);

// The position the pump keeps after a row: 0 when the walk is to start
// from the first element again.
uint32_t TaskWalkPosition(const TaskState &state);

// Reads the variable data filed under `uniqueId` into `task` (also used
// for an assignment's task); for the table only, what the table keeps.
void ReadTaskVariableData(TaskState &state, DocumentObjects &objects, uint32_t uniqueId,
                          TaskRecord &task, TaskReading reading = TaskReading::Row);

}  // namespace mpp
