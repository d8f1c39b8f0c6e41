// The items of a Project 98 assignment's custom-field block: custom texts,
// dates, numbers, durations and costs, the hyperlink and the work contour.
#pragma once

#include <cstdint>

#include "assignments/assignment_record.h"
#include "input/char_stream.h"
#include "input/record_view.h"

namespace mpp {

// Decodes one item into the assignment; texts are read from `variableData`.
void DecodeAssignmentCustomField98(AssignmentRecord &assignment, CharStream &variableData,
                                   uint32_t fieldId, const RecordView &item);

}  // namespace mpp
