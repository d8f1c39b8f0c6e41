/*
 * Turns time amounts, stored in tenths of a minute, into a float value cell followed by its unit
 * text. The public functions pick divisor and suffix and leave the output to ValueWithSuffix,
 * except that a zero duration becomes a text cell. No function here calls SOEndCell. Variances
 * start from day and time pairs, which are first converted to working hours.
 */
#include "output/duration_format.h"

#include "output/host_output.h"
#include "output/text_output.h"

namespace mpp {
namespace {

constexpr double kTenthsPerMinute = 10;
constexpr double kTenthsPerHour = 600;

void ValueWithSuffix(HostOutput &out, float value, const char *suffix) {
    SOBeginValueCell(out, &value);
    PutOutText(out, suffix);
}

struct DelayUnit {
    double divisor;
    const char *plain;
    const char *elapsed;
};

// Paired codes share an entry, and unlisted codes count as minutes: unit 5 with amount 1200 gives
// 1200 / 600 = 2 hours.
DelayUnit DelayUnitOf(uint16_t unit) {
    switch (unit) {
        case 5:
        case 6: return {kTenthsPerHour, " hrs", " ehrs"};
        case 7:
        case 8: return {24 * kTenthsPerHour, " days", " edays"};
        case 10: return {24 * kTenthsPerHour * 7, " wks", " ewks"};
        default: return {kTenthsPerMinute, " mins", " emins"};
    }
}

// Working hours of a point: 8 a day, with the two days that end each
// seven-day week counting as the start of the next working day.
float PointHours(uint16_t day, uint16_t time, float &weeks) {
    float hours = 8.0f * day + static_cast<float>(time / 600);
    // The week number lets VarianceHours take out 16 weekend hours per week crossed. At time 0,
    // days 7, 8 and 9 all give 72 hours: 56 + 16, 64 + 8 and 72.
    weeks = static_cast<float>(day / 7);
    if (day % 7 == 0) hours += 16;
    if (day % 7 == 1) hours += 8;
    return hours;
}

}  // namespace

void PutOutDuration(HostOutput &out, uint16_t unit, uint32_t amount, bool estimated) {
    if (amount == 0) {
        SOBeginTextCell(out);
        PutOutText(out, "0 hrs");
        return;
    }
    if (unit == 3) return ValueWithSuffix(out, static_cast<float>(amount / kTenthsPerMinute), " Mins");
    ValueWithSuffix(out, static_cast<float>(amount / kTenthsPerHour), estimated ? " hrs?" : " hrs");
}

void PutOutDelay(HostOutput &out, uint8_t plain, uint32_t amount, uint16_t unit) {
    const DelayUnit u = DelayUnitOf(unit);
    ValueWithSuffix(out, static_cast<float>(amount / u.divisor), plain != 0 ? u.plain : u.elapsed);
}

float VarianceHours(uint16_t day1, uint16_t time1, uint16_t day2, uint16_t time2) {
    if (day1 == day2 && time1 == time2) return 0;
    // A day of 0 or 0xFFFF at either point gives no variance instead of a meaningless large one.
    if (day1 == 0 || day1 == 0xFFFF || day2 == 0 || day2 == 0xFFFF) return 0;
    float weeks1 = 0, weeks2 = 0;
    const float h1 = PointHours(day1, time1, weeks1);
    const float h2 = PointHours(day2, time2, weeks2);
    // From day 5 to day 9 at time 0: 72 - 40 = 32, less 16 for one week crossed, leaves 16 hours,
    // two working days.
    return (h1 - h2) - 16.0f * (weeks1 - weeks2);
}

void PutOutVariance(HostOutput &out, uint16_t day1, uint16_t time1, uint16_t day2, uint16_t time2) {
    ValueWithSuffix(out, VarianceHours(day1, time1, day2, time2), " hrs");
}

}  // namespace mpp
