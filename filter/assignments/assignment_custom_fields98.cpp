/*
 * Turns one item of a Project 98 assignment's custom-field block into members of the assignment
 * record, chosen by the item's field id. Dates and durations come from the item's own bytes, while
 * texts, the hyperlink and the contour are followed from it into the variable data. In each id
 * range the slot is the id less the first id, so 110 fills start[1]; an id outside the ranges
 * changes nothing.
 */
#include "assignments/assignment_custom_fields98.h"

#include "format/custom_field_blocks.h"
#include "format/hyperlinks.h"
#include "format/variable_data.h"

namespace mpp {
namespace {

constexpr uint32_t kContourCharacter = 12;  // characters 12 and 13 hold the contour

bool In(uint32_t id, uint32_t first, uint32_t last) { return id >= first && id <= last; }

// The work contour is the u32 at byte 24 of the text the item refers to;
// a shorter text gives none.
void ReadContour(AssignmentRecord &a, CharStream &variableData, const RecordView &item) {
    TextRecord text;
    ReadChainedText(variableData, text, ItemPosition(item));
    // Both characters must be there, so at least 14; otherwise workContour keeps the value it had.
    if (!text.allocation || text.count < kContourCharacter + 2) return;
    // The low word comes first: characters 3 and 0 give 3, 0 and 1 give 65536.
    a.workContour = text.allocation[kContourCharacter] +
                    65536u * text.allocation[kContourCharacter + 1];
}

}  // namespace

void DecodeAssignmentCustomField98(AssignmentRecord &a, CharStream &variableData, uint32_t id,
                                   const RecordView &item) {
    if (id == 71) return ReadContour(a, variableData, item);
    if (In(id, 79, 108)) return ReadItemText(variableData, item, a.custom.text[id - 79]);
    if (In(id, 109, 118)) {
        a.custom.start[id - 109] = {item.U16(0), item.U16(2)};
        return;
    }
    if (In(id, 119, 128)) {
        a.custom.finish[id - 119] = {item.U16(0), item.U16(2)};
        return;
    }
    if (In(id, 129, 148)) return CopyItemValue(item, a.custom.number[id - 129]);
    if (In(id, 149, 158)) {
        a.custom.duration[id - 149] = item.U32(0);
        return;
    }
    if (In(id, 159, 168)) {
        // The unit is an item apart from its duration, ten ids on: 150 fills duration[1], 160 its
        // unit.
        a.custom.durationUnit[id - 159] = item.U16(0);
        return;
    }
    if (In(id, 172, 181)) {
        a.custom.date[id - 172] = {item.U16(0), item.U16(2)};
        return;
    }
    if (id == 184)
        return ReadHyperlink98(variableData, item,
                               {a.hyperlinkText, a.hyperlinkAddress, a.hyperlinkSubAddress});
    if (In(id, 185, 194)) return CopyItemValue(item, a.custom.cost[id - 185]);
}

}  // namespace mpp
