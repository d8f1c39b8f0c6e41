#include "tasks/task_table.h"

namespace mpp {
namespace {

constexpr uint32_t kGrowth = 10;
const TaskTableEntry kSpareEntry{};

bool HasSpare(const TaskTable &table) { return table.entries.size() < table.capacity; }

}  // namespace

void AddToTaskTable(TaskTable &table, const TaskRecord &task) {
    if (!table.exists || table.entries.size() >= table.capacity) table.capacity += kGrowth;
    table.exists = true;
    if (task.uniqueId == 0 && HasSpare(table)) return;
    if (table.byUniqueId.count(task.uniqueId) != 0) return;
    TaskTableEntry entry;
    entry.id = task.id;
    entry.uniqueId = task.uniqueId;
    entry.priority = task.priority;
    entry.recordFlags = task.recordFlags;
    entry.baselineStartDay = task.baselineStart.day;
    entry.baselineFinishDay = task.baselineFinish.day;
    entry.customFlagBits = task.customFlagBits;
    if (task.name.allocation) {
        entry.name.assign(task.name.allocation.get(), task.name.allocation.get() + task.name.count);
        entry.name.push_back(0);
    }
    table.byUniqueId.emplace(task.uniqueId, table.entries.size());
    table.entries.push_back(std::move(entry));
}

const TaskTableEntry *FindInTaskTable(const TaskTable &table, uint32_t uniqueId) {
    if (!table.exists) return nullptr;
    if (uniqueId == 0 && HasSpare(table)) return &kSpareEntry;
    auto found = table.byUniqueId.find(uniqueId);
    return found == table.byUniqueId.end() ? nullptr : &table.entries[found->second];
}

}  // namespace mpp
