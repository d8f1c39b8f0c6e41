// Assignment records are not decoded yet: the readers report that no
// assignment follows, so the assignment section is declared and ends
// without rows.
#include "assignments/assignment_section.h"

#include "assignments/assignment_fields.h"

namespace mpp {

uint32_t ReadAssignment98(AssignmentState &, DocumentObjects &) { return MPP_NO_RECORD; }
uint32_t ReadAssignment2000(AssignmentState &, DocumentObjects &) { return MPP_NO_RECORD; }
void WriteAssignmentRow(HostOutput &, const AssignmentState &, uint16_t) {}

void DeclareAssignmentFields(HostOutput &out, uint16_t fileType) {
    DeclareFields(out, kAssignmentFields, fileType);
}

}  // namespace mpp
