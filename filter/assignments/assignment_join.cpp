#include "assignments/assignment_join.h"

#include <span>

namespace mpp {
namespace {

// A copy of a table's text (kept with a terminating 0) for the row.
void CopyCounted(std::span<const uint16_t> source, TextRecord &text) {
    // Comes before the empty check, so that an empty source still drops the previous assignment's
    // text.
    FreeString(text);
    if (source.empty()) return;
    text.allocation = std::make_unique<uint16_t[]>(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) text.allocation[i] = source[i];
    text.cursor = 0;
    text.count = static_cast<uint32_t>(source.size());
}

// The project's summary task (unique ID 0) has no entry in the table: the
// assignments later programs make to it (budget resources) join with it as
// the task with ID 0.
const TaskTableEntry kSummaryTask{};

}  // namespace

const ResourceTableEntry *JoinTaskAndResource(AssignmentRecord &a, const TaskTable &tasks,
                                              const ResourceTable &resources,
                                              const TaskTableEntry **taskOut) {
    const TaskTableEntry *task =
        a.taskUniqueId == 0 ? &kSummaryTask : FindInTaskTable(tasks, a.taskUniqueId);
    const ResourceTableEntry *resource =
        task != nullptr ? FindInResourceTable(resources, a.resourceUniqueId) : nullptr;
    if (taskOut != nullptr) *taskOut = task;
    a.joined = task != nullptr && resource != nullptr;
    if (!a.joined) return nullptr;
    a.taskId = task->id;
    CopyCounted(TaskTableName(tasks, *task), a.taskName);
    a.taskPriority = task->priority;
    a.resourceId = resource->id;
    CopyCounted(ResourceTableText(resources, resource->name), a.resourceName);
    CopyCounted(ResourceTableText(resources, resource->group), a.resourceGroup);
    CopyCounted(ResourceTableText(resources, resource->initials), a.resourceInitials);
    return resource;
}

}  // namespace mpp
