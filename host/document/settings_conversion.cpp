/*
 * Turns the filter's C structures into the document model's settings and calendars. Both
 * converters check the pointer and the declared size before reading further, fill a local result
 * through the small helpers, and move it to the caller's object only at the end. The helpers turn
 * absent or out-of-range values into -1, an empty text or a default kind, so one odd field does
 * not fail the whole conversion.
 */
#include "document/settings_conversion.h"

#include <algorithm>
#include <cstring>

#include "cells/shown_forms.h"
#include "cells/value_forms.h"

namespace mpphost {
namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint16_t kMinutesInDay = 1440;
// More exceptions than a calendar can hold in any file: a count beyond it
// is damage, and only this many are read.
constexpr uint32_t kMaxExceptions = 100000;

// The date base is 0, so the Julian day number is itself the day counted.
std::string DayText(int32_t julianDay) {
    return julianDay > 0 ? CalendarDate(0, julianDay) : std::string();
}

// 1439 (23:59) is the last minute kept; 1440 and above give -1.
int MinuteOrNone(uint16_t minute) { return minute < kMinutesInDay ? minute : -1; }

// Widened to 64 bits so that -1 cannot collide with a real id: 0xFFFFFFFE stays 4294967294.
int64_t IdOrNone(uint32_t id) { return id == kNone ? -1 : int64_t{id}; }

CalendarDay DayOf(const MppCalendarDay &given) {
    CalendarDay day;
    switch (given.kind) {
        case MPP_DAY_NONWORKING: day.kind = CalendarDay::Nonworking; break;
        case MPP_DAY_WORKING: day.kind = CalendarDay::Working; break;
        default: day.kind = CalendarDay::AsBase; break;
    }
    // Bounded by the array's room, so that a larger count cannot lead the loop past its end. A
    // span may end at 1440, the close of the day; 1500 is cut to that.
    const uint16_t count = std::min<uint16_t>(given.spanCount, MPP_CALENDAR_SPANS);
    for (uint16_t i = 0; i < count; ++i)
        day.spans.push_back({given.spans[i].from, std::min<uint16_t>(given.spans[i].to, kMinutesInDay)});
    return day;
}

// The text of `given`, read no further than its first NUL.
std::string TextOf(const char *given, std::size_t limit) {
    if (given == nullptr) return {};
    return std::string(given, strnlen(given, limit));
}

}  // namespace

Moment MomentText(const MppMoment &moment) {
    Moment text = DayText(moment.julianDay);
    // Without a day the minute is ignored and the text stays empty.
    if (!text.empty()) AppendTimeOfDay(text, 'T', moment.minuteOfDay);
    return text;
}

bool ConvertProjectSettings(const MppProjectSettings *given, ProjectSettings &settings) {
    // A larger size passes, since only the members known here are read.
    if (given == nullptr || given->size < sizeof *given) return false;
    ProjectSettings read;
    read.minutesPerDay = given->minutesPerDay;
    read.minutesPerWeek = given->minutesPerWeek;
    read.daysPerMonth = given->daysPerMonth;
    read.defaultStartMinute = MinuteOrNone(given->defaultStartMinute);
    read.defaultFinishMinute = MinuteOrNone(given->defaultFinishMinute);
    read.durationFormat = given->durationFormat;
    read.workFormat = given->workFormat;
    read.scheduleFromStart = given->scheduleFromStart == 0 || given->scheduleFromStart == 1
                                 ? given->scheduleFromStart
                                 : -1;
    read.currencyDigits = given->currencyDigits >= 0 ? given->currencyDigits : -1;
    read.currencySymbol = TextOf(given->currencySymbol, sizeof given->currencySymbol);
    read.start = MomentText(given->start);
    read.finish = MomentText(given->finish);
    read.creation = MomentText(given->creation);
    read.lastSaved = MomentText(given->lastSaved);
    read.calendarUniqueId = IdOrNone(given->calendarUniqueId);
    settings = std::move(read);
    return true;
}

bool ConvertCalendar(const MppCalendar *given, Calendar &calendar) {
    if (given == nullptr || given->size < sizeof *given) return false;
    Calendar read;
    read.uniqueId = given->uniqueId;
    read.baseUniqueId = IdOrNone(given->baseUniqueId);
    read.resourceUniqueId = IdOrNone(given->resourceUniqueId);
    read.name = TextOf(given->name, 4096);
    for (int d = 0; d < 7; ++d) read.week[d] = DayOf(given->week[d]);
    // A null list counts as empty whatever its count says; the bound also limits what is reserved
    // below.
    const uint32_t count =
        given->exceptions != nullptr ? std::min(given->exceptionCount, kMaxExceptions) : 0;
    read.exceptions.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const MppCalendarException &e = given->exceptions[i];
        read.exceptions.push_back({DayText(e.fromJulianDay), DayText(e.toJulianDay), DayOf(e.day)});
    }
    calendar = std::move(read);
    return true;
}

}  // namespace mpphost
