// The resources read so far, kept for the whole document so that
// assignments can show their resource's ID, name, texts and values. Looked
// up by unique ID.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "resources/resource_record.h"

namespace mpp {

struct ResourceTableEntry {
    uint32_t id = 0;
    uint32_t uniqueId = 0;
    // Copies with a terminating 0 (counted); an absent text has none.
    std::vector<uint16_t> name, group, initials;
    ValueArea overtimeWork, actualOvertimeWork, remainingOvertimeWork, overtimeCost,
        actualOvertimeCost, remainingOvertimeCost, tableValue;
};

struct ResourceTable {
    std::vector<ResourceTableEntry> entries;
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

}  // namespace mpp
