#include "assignments/assignment_output.h"

#include "assignments/assignment_fields.h"

namespace mpp {

void WriteAssignmentRow(HostOutput &out, const AssignmentRecord &assignment, uint16_t fileType) {
    if (!assignment.joined) return;
    CellWriter writer(out);
    for (const AssignmentField &field : kAssignmentFields) {
        writer.kind = DeclaredKind(field.declaration, fileType);
        field.write(writer, assignment, field.slot);
        SOEndCell(out);
    }
}

void DeclareAssignmentFields(HostOutput &out, uint16_t fileType) {
    DeclareFieldRows(out, std::span<const AssignmentField>(kAssignmentFields), fileType);
}

}  // namespace mpp
