// One task as a row of 199 cells, written from the record and the field
// table alone.
#pragma once

#include <cstdint>

#include "output/host_output.h"
#include "tasks/task_record.h"

namespace mpp {

// A row whose name was never read sends no cells (the host keeps its place
// as a blank row); a blank row sends 199 empty cells; any other row sends
// each field's cell.
void WriteTaskRow(HostOutput &out, const TaskRecord &task, uint16_t fileType);

// The task section's field list.
void DeclareTaskFields(HostOutput &out, uint16_t fileType);

}  // namespace mpp
