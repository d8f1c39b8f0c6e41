// One resource as a row of 171 cells, written from the record and the
// field table alone.
#pragma once

#include <cstdint>

#include "output/host_output.h"
#include "resources/resource_record.h"

namespace mpp {

// A blank row sends 171 empty cells; any other row each field's cell.
void WriteResourceRow(HostOutput &out, const ResourceRecord &resource, uint16_t fileType);

// The resource section's field list.
void DeclareResourceFields(HostOutput &out, uint16_t fileType);

}  // namespace mpp
