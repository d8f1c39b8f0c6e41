// The tasks read so far, kept for the whole document so that assignments
// can show their task's ID and name. Looked up by unique ID.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "data/kept_texts.h"
#include "tasks/task_record.h"

namespace mpp {

// 36 bytes a task; the names are kept together in the table.
struct TaskTableEntry {
    uint32_t id = 0;
    uint32_t uniqueId = 0;
    uint32_t priority = 0;
    uint32_t recordFlags = 0;
    uint16_t baselineStartDay = 0;
    uint16_t baselineFinishDay = 0;
    uint32_t customFlagBits = 0;
    // The name's place in the table's names; a task without name has none.
    KeptText name;
};

struct TaskTable {
    // Both grow in blocks, never by copying what they hold, so that the
    // table takes what it keeps and little more.
    std::deque<TaskTableEntry> entries;
    KeptTexts names;
    uint32_t capacity = 0;        // grows by 10, as entries are allocated
    bool exists = false;
    // Files keep their tasks by ascending unique ID, and while they come so
    // the entries are looked up by binary search; the first task out of
    // that order indexes them all by unique ID here.
    bool ascending = true;
    std::unordered_map<uint32_t, uint32_t> byUniqueId;
};

// Appends the task, with `name` when it has one, unless its unique ID is
// there already. A task with unique ID 0 is never appended: the search
// always meets a spare, all-zero entry first.
void AddToTaskTable(TaskTable &table, const TaskRecord &task,
                    std::optional<std::span<const uint16_t>> name);
// The same with the record's own name.
inline void AddToTaskTable(TaskTable &table, const TaskRecord &task) {
    std::optional<std::span<const uint16_t>> name;
    if (task.name.allocation) name.emplace(task.name.allocation.get(), task.name.count);
    AddToTaskTable(table, task, name);
}

// The entry of `uniqueId`, or null. Unique ID 0 finds a spare all-zero
// entry while the table has one (fewer entries than allocated).
const TaskTableEntry *FindInTaskTable(const TaskTable &table, uint32_t uniqueId);

// An entry's name with its terminating 0; empty for a task without name.
std::span<const uint16_t> TaskTableName(const TaskTable &table, const TaskTableEntry &entry);

}  // namespace mpp
