// The tasks read so far, kept for the whole document so that assignments
// can show their task's ID and name. Looked up by unique ID.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "tasks/task_record.h"

namespace mpp {

struct TaskTableEntry {
    uint32_t id = 0;
    uint32_t uniqueId = 0;
    uint32_t priority = 0;
    uint32_t recordFlags = 0;
    uint16_t baselineStartDay = 0;
    uint16_t baselineFinishDay = 0;
    uint32_t customFlagBits = 0;
    // A copy of the name with a terminating 0; count includes it. A task
    // without name has none.
    std::vector<uint16_t> name;
};

struct TaskTable {
    std::vector<TaskTableEntry> entries;
    uint32_t capacity = 0;  // grows by 10, as entries are allocated
    std::unordered_map<uint32_t, std::size_t> byUniqueId;
    bool exists = false;
};

// Appends the task unless its unique ID is there already. A task
// with unique ID 0 is never appended: the search always meets a spare,
// all-zero entry first.
void AddToTaskTable(TaskTable &table, const TaskRecord &task);

// The entry of `uniqueId`, or null. Unique ID 0 finds a spare all-zero
// entry while the table has one (fewer entries than allocated).
const TaskTableEntry *FindInTaskTable(const TaskTable &table, uint32_t uniqueId);

}  // namespace mpp
