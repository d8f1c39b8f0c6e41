// Time amounts (tenths of a minute) as a value cell and a unit suffix.
#pragma once

#include <cstdint>

#include "output/host_output.h"

namespace mpp {

// Opens the cell itself. Amount 0 is the text "0 hrs"; unit 3 gives
// minutes; every other unit hours, exactly (the suffix " hrs?" when the
// duration is an estimate).
void PutOutDuration(HostOutput &out, uint16_t unit, uint32_t amount, bool estimated);
// A delay in the unit stored with it; `plain` chooses " days" over " edays".
void PutOutDelay(HostOutput &out, uint8_t plain, uint32_t amount, uint16_t unit);
// The working hours from point 2 to point 1 under an 8-hour day and a
// 5-day week, then " hrs".
void PutOutVariance(HostOutput &out, uint16_t day1, uint16_t time1, uint16_t day2, uint16_t time2);
float VarianceHours(uint16_t day1, uint16_t time1, uint16_t day2, uint16_t time2);

}  // namespace mpp
