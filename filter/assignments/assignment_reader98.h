// The Project 98 assignment reader: used records of "TBkndAssn/FixFix   0"
// in file order (204 bytes, or 238 where the custom-field reference lies at
// 234), custom fields from "FixDeferFix   0".
#pragma once

#include <cstdint>

#include "assignments/assignment_state.h"
#include "format/compound_file.h"
#include "resources/resource_table.h"
#include "tasks/task_table.h"

namespace mpp {

inline constexpr uint32_t kAssignmentRecord98 = 204;
inline constexpr uint32_t kAssignmentLongRecord98 = 238;
inline constexpr uint32_t kAssignmentInUse98 = 200;

// Reads the next used record from `position` into `state.current`, joined
// with its task and resource, and moves `position` past it; returns its
// unique ID, or MPP_NO_RECORD at the end.
uint32_t ReadAssignment98(AssignmentState &state, DocumentObjects &objects, uint32_t &position,
                          const TaskTable &tasks, const ResourceTable &resources);

}  // namespace mpp
