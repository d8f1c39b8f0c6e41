// Resource records are not decoded yet: the readers report that no
// resource follows, so the resource section is declared and ends without rows.
#include "resources/resource_section.h"

#include "resources/resource_fields.h"

namespace mpp {

uint32_t ReadResource98(ResourceState &, DocumentObjects &, uint32_t) { return MPP_NO_RECORD; }
uint32_t ReadResource2000(ResourceState &, DocumentObjects &, uint32_t) { return MPP_NO_RECORD; }
void WriteResourceRow(HostOutput &, const ResourceState &, uint16_t) {}
uint32_t NextResourcePosition98(ResourceState &, DocumentObjects &, uint32_t) { return 0; }
uint32_t NextResource2000(ResourceState &, uint32_t) { return 0; }

void DeclareResourceFields(HostOutput &out, uint16_t fileType) {
    DeclareFields(out, kResourceFields, fileType);
}

}  // namespace mpp
