// One assignment as a row of 166 cells, written from the record and the
// field table alone.
#pragma once

#include <cstdint>

#include "assignments/assignment_record.h"
#include "output/host_output.h"

namespace mpp {

// An assignment whose task or resource is not in its table sends no cells;
// any other each field's cell.
void WriteAssignmentRow(HostOutput &out, const AssignmentRecord &assignment, uint16_t fileType);

// The assignment section's field list.
void DeclareAssignmentFields(HostOutput &out, uint16_t fileType);

}  // namespace mpp
