// The resources read so far, kept for the whole document so that
// assignments can show their resource's ID, name, texts and values. Looked
// up by unique ID.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <unordered_map>

#include "data/kept_texts.h"
#include "resources/resource_record.h"

namespace mpp {

// 128 bytes a resource; the texts are kept together in the table.
struct ResourceTableEntry {
    uint32_t id = 0;
    uint32_t uniqueId = 0;
    // Places of the texts in the table's texts; an absent text has none.
    KeptText name, group, initials;
    ValueArea overtimeWork, actualOvertimeWork, remainingOvertimeWork, overtimeCost,
        actualOvertimeCost, remainingOvertimeCost, tableValue;
};

struct ResourceTable {
    // Both grow in blocks, never by copying what they hold.
    std::deque<ResourceTableEntry> entries;
    KeptTexts texts;
    uint32_t capacity = 0;  // grows by 10, as entries are allocated
    std::unordered_map<uint32_t, std::size_t> byUniqueId;
    bool exists = false;
};

// Appends the resource unless its unique ID is there already. A resource
// with unique ID 0 is never appended: the search always meets a spare,
// all-zero entry first.
void AddToResourceTable(ResourceTable &table, const ResourceRecord &resource);

// The entry of `uniqueId`, or null. Unique ID 0 finds a spare all-zero
// entry while the table has one (fewer entries than allocated).
const ResourceTableEntry *FindInResourceTable(const ResourceTable &table, uint32_t uniqueId);

// One of an entry's texts with its terminating 0; empty for an absent one.
inline std::span<const uint16_t> ResourceTableText(const ResourceTable &table, const KeptText &text) {
    return table.texts.Text(text);
}

}  // namespace mpp
