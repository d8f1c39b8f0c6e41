// The Project 98 resource reader: resources in ID order from the 196-byte
// records of "TBkndRsc/FixFix   0" (from offset 784), names and custom
// fields from "FixDeferFix   0".
#pragma once

#include <cstdint>

#include "format/compound_file.h"
#include "resources/resource_state.h"

namespace mpp {

inline constexpr uint32_t kFirstResourceRecord98 = 784;
inline constexpr uint32_t kResourceRecordSize98 = 196;

// Reads the resource whose ID follows `lastResourceId` into
// `state.current`; returns its ID, or MPP_NO_RECORD when there is none.
uint32_t ReadResource98(ResourceState &state, DocumentObjects &objects, uint32_t lastResourceId);

// The position of the record of the resource after `lastResourceId`, or of
// the end of the records when none follows; 0 without a resource stream.
uint32_t NextResourcePosition98(ResourceState &state, DocumentObjects &objects,
                                uint32_t lastResourceId);

}  // namespace mpp
