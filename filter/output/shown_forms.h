// How the scheduling program shows a date or a duration, told to a host
// that supplied MPP_SO_SHOWN_FORM, inside the cell it belongs to.
#pragma once

#include <cstdint>

#include "output/host_output.h"

namespace mpp {

// A date member's time of day (tenths of a minute after midnight), or no
// time when the word holds none a day can have.
void ShowTimeOfDay(HostOutput &out, uint16_t timeWord);

// A duration shown in `format` (MPP_DURATION_..., without the estimate),
// marked as an estimate when `estimated`. No format is the working time's
// (the project's format for entering durations); one the program does not
// have tells nothing: the host shows the duration in hours.
void ShowDurationFormat(HostOutput &out, uint16_t format, bool estimated);

// The minutes one unit of `format` counts under the working time; 0 for a
// format that is not a unit of time (none, percentages).
double MinutesPerUnit(uint16_t format, const WorkingTime &time);

}  // namespace mpp
