// The items of a Project 2000 assignment's variable data ("VarMeta",
// "Var2Data" of "TBkndAssn"): its own custom texts, starts, finishes,
// numbers, durations, dates and costs, its hyperlink and its work contour.
#pragma once

#include <cstdint>

#include "assignments/assignment_record.h"
#include "input/char_stream.h"

namespace mpp {

// The item types, in the order of the Project 98 field ids of the same
// fields (71 … 194 become 0x0700 … 0x7E00, one type step of 0x100 an id;
// the hyperlink and the costs after it lie 0x0700 further on, as the
// resources' lie 0x0900 further on than their Project 98 ids give).
inline constexpr uint16_t kAssignmentTimephasedItem = 0x0700;  // the work by day; first, its contour
inline constexpr uint16_t kAssignmentText1Item = 0x0F00;      // Text1 … Text30
inline constexpr uint16_t kAssignmentStart1Item = 0x2D00;     // Start1 … Start10
inline constexpr uint16_t kAssignmentFinish1Item = 0x3700;    // Finish1 … Finish10
inline constexpr uint16_t kAssignmentNumber1Item = 0x4100;    // Number1 … Number20
inline constexpr uint16_t kAssignmentDuration1Item = 0x5500;  // Duration1 … Duration10
inline constexpr uint16_t kAssignmentDate1Item = 0x6C00;      // Date1 … Date10
inline constexpr uint16_t kAssignmentHyperlinkItem = 0x7F00;
inline constexpr uint16_t kAssignmentCost1Item = 0x8000;      // Cost1 … Cost10

// Decodes the item of `type` at position `q` of `var2Data` into the
// assignment; other types change nothing.
void DecodeAssignmentItem2000(AssignmentRecord &assignment, CharStream &var2Data, uint16_t type,
                              uint32_t q);

}  // namespace mpp
