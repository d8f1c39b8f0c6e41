// The Project 2000 assignment reader: assignments in unique-ID order through
// the assignment index, their fixed records from "FixedData", their own
// custom fields and hyperlinks from "VarMeta" and "Var2Data", and their
// custom flags from their index entries.
#pragma once

#include <cstdint>

#include "assignments/assignment_state.h"
#include "format/compound_file.h"
#include "resources/resource_table.h"
#include "tasks/task_state.h"

namespace mpp {

// Reads the assignment whose unique ID follows `lastAssignmentId` into
// `state.current`, joined with its task and resource; returns its unique
// ID, or MPP_NO_RECORD at the end.
uint32_t ReadAssignment2000(AssignmentState &state, DocumentObjects &objects,
                            uint32_t lastAssignmentId, TaskState &tasks,
                            const ResourceTable &resources);

}  // namespace mpp
