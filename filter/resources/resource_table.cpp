/*
 * Keeps one entry per distinct non-zero unique ID, in reading order, with a map from unique ID to
 * the entry's place in the deque. Texts go to the table's own store and an entry holds just their
 * places. Capacity is a count kept beside the deque, and it decides whether unique ID 0 finds the
 * shared all-zero entry.
 */
#include "resources/resource_table.h"

namespace mpp {
namespace {

constexpr uint32_t kGrowth = 10;
const ResourceTableEntry kSpareEntry{};

bool HasSpare(const ResourceTable &table) { return table.entries.size() < table.capacity; }

KeptText Keep(KeptTexts &texts, const TextRecord &text) {
    if (!text.allocation) return {};
    return texts.Keep({text.allocation.get(), text.count});
}

}  // namespace

void AddToResourceTable(ResourceTable &table, const ResourceRecord &r) {
    // Runs before both early returns, so a duplicate or unique ID 0 can raise it too: with 10
    // entries and capacity 10, either makes it 20.
    if (!table.exists || table.entries.size() >= table.capacity) table.capacity += kGrowth;
    table.exists = true;
    if (r.uniqueId == 0 && HasSpare(table)) return;
    if (table.byUniqueId.count(r.uniqueId) != 0) return;
    ResourceTableEntry entry;
    entry.id = r.id;
    entry.uniqueId = r.uniqueId;
    entry.name = Keep(table.texts, r.name);
    entry.group = Keep(table.texts, r.group);
    entry.initials = Keep(table.texts, r.initials);
    entry.overtimeWork = r.overtimeWork;
    entry.actualOvertimeWork = r.actualOvertimeWork;
    entry.remainingOvertimeWork = r.remainingOvertimeWork;
    entry.overtimeCost = r.overtimeCost;
    entry.actualOvertimeCost = r.actualOvertimeCost;
    entry.remainingOvertimeCost = r.remainingOvertimeCost;
    entry.tableValue = r.tableValue;
    table.byUniqueId.emplace(r.uniqueId, table.entries.size());
    table.entries.push_back(entry);
}

const ResourceTableEntry *FindInResourceTable(const ResourceTable &table, uint32_t uniqueId) {
    if (!table.exists) return nullptr;
    // With 10 entries and capacity 10 there is no spare, and ID 0 falls through to the map, which
    // never holds it.
    if (uniqueId == 0 && HasSpare(table)) return &kSpareEntry;
    auto found = table.byUniqueId.find(uniqueId);
    return found == table.byUniqueId.end() ? nullptr : &table.entries[found->second];
}

}  // namespace mpp
