/*
 * Decodes a calendar's stored block of working times into the seven days of the week and a list of
 * exceptions. ReadCalendarTimes starts from DefaultTimes, replaces just the days the block defines
 * itself, and then lets ReadExceptions append the dated ones. Both decode a day through ReadSpans,
 * which takes its offsets from the layout, so one path serves both versions. Stored tenths of a
 * minute come out as whole minutes.
 */
#include "calendars/calendar_days.h"

#include <algorithm>
#include <initializer_list>

namespace mpp {
namespace {

constexpr uint32_t kTenthsInDay = 24 * 60 * 10;
constexpr uint32_t kHeader = 4;
constexpr uint32_t kExceptionDays = 4;  // first and last day before the day record
// A day number counts from the day before 1984-01-01, Julian day 2445700;
// 0 and 65535 are no date.
constexpr int32_t kDayBase = 2445700;
constexpr uint16_t kNoDay = 0xFFFF;

// The list must fit the slots of day.spans, since nothing here checks its length.
MppCalendarDay Working(std::initializer_list<MppWorkingSpan> spans) {
    MppCalendarDay day{};
    day.kind = MPP_DAY_WORKING;
    for (const MppWorkingSpan &span : spans) day.spans[day.spanCount++] = span;
    return day;
}

MppCalendarDay Nonworking() {
    MppCalendarDay day{};
    day.kind = MPP_DAY_NONWORKING;
    return day;
}

// The spans of the day record at `at`; a day with none is not working.
MppCalendarDay ReadSpans(const RecordView &block, uint32_t at, DayLayout layout) {
    MppCalendarDay day = Nonworking();
    const uint32_t count = std::min<uint32_t>(block.U16(at + 2), layout.spans);
    // Starts and lengths lie in separate arrays, and the layout's slot count, not the day's own
    // span count, fixes where the lengths begin: at + 16 with three slots, at + 20 with five.
    const uint32_t lengthsAt = at + 8 + 2 * layout.spans + 2;
    for (uint32_t i = 0; i < count && day.spanCount < MPP_CALENDAR_SPANS; ++i) {
        const uint32_t start = block.U16(at + 8 + 2 * i);
        const uint32_t length = block.U32(lengthsAt + 4 * i);
        // Comparing with what is left of the day keeps start + length from wrapping. A start of
        // 4800 with a length of 2400 passes and gives minutes 480 to 720.
        if (length == 0 || start >= kTenthsInDay || length > kTenthsInDay - start) continue;
        day.spans[day.spanCount++] = {static_cast<uint16_t>(start / 10),
                                      static_cast<uint16_t>((start + length) / 10)};
    }
    if (day.spanCount > 0) day.kind = MPP_DAY_WORKING;
    return day;
}

void ReadExceptions(const RecordView &block, DayLayout layout, CalendarTimes &times) {
    const uint32_t stored = std::min<uint32_t>(block.U16(0), kMostExceptions);
    const uint64_t size = kExceptionDays + layout.Size();
    uint64_t at = kHeader + 7 * uint64_t{layout.Size()};
    for (uint32_t n = 0; n < stored && at + size <= block.Size(); ++n, at += size) {
        const auto where = static_cast<uint32_t>(at);
        const uint16_t first = block.U16(where), last = block.U16(where + 2);
        if (first == 0 || first == kNoDay || last == 0 || last == kNoDay || last < first) continue;
        MppCalendarException exception{};
        exception.fromJulianDay = kDayBase + first;
        exception.toJulianDay = kDayBase + last;
        exception.day = ReadSpans(block, where + kExceptionDays, layout);
        times.exceptions.push_back(exception);
    }
}

}  // namespace

MppCalendarDay StandardDay(int weekday) {
    if (weekday <= 0 || weekday >= 6) return Nonworking();
    return Working({{8 * 60, 12 * 60}, {13 * 60, 17 * 60}});
}

CalendarTimes DefaultTimes(bool baseCalendar) {
    CalendarTimes times;
    for (int d = 0; d < 7; ++d) times.week[d] = baseCalendar ? StandardDay(d) : MppCalendarDay{};
    return times;
}

CalendarTimes ReadCalendarTimes(const RecordView &block, DayLayout layout, bool baseCalendar) {
    CalendarTimes times = DefaultTimes(baseCalendar);
    // The week alone needs 284 bytes with 40-byte days and 424 with 60-byte days.
    if (block.Size() < kHeader + 7 * layout.Size()) return times;
    for (uint32_t d = 0; d < 7; ++d) {
        const uint32_t at = kHeader + d * layout.Size();
        if (block.U16(at) == 1) continue;  // as the default
        // An unmarked day without a valid span becomes nonworking here, even where the default has
        // hours.
        times.week[d] = ReadSpans(block, at, layout);
    }
    ReadExceptions(block, layout, times);
    return times;
}

}  // namespace mpp
