#include "assignments/assignment_custom_fields2000.h"

#include <span>
#include <utility>

#include "format/hyperlinks.h"
#include "format/variable_data.h"

namespace mpp {
namespace {

// The entry of a family of `count` items starting at type `first`, or -1.
int Entry(uint16_t type, uint16_t first, int count) {
    if ((type & 0xFF) != 0 || type < first) return -1;
    const int k = (type - first) >> 8;
    return k < count ? k : -1;
}

}  // namespace

// An item holds its value from q + 4 on: a date its time word and then its
// day word, a duration its u32, a number or a cost its eight bytes; a text
// is counted at q; the work by day starts with the work contour.
void DecodeAssignmentItem2000(AssignmentRecord &a, CharStream &s, uint16_t type, uint32_t q) {
    CustomValues &c = a.custom;
    auto eight = [&](ValueArea &target) { s.At(q + 4, 8).Bytes(0, std::span(target.bytes, 8)); };
    if (type == kAssignmentTimephasedItem) {
        // The program's contour number (0 flat … 7 turtle, 8 contoured) is
        // the first word of the assignment's work by day.
        a.workContour = s.At(q + 4, 2).U16(0);
        return;
    }
    if (type == kAssignmentHyperlinkItem)
        return ReadHyperlink2000(s, q, {a.hyperlinkText, a.hyperlinkAddress, a.hyperlinkSubAddress});
    if (const int k = Entry(type, kAssignmentText1Item, 30); k >= 0)
        return ReadCountedText2000(s, c.text[k], q);
    if (const int k = Entry(type, kAssignmentNumber1Item, 20); k >= 0) return eight(c.number[k]);
    if (const int k = Entry(type, kAssignmentCost1Item, 10); k >= 0) return eight(c.cost[k]);
    if (const int k = Entry(type, kAssignmentDuration1Item, 10); k >= 0) {
        c.duration[k] = s.At(q + 4, 4).U32(0);
        return;
    }
    // One place fills every custom date, start and finish.
    const std::pair<uint16_t, DateMember *> dates[] = {{kAssignmentStart1Item, c.start},
                                                       {kAssignmentFinish1Item, c.finish},
                                                       {kAssignmentDate1Item, c.date}};
    for (const auto &[first, family] : dates) {
        if (const int k = Entry(type, first, 10); k >= 0) {
            const RecordView v = s.At(q + 4, 4);
            family[k] = DateMember{v.U16(0), v.U16(2)};
        }
    }
}

}  // namespace mpp
