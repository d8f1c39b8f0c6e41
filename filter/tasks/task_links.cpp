#include "tasks/task_links.h"

#include <algorithm>
#include <unordered_set>

namespace mpp {
namespace {

constexpr uint32_t kEndMarker = 0xFFFFFFFF;
constexpr uint32_t kHidingValue = 2;

}  // namespace

void ReadLinks98(LinkTable &table, CharStream &links) {
    const uint32_t length = links.Length();
    for (uint64_t at = 0; at + 4 <= length; at += kLinkRecordSize) {
        const RecordView record = links.At(static_cast<uint32_t>(at), kLinkRecordSize);
        if (record.U32(0) == kEndMarker) break;
        const uint32_t predecessor = record.U32(12);
        const uint32_t successor = record.U32(16);
        uint16_t type = record.U16(20);
        const uint16_t lagUnit = record.U16(22);
        const auto lag = static_cast<int32_t>(record.U32(24));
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
    tasks_.push_back(task);
    items_.push_back(item);
}

void LinksByTask::Finish() {
    // The links in task order, each task's in the order they were added.
    std::vector<uint32_t> order(tasks_.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return tasks_[a] < tasks_[b]; });
    std::vector<uint32_t> tasks;
    std::vector<LinkItem> items;
    tasks.reserve(order.size());
    items.reserve(order.size());
    std::unordered_set<uint32_t> seen;  // other tasks already linked, for a task with many links
    for (std::size_t start = 0; start < order.size();) {
        std::size_t end = start;
        while (end < order.size() && tasks_[order[end]] == tasks_[order[start]]) ++end;
        const std::size_t first = items.size();
        const bool many = end - start > kLookedThrough;
        seen.clear();
        for (std::size_t k = start; k < end; ++k) {
            const LinkItem &item = items_[order[k]];
            bool repeat = false;
            if (many) {
                repeat = !seen.insert(item.uniqueId).second;
            } else {
                for (std::size_t j = first; j < items.size() && !repeat; ++j)
                    repeat = items[j].uniqueId == item.uniqueId;
            }
            if (repeat) continue;
            tasks.push_back(tasks_[order[k]]);
            items.push_back(item);
        }
        start = end;
    }
    tasks.shrink_to_fit();
    items.shrink_to_fit();
    tasks_ = std::move(tasks);
    items_ = std::move(items);
}

std::span<const LinkItem> LinksByTask::Of(uint32_t task) const {
    const auto range = std::equal_range(tasks_.begin(), tasks_.end(), task);
    return std::span<const LinkItem>(items_).subspan(static_cast<std::size_t>(range.first - tasks_.begin()),
                                                     static_cast<std::size_t>(range.second - range.first));
}

}  // namespace mpp
