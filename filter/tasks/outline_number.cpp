/*
 * Builds dotted outline numbers from counters that carry over from one task to the next. For each
 * task, in document order, the counters are advanced first and the number is then written from
 * them for the same level. Both steps limit the level alike, so they agree on how many counters
 * count.
 */
#include "tasks/outline_number.h"

#include <cstring>


namespace mpp {
namespace {

constexpr uint16_t kLevels = 20;
constexpr std::size_t kNumberLength = 33;

uint16_t LevelOf(uint32_t rawLevel) {
    // The cut to 16 bits comes before the limit, so 65537 becomes level 1, not 20.
    const auto level = static_cast<uint16_t>(rawLevel);
    return level > kLevels ? kLevels : level;
}

}  // namespace

int NumToChar(uint16_t value, char *out) {
    std::memset(out, 0, 10);
    if (value == 0) return 0;
    char digits[5];
    int count = 0;
    for (uint16_t v = value; v != 0; v = static_cast<uint16_t>(v / 10))
        digits[count++] = static_cast<char>('0' + v % 10);
    for (int i = 0; i < count; ++i) out[i] = digits[count - 1 - i];
    return count;
}

void AdvanceOutline(OutlineCounters &state, uint32_t rawLevel) {
    const uint16_t level = LevelOf(rawLevel);
    uint16_t previous = state.previousLevel;
    if (previous > kLevels) previous = kLevels;  // a forged save block
    uint16_t *counters = state.counter;
    if (level < previous) {
        // Restarts the deeper levels now, because a later step down leaves the counters as they
        // are. From 2.1.3, a level 2 task gives 2.2, and a level 3 task after it gives 2.2.1.
        for (uint16_t i = level; i < kLevels; ++i) counters[i] = 1;
        if (level > 0) ++counters[level - 1];
    } else if (level == previous && level > 0) {
        ++counters[level - 1];
    }
    state.previousLevel = level;
}

void WriteOutlineNumber(const OutlineCounters &state, uint32_t rawLevel, char (&outlineNumber)[34]) {
    const uint16_t level = LevelOf(rawLevel);
    std::memset(outlineNumber, 0, sizeof outlineNumber);
    std::size_t length = 0;
    for (uint16_t i = 0; i < level; ++i) {
        char digits[10];
        const int n = NumToChar(state.counter[i], digits);
        const std::size_t needed = static_cast<std::size_t>(n) + (i > 0 ? 1 : 0);
        // A part that does not fit whole is left out with its dot. Seventeen one-digit parts and
        // their 16 dots fill the 33 characters exactly; the 34th stays 0 as terminator.
        if (length + needed > kNumberLength) break;
        if (i > 0) outlineNumber[length++] = '.';
        std::memcpy(outlineNumber + length, digits, static_cast<std::size_t>(n));
        length += static_cast<std::size_t>(n);
    }
}

}  // namespace mpp
