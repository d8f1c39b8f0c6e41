#include "tasks/task_output.h"

#include "tasks/task_fields.h"

namespace mpp {

void WriteTaskRow(HostOutput &out, const TaskRecord &task, uint16_t fileType) {
    if (!task.name.allocation) return;
    CellWriter writer(out);
    for (const TaskField &field : kTaskFields) {
        if (task.blankRow) {
            writer.Empty();
        } else {
            writer.kind = DeclaredKind(field.declaration, fileType);
            field.write(writer, task, field.slot);
        }
        SOEndCell(out);
    }
}

void DeclareTaskFields(HostOutput &out, uint16_t fileType) {
    DeclareFieldRows(out, std::span<const TaskField>(kTaskFields), fileType);
}

}  // namespace mpp
