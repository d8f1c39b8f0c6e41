/*
 * Hands a resource's cells and the field list to the shared row functions, both driven by
 * kResourceFields, so cells and declarations match in order.
 */
#include "resources/resource_output.h"

#include "output/row_writer.h"
#include "resources/resource_fields.h"

namespace mpp {

void WriteResourceRow(HostOutput &out, const ResourceRecord &resource, uint16_t fileType) {
    WriteRow<kResourceFields>(out, resource, fileType, resource.blankRow);
}

void DeclareResourceFields(HostOutput &out, uint16_t fileType) {
    DeclareFieldRows(out, std::span<const ResourceField>(kResourceFields), fileType);
}

}  // namespace mpp
