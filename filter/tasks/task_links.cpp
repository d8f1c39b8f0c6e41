#include "tasks/task_links.h"

#include <string>

#include "input/stream_length.h"
#include "interface/output_slots.h"
#include "output/text_output.h"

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

void PutOutList(MppProc &proc, const LinkTable &table, uint32_t uniqueId,
                const std::unordered_map<uint32_t, std::size_t> &first,
                const std::vector<LinkList> &lists) {
    if (!table.exists) {
        PutOutText(proc, " ");
        return;
    }
    auto found = first.find(uniqueId);
    if (found == first.end()) return;
    const std::vector<LinkItem> &items = lists[found->second].items;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const LinkItem &item = items[k];
        if (item.type == kHiddenLink) continue;
        AlPutId(proc, item.uniqueId);
        PutOutType(proc, item.type);
        if (item.lag != 0) {
            SOAppendChar(proc, item.lag > 0 ? '+' : '-');
            const uint32_t magnitude = item.lag > 0 ? static_cast<uint32_t>(item.lag)
                                                    : 0u - static_cast<uint32_t>(item.lag);
            PutOutUnit(proc, magnitude, item.lagUnit);
        }
        if (k + 1 < items.size()) SOAppendChar(proc, ',');
    }
}

}  // namespace

void LinkList::Add(const LinkItem &item) {
    if (!uniqueIds.insert(item.uniqueId).second) return;
    items.push_back(item);
}

void GetConsInformation(LinkTable &table, CharStream &links) {
    const uint32_t length = StreamLength(links);
    VwCharSeek(links, 0, MPP_SEEK_SET);
    for (uint64_t at = 0; at + 4 <= length; at += kLinkRecordSize) {
        VwCharSeek(links, static_cast<uint32_t>(at), MPP_SEEK_SET);
        if (fGetLong(links) == kEndMarker) break;
        fGetLong(links);
        fGetLong(links);
        const uint32_t predecessor = fGetLong(links);
        const uint32_t successor = fGetLong(links);
        uint16_t type = fGetWord(links);
        const uint16_t lagUnit = fGetWord(links);
        const int32_t lag = static_cast<int32_t>(fGetLong(links));
        if (fGetLong(links) == kHidingValue) type = kHiddenLink;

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

void PutOutTaskUniqueIdPredecessors(MppProc &proc, const LinkTable &table, uint32_t uniqueId) {
    PutOutList(proc, table, uniqueId, table.firstBySuccessor, table.predecessors);
}

void PutOutTaskUniqueIdSuccessors(MppProc &proc, const LinkTable &table, uint32_t uniqueId) {
    PutOutList(proc, table, uniqueId, table.firstByPredecessor, table.successors);
}

void PutOutType(MppProc &proc, uint16_t type) {
    static constexpr const char *kNames[] = {"FF", "FS", "SF", "SS"};
    if (type < 4) PutOutText(proc, kNames[type]);
}

void PutOutUnit(MppProc &proc, uint32_t magnitude, uint16_t unit) {
    switch (unit) {
        case 3:
            AlPutId(proc, magnitude / 10);
            PutOutText(proc, " mins");
            break;
        case 5:
        case 7:
        case 9:
            AlPutId(proc, magnitude / 600);
            PutOutText(proc, " hrs");
            break;
        case 19:
            AlPutId(proc, magnitude);
            PutOutText(proc, "%");
            break;
        default:
            AlPutId(proc, magnitude);
            PutOutText(proc, " default");
            break;
    }
}

void AlPutId(MppProc &proc, uint32_t value) { PutOutText(proc, std::to_string(value).c_str()); }

}  // namespace mpp
