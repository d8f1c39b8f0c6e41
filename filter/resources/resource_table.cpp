#include "resources/resource_table.h"

namespace mpp {
namespace {

constexpr uint32_t kGrowth = 10;
const ResourceTableEntry kSpareEntry{};

bool HasSpare(const ResourceTable &table) { return table.entries.size() < table.capacity; }

std::vector<uint16_t> Copy(const TextRecord &text) {
    std::vector<uint16_t> copy;
    if (!text.allocation) return copy;
    copy.assign(text.allocation.get(), text.allocation.get() + text.count);
    copy.push_back(0);
    return copy;
}

}  // namespace

void AddToResourceTable(ResourceTable &table, const ResourceRecord &r) {
    if (!table.exists || table.entries.size() >= table.capacity) table.capacity += kGrowth;
    table.exists = true;
    if (r.uniqueId == 0 && HasSpare(table)) return;
    if (table.byUniqueId.count(r.uniqueId) != 0) return;
    ResourceTableEntry entry;
    entry.id = r.id;
    entry.uniqueId = r.uniqueId;
    entry.name = Copy(r.name);
    entry.group = Copy(r.group);
    entry.initials = Copy(r.initials);
    entry.overtimeWork = r.overtimeWork;
    entry.actualOvertimeWork = r.actualOvertimeWork;
    entry.remainingOvertimeWork = r.remainingOvertimeWork;
    entry.overtimeCost = r.overtimeCost;
    entry.actualOvertimeCost = r.actualOvertimeCost;
    entry.remainingOvertimeCost = r.remainingOvertimeCost;
    entry.tableValue = r.tableValue;
    table.byUniqueId.emplace(r.uniqueId, table.entries.size());
    table.entries.push_back(std::move(entry));
}

const ResourceTableEntry *FindInResourceTable(const ResourceTable &table, uint32_t uniqueId) {
    if (!table.exists) return nullptr;
    if (uniqueId == 0 && HasSpare(table)) return &kSpareEntry;
    auto found = table.byUniqueId.find(uniqueId);
    return found == table.byUniqueId.end() ? nullptr : &table.entries[found->second];
}

}  // namespace mpp
