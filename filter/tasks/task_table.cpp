/*
 * Keeps one entry per unique ID in order of arrival and finds it again by that ID. Lookup is a
 * binary search over the entries until a new ID arrives out of order; from then on it goes through
 * the hash map, which adding must keep in step. The entry count and capacity also decide what ID 0
 * finds.
 */
#include "tasks/task_table.h"

#include <algorithm>

namespace mpp {
namespace {

constexpr uint32_t kGrowth = 10;
const TaskTableEntry kSpareEntry{};

bool HasSpare(const TaskTable &table) { return table.entries.size() < table.capacity; }

const TaskTableEntry *Find(const TaskTable &table, uint32_t uniqueId) {
    if (table.ascending) {
        const auto found = std::lower_bound(
            table.entries.begin(), table.entries.end(), uniqueId,
            [](const TaskTableEntry &e, uint32_t id) { return e.uniqueId < id; });
        return found != table.entries.end() && found->uniqueId == uniqueId ? &*found : nullptr;
    }
    const auto found = table.byUniqueId.find(uniqueId);
    return found == table.byUniqueId.end() ? nullptr : &table.entries[found->second];
}

}  // namespace

void AddToTaskTable(TaskTable &table, const TaskRecord &task,
                    std::optional<std::span<const uint16_t>> name) {
    // Runs before the checks below, so even a task not appended can raise the capacity: with 10
    // entries of 10, ID 0 finds nothing until the next add makes it 20.
    if (!table.exists || table.entries.size() >= table.capacity) table.capacity += kGrowth;
    table.exists = true;
    if (task.uniqueId == 0 && HasSpare(table)) return;
    const bool inOrder =
        table.ascending && (table.entries.empty() || task.uniqueId > table.entries.back().uniqueId);
    if (!inOrder) {
        // A repeat keeps the binary search in use: after 1, 2, 5, another 5 is dropped, while 3
        // first indexes those at 0 to 2, then itself at 3.
        if (Find(table, task.uniqueId) != nullptr) return;
        if (table.ascending) {
            for (uint32_t i = 0; i < table.entries.size(); ++i)
                table.byUniqueId.emplace(table.entries[i].uniqueId, i);
            table.ascending = false;
        }
    }
    TaskTableEntry entry;
    entry.id = task.id;
    entry.uniqueId = task.uniqueId;
    entry.priority = task.priority;
    entry.recordFlags = task.recordFlags;
    entry.baselineStartDay = task.baselineStart.day;
    entry.baselineFinishDay = task.baselineFinish.day;
    entry.customFlagBits = task.customFlagBits;
    if (name) entry.name = table.names.Keep(*name);
    // Must come before the append, while the size is still the new entry's index.
    if (!table.ascending) table.byUniqueId.emplace(task.uniqueId, static_cast<uint32_t>(table.entries.size()));
    table.entries.push_back(entry);
}

const TaskTableEntry *FindInTaskTable(const TaskTable &table, uint32_t uniqueId) {
    if (!table.exists) return nullptr;
    if (uniqueId == 0 && HasSpare(table)) return &kSpareEntry;
    return Find(table, uniqueId);
}

std::span<const uint16_t> TaskTableName(const TaskTable &table, const TaskTableEntry &entry) {
    return table.names.Text(entry.name);
}

}  // namespace mpp
