// The call on output slot MPP_SO_CALENDAR: one calendar to the host, not
// made when the host has not set the slot.
#pragma once

#include "mppfilter/mppfilter_project.h"
#include "output/host_output.h"

namespace mpp {

void SOCalendar(HostOutput &out, const MppCalendar &calendar);

}  // namespace mpp
