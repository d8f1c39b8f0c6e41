/*
 * Sends task rows and the field declarations to the host from the same kTaskFields table, so both
 * follow one field list.
 */
#include "tasks/task_output.h"

#include "output/row_writer.h"
#include "tasks/task_fields.h"

namespace mpp {

void WriteTaskRow(HostOutput &out, const TaskRecord &task, uint16_t fileType) {
    if (!task.name.allocation) return;
    WriteRow<kTaskFields>(out, task, fileType, task.blankRow);
}

void DeclareTaskFields(HostOutput &out, uint16_t fileType) {
    DeclareFieldRows(out, std::span<const TaskField>(kTaskFields), fileType);
}

}  // namespace mpp
