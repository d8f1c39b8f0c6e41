/*
 * Sorts the numbered items of a resource's custom-field block into the members of its record. One
 * chain of tests on the item's ID picks the member: text items lead to text kept in the variable
 * data, while the others hold their value in the item itself or are copied by a helper. IDs that
 * no test names leave the record unchanged.
 */
#include "resources/resource_custom_fields98.h"

#include "format/custom_field_blocks.h"
#include "format/hyperlinks.h"
#include "format/variable_data.h"

namespace mpp {
namespace {

// Both ends are included.
bool In(uint32_t id, uint32_t first, uint32_t last) { return id >= first && id <= last; }

}  // namespace

void DecodeResourceCustomField98(ResourceRecord &r, CharStream &variableData, uint32_t id,
                                 const RecordView &item) {
    if (id == 61) {
        // Only this text's reference is checked for a top byte.
        if (ItemPosition(item) <= 0xFFFFFF) ReadItemText(variableData, item, r.group);
        return;
    }
    if (id == 62) return ReadItemText(variableData, item, r.code);
    if (id == 63) return ReadItemText(variableData, item, r.emailAddress);
    // The ID's distance from the first of its range is the element: 64 fills text[0] and 93 fills
    // text[29]. The ranges must match the array sizes.
    if (In(id, 64, 93)) return ReadItemText(variableData, item, r.custom.text[id - 64]);
    if (In(id, 94, 103)) {
        r.custom.start[id - 94] = {item.U16(0), item.U16(2)};
        return;
    }
    if (In(id, 104, 113)) {
        r.custom.finish[id - 104] = {item.U16(0), item.U16(2)};
        return;
    }
    if (In(id, 114, 133)) return CopyItemValue(item, r.custom.number[id - 114]);
    if (In(id, 134, 143)) {
        r.custom.duration[id - 134] = item.U32(0);
        return;
    }
    // A duration and its unit arrive as separate items, ten IDs apart, and meet in the same
    // element: 135 and 145 both fill element 1.
    if (In(id, 144, 153)) {
        r.custom.durationUnit[id - 144] = item.U16(0);
        return;
    }
    if (id == 155) {
        TextRecord objects;
        ReadChainedText(variableData, objects, ItemPosition(item));
        // Only the count is kept; the text itself is dropped on return. Division rounds down, so a
        // count of 13 gives 2.
        r.objects = objects.count / 6;
        return;
    }
    if (In(id, 157, 166)) {
        r.custom.date[id - 157] = {item.U16(0), item.U16(2)};
        return;
    }
    if (id == 168)
        return ReadHyperlink98(variableData, item,
                               {r.hyperlinkText, r.hyperlinkAddress, r.hyperlinkSubAddress});
    if (In(id, 170, 179)) return CopyItemValue(item, r.custom.cost[id - 170]);
}

}  // namespace mpp
