// The Project 2000 resource reader: resources in ID order through the
// resource index, with blank rows for missing IDs, their fixed records from
// "FixedData", their variable data from "VarMeta" and "Var2Data", and the
// name of their base calendar.
#pragma once

#include <cstdint>

#include "format/compound_file.h"
#include "resources/resource_state.h"

namespace mpp {

// Reads the row of the ID after `lastResourceId` into `state.current`: a
// resource, or a blank row for an ID the index lacks. `savedCursor` is
// where the walk stands (0: before the first element); it moves on to a
// resource's element when one is read. Returns the row's ID, or
// MPP_NO_RECORD at the end.
uint32_t ReadResource2000(ResourceState &state, DocumentObjects &objects, uint32_t lastResourceId,
                          uint32_t &savedCursor);

// Whether a row follows the walk position `savedCursor`; reads nothing.
bool ResourceFollows2000(const ResourceState &state, uint32_t savedCursor);

}  // namespace mpp
