/*
 * Turns fixed-size link records into two lists, one keyed by successor and one by predecessor, so
 * each link is stored twice. Add only appends; Finish then sorts by task, drops repeats and trims
 * memory. Of must come after Finish, since its search relies on that order, and the spans it
 * returns point into the list's own storage.
 */
#include "tasks/task_links.h"

#include <unordered_set>

#include "format/run_of_key.h"
#include "format/stable_key_sort.h"

namespace mpp {
namespace {

constexpr uint32_t kEndMarker = 0xFFFFFFFF;
constexpr uint32_t kHidingValue = 2;

}  // namespace

void ReadLinks98(LinkTable &table, CharStream &links) {
    const uint32_t length = links.Length();
    // A tail of four bytes or more still counts as a record: length 40 gives passes at 0 and 36,
    // and 40 / 36 + 1 = 2.
    table.predecessors.Reserve(length / kLinkRecordSize + 1);
    table.successors.Reserve(length / kLinkRecordSize + 1);
    for (uint64_t at = 0; at + 4 <= length; at += kLinkRecordSize) {
        const RecordView record = links.At(static_cast<uint32_t>(at), kLinkRecordSize);
        if (record.U32(0) == kEndMarker) break;
        const uint32_t predecessor = record.U32(12);
        const uint32_t successor = record.U32(16);
        uint16_t type = record.U16(20);
        const uint16_t lagUnit = record.U16(22);
        const auto lag = static_cast<int32_t>(record.U32(24));
        // A hidden link is still added, so it can win over a later visible one between the same
        // tasks.
        if (record.U32(28) == kHidingValue) type = kHiddenLink;

        table.exists = true;
        table.predecessors.Add(successor, {predecessor, type, lagUnit, lag});
        table.successors.Add(predecessor, {successor, type, lagUnit, lag});
    }
    table.predecessors.Finish();
    table.successors.Finish();
}

std::span<const LinkItem> PredecessorsOf(const LinkTable &table, uint32_t uniqueId) {
    return table.predecessors.Of(uniqueId);
}

std::span<const LinkItem> SuccessorsOf(const LinkTable &table, uint32_t uniqueId) {
    return table.successors.Of(uniqueId);
}

void LinksByTask::Add(uint32_t task, const LinkItem &item) {
    items_.push_back(item);
    items_.back().task = task;
}

void LinksByTask::Finish() {
    // The links in task order, each task's in the order they were added.
    StableSortByKey(items_, [](const LinkItem &item) { return item.task; });
    // Repeats go, in place: `kept` links stay before `kept`.
    std::unordered_set<uint32_t> seen;  // other tasks already linked, for a task with many links
    std::size_t kept = 0;
    for (std::size_t start = 0; start < items_.size();) {
        std::size_t end = start;
        while (end < items_.size() && items_[end].task == items_[start].task) ++end;
        const std::size_t first = kept;
        const bool many = end - start > kLookedThrough;
        seen.clear();
        for (std::size_t k = start; k < end; ++k) {
            const LinkItem item = items_[k];
            bool repeat = false;
            if (many) {
                repeat = !seen.insert(item.uniqueId).second;
            } else {
                // The search starts at `first` because links kept for earlier tasks may name the
                // same other task.
                for (std::size_t j = first; j < kept && !repeat; ++j)
                    repeat = items_[j].uniqueId == item.uniqueId;
            }
            // `kept` never passes `k`, so no unread link is overwritten: others 3, 5, 3 leave 3,
            // 5.
            if (!repeat) items_[kept++] = item;
        }
        start = end;
    }
    items_.resize(kept);
    // Spare room up to a quarter is tolerated: with 100 kept, capacity 125 stays and 126 shrinks.
    if (items_.capacity() - kept > kept / 4) items_.shrink_to_fit();
}

std::span<const LinkItem> LinksByTask::Of(uint32_t task) const {
    // Tasks are asked for in the order of their IDs, which is mostly the
    // order of their unique IDs.
    const auto [first, last] = RunOfKey(items_.begin(), items_.end(), next_, task,
                                        [](const LinkItem &item) { return item.task; });
    return {first, last};
}

}  // namespace mpp
