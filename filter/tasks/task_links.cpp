#include "tasks/task_links.h"

namespace mpp {
namespace {

constexpr uint32_t kEndMarker = 0xFFFFFFFF;
constexpr uint32_t kHidingValue = 2;

// The first entry under `key`, or the new one when there is none yet.
std::size_t Owner(std::unordered_map<uint32_t, std::size_t> &first, uint32_t key,
                  std::size_t newEntry) {
    auto found = first.find(key);
    return found != first.end() ? found->second : newEntry;
}

const std::vector<LinkItem> *ListOf(const std::unordered_map<uint32_t, std::size_t> &first,
                                    const std::vector<LinkList> &lists, uint32_t uniqueId) {
    auto found = first.find(uniqueId);
    return found == first.end() ? nullptr : &lists[found->second].items;
}

}  // namespace

void LinkList::Add(const LinkItem &item) {
    if (many) {
        if (!many->insert(item.uniqueId).second) return;
    } else {
        for (const LinkItem &known : items)
            if (known.uniqueId == item.uniqueId) return;
        if (items.size() + 1 == kLookedThrough) {
            many = std::make_unique<std::unordered_set<uint32_t>>();
            for (const LinkItem &known : items) many->insert(known.uniqueId);
            many->insert(item.uniqueId);
        }
    }
    items.push_back(item);
}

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

        const std::size_t entry = table.predecessors.size();
        table.exists = true;
        table.predecessors.emplace_back();
        table.successors.emplace_back();
        const std::size_t predecessorOwner = Owner(table.firstBySuccessor, successor, entry);
        const std::size_t successorOwner = Owner(table.firstByPredecessor, predecessor, entry);
        table.predecessors[predecessorOwner].Add({predecessor, type, lagUnit, lag});
        table.successors[successorOwner].Add({successor, type, lagUnit, lag});
        table.firstBySuccessor.emplace(successor, entry);
        table.firstByPredecessor.emplace(predecessor, entry);
    }
}

const std::vector<LinkItem> *PredecessorsOf(const LinkTable &table, uint32_t uniqueId) {
    return ListOf(table.firstBySuccessor, table.predecessors, uniqueId);
}

const std::vector<LinkItem> *SuccessorsOf(const LinkTable &table, uint32_t uniqueId) {
    return ListOf(table.firstByPredecessor, table.successors, uniqueId);
}

}  // namespace mpp
