// What an assignment's row shows of its task and its resource: looked up
// in their tables by unique ID. An assignment whose task or resource is
// not there has no row.
#pragma once

#include "assignments/assignment_record.h"
#include "resources/resource_table.h"
#include "tasks/task_table.h"

namespace mpp {

// Copies the task's and the resource's columns into the record and sets
// `joined`; returns the resource's entry (null when not joined) for the
// cells a version takes from it.
const ResourceTableEntry *JoinTaskAndResource(AssignmentRecord &assignment, const TaskTable &tasks,
                                              const ResourceTable &resources,
                                              const TaskTableEntry **task);

}  // namespace mpp
