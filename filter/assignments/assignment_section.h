// What the section pump asks of the assignment subsystem.
#pragma once

#include <cstdint>

#include "assignments/assignment_state.h"
#include "format/compound_file.h"
#include "output/host_output.h"

namespace mpp {

// Decodes the next assignment and returns its id, or MPP_NO_RECORD when no
// assignment follows.
uint32_t ReadAssignment98(AssignmentState &state, DocumentObjects &objects);
uint32_t ReadAssignment2000(AssignmentState &state, DocumentObjects &objects);
void WriteAssignmentRow(HostOutput &out, const AssignmentState &state, uint16_t fileType);

void DeclareAssignmentFields(HostOutput &out, uint16_t fileType);

}  // namespace mpp
