// The working times a calendar keeps: the days of its week and its
// exceptions, as one stored block. Both versions keep the block alike:
//
//   0   u16  the count of exceptions after the week
//   2   u16  not used
//   4   seven day records, Sunday first
//   then the exceptions: u16 first day, u16 last day (day numbers), a day
//        record
//
// A day record: u16 "as the default" (1: the day is the program's
// standard day, or a resource calendar's base calendar's day), u16 count of
// spans, u32 the day's working time, the spans' starts (u16 each), a u16
// of filling, the spans' lengths (u32 each), the running ends (u32 each,
// not read); times in tenths of a minute after midnight. Project 98 keeps
// three spans a day (40 bytes), Project 2000 five (60 bytes).
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_view.h"
#include "mppfilter/mppfilter_project.h"

namespace mpp {

struct DayLayout {
    uint32_t spans;  // span slots a day record has
    uint32_t Size() const { return 8 + 2 * spans + 2 + 8 * spans; }
};
inline constexpr DayLayout kDays98{3};
inline constexpr DayLayout kDays2000{5};

// No calendar keeps more exceptions than this; the rest are cut.
inline constexpr uint32_t kMostExceptions = 4096;

struct CalendarTimes {
    MppCalendarDay week[7]{};
    std::vector<MppCalendarException> exceptions;
};

// The day of the program's standard week: Monday to Friday 08:00-12:00
// and 13:00-17:00, Saturday and Sunday not working.
MppCalendarDay StandardDay(int weekday);

// The standard week for a base calendar, every day as its base calendar's
// for a resource calendar: what a calendar that keeps no block has.
CalendarTimes DefaultTimes(bool baseCalendar);

// Reads a block of `block.Size()` bytes. A day marked as the default is
// the standard day (base calendars) or as the base calendar's (resource
// calendars). A span count beyond the layout's slots is cut to them, a
// span that does not lie within the day is left out, an exception whose
// days are no dates or run backwards is left out, and the exceptions stop
// where the block ends or at kMostExceptions. A block too short for the
// week gives the default times.
CalendarTimes ReadCalendarTimes(const RecordView &block, DayLayout layout, bool baseCalendar);

}  // namespace mpp
