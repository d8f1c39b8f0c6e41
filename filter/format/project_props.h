// What the version storage's "Props" stream says of the project as a
// whole: its working time, the formats its durations and work are entered
// in, its start and finish, its default times of day, how it is
// scheduled, its currency, its calendar's name and when it was created and
// last saved.
// The stream holds entries {u32 size, u32 key, u32 kind, size bytes}; the
// project's own keys are 0x0240xxxx. Both versions keep the same keys.
#pragma once

#include <cstdint>
#include <string>

#include "input/char_stream.h"

namespace mpp {

inline constexpr uint16_t kNoTimeWord = 0xFFFF;
// A moment as "Props" keeps it: {u16 time, u16 day} (time low).
inline constexpr uint32_t kNoPoint = 0xFFFFFFFF;

struct ProjectProps {
    // 0 where the stream does not hold the value.
    uint32_t minutesPerDay = 0;
    uint32_t minutesPerWeek = 0;
    uint32_t daysPerMonth = 0;
    // The format durations are entered in (MPP_DURATION_*), which the
    // program shows for a duration that keeps no format of its own.
    uint32_t durationFormat = 0;
    // The unit work is entered in: 1 minutes, 2 hours, 3 days, 4 weeks,
    // 5 months.
    uint32_t workUnit = 0;
    // Tenths of a minute after midnight, kNoTimeWord where not held.
    uint16_t startTime = kNoTimeWord;
    uint16_t finishTime = kNoTimeWord;
    uint16_t defaultStartTime = kNoTimeWord;
    uint16_t defaultFinishTime = kNoTimeWord;
    // Moments: time in the low word (tenths of a minute), the day (days
    // after the date base) in the high word; kNoPoint where not held.
    uint32_t start = kNoPoint;
    uint32_t finish = kNoPoint;
    uint32_t creation = kNoPoint;
    uint32_t lastSaved = kNoPoint;
    // -1 where not held.
    int32_t scheduleFromStart = -1;
    int32_t currencyDigits = -1;
    // UTF-16, up to its first NUL; empty where not held.
    std::u16string currencySymbol;
    std::u16string calendarName;
};

// Reads the entries above from `props`, which may be null or damaged:
// what is not found, or does not fit the stream, stays unset.
ProjectProps ReadProjectProps(CharStream *props);

}  // namespace mpp
