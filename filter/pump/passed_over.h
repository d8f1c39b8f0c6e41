// The records the readers passed over, told to a host that supplies slot
// MPP_SO_PASSED_OVER (<mppfilter/mppfilter_notices.h>).
#pragma once

#include <cstdint>

#include "format/passed_record.h"
#include "output/host_output.h"

namespace mpp {

// Tells the host of each record in `passed`, an entity's (MPP_ENTITY_...)
// of a file of `fileType`, once a document: later calls tell nothing.
void TellPassedOver(HostOutput &out, uint16_t fileType, uint16_t entity, PassedRecords &passed);

}  // namespace mpp
