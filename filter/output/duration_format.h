// Time amounts (tenths of a minute) as a value cell and a unit suffix.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "output/host_output.h"

namespace mpp {

// The time units of MPP_TIME_UNITS, in its order.
enum class TimeUnit { Minutes, Hours, Days, Weeks };

// The words after a value in a unit, made from the unit's word in
// MPP_TIME_UNITS, which the host reads them by: " hrs", " ehrs" (elapsed),
// " hrs?" (an estimate), " Hrs" (the word capitalised).
struct UnitWords {
    std::string plain, elapsed, estimated, capitalised;
};
// Made as the library is loaded (MPP_TIME_UNITS is a constant), so that a
// cell finds them without a test.
extern const std::array<UnitWords, MPP_TIME_UNIT_COUNT> kUnitWords;
inline const UnitWords &WordsOf(TimeUnit unit) { return kUnitWords[static_cast<std::size_t>(unit)]; }
// " hrs", the words of work, slack and variances.
inline const char *HoursWords() { return WordsOf(TimeUnit::Hours).plain.c_str(); }
// Tenths of a minute in one of the unit.
double TenthsOf(TimeUnit unit);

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
