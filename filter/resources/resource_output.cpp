#include "resources/resource_output.h"

#include "resources/resource_fields.h"

namespace mpp {

void WriteResourceRow(HostOutput &out, const ResourceRecord &resource, uint16_t fileType) {
    CellWriter writer(out);
    for (const ResourceField &field : kResourceFields) {
        if (resource.blankRow) {
            writer.Empty();
        } else {
            writer.kind = DeclaredKind(field.declaration, fileType);
            field.write(writer, resource, field.slot);
        }
        SOEndCell(out);
    }
}

void DeclareResourceFields(HostOutput &out, uint16_t fileType) {
    DeclareFieldRows(out, std::span<const ResourceField>(kResourceFields), fileType);
}

}  // namespace mpp
