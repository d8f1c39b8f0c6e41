// Outline numbers such as 2.1.3, built from each task's outline level and
// counters kept from task to task.
#pragma once

#include <cstdint>

namespace mpp {

// The counters behind outline numbers, carried from task to task in the
// save block: the previous task's level and one counter per level.
struct OutlineCounters {
    uint16_t previousLevel;
    uint16_t counter[20];
};
static_assert(sizeof(OutlineCounters) == 42, "42 bytes of the save block");

// The decimal digits of `value` into `out` (whose first ten characters are
// cleared first); returns their number, 0 for the value 0.
int NumToChar(uint16_t value, char *out);

// Advances the counters for a task at `level`. Levels above 20 count as
// level 20: there are twenty counters.
void AdvanceOutline(OutlineCounters &counters, uint32_t level);
// Writes the outline number of the task at `level` the counters were just
// advanced for.
void WriteOutlineNumber(const OutlineCounters &counters, uint32_t level, char (&outlineNumber)[34]);

}  // namespace mpp
