// What the version storage's "Props" stream says of the project as a
// whole: its working time, the format its durations are entered in and
// the times of day of its start and finish.
// The stream holds entries {u32 size, u32 key, u32 kind, size bytes}; the
// project's own keys are 0x0240xxxx.
#pragma once

#include <cstdint>

#include "input/char_stream.h"

namespace mpp {

inline constexpr uint16_t kNoTimeWord = 0xFFFF;

struct ProjectProps {
    // 0 where the stream does not hold the value.
    uint32_t minutesPerDay = 0;
    uint32_t minutesPerWeek = 0;
    uint32_t daysPerMonth = 0;
    // The format durations are entered in (MPP_DURATION_*), which the
    // program shows for a duration that keeps no format of its own.
    uint32_t durationFormat = 0;
    // Tenths of a minute after midnight, kNoTimeWord where not held.
    uint16_t startTime = kNoTimeWord;
    uint16_t finishTime = kNoTimeWord;
};

// Reads the entries above from `props`, which may be null or damaged:
// what is not found, or does not fit the stream, stays unset.
ProjectProps ReadProjectProps(CharStream *props);

}  // namespace mpp
