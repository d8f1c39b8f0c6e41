// What the section pump asks of the resource subsystem.
#pragma once

#include <cstdint>

#include "format/compound_file.h"
#include "output/host_output.h"
#include "resources/resource_state.h"

namespace mpp {

// Decodes the next resource and returns its id, or MPP_NO_RECORD when no
// resource follows. Project 98 and 2000.
uint32_t ReadResource98(ResourceState &state, DocumentObjects &objects, uint32_t lastResourceId);
uint32_t ReadResource2000(ResourceState &state, DocumentObjects &objects, uint32_t lastResourceId);
void WriteResourceRow(HostOutput &out, const ResourceState &state, uint16_t fileType);
// Look-ahead after a record: the position of the next Project 98 resource,
// or the next Project 2000 resource from `id` on; 0 when none follows.
uint32_t NextResourcePosition98(ResourceState &state, DocumentObjects &objects,
                                uint32_t lastResourceId);
uint32_t NextResource2000(ResourceState &state, uint32_t id);

void DeclareResourceFields(HostOutput &out, uint16_t fileType);

}  // namespace mpp
