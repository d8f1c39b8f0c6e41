/*
 * Takes both the row's cells and the declared field list from kAssignmentFields, so that the
 * columns and their declarations stay in step.
 */
#include "assignments/assignment_output.h"

#include "assignments/assignment_fields.h"
#include "output/row_writer.h"

namespace mpp {

void WriteAssignmentRow(HostOutput &out, const AssignmentRecord &assignment, uint16_t fileType) {
    if (!assignment.joined) return;
    WriteRow<kAssignmentFields>(out, assignment, fileType, false);
}

void DeclareAssignmentFields(HostOutput &out, uint16_t fileType) {
    DeclareFieldRows(out, std::span<const AssignmentField>(kAssignmentFields), fileType);
}

}  // namespace mpp
