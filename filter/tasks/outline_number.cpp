#include "tasks/outline_number.h"

#include <cstring>


namespace mpp {
namespace {

constexpr uint16_t kLevels = 20;
constexpr std::size_t kNumberLength = 33;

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

void NextOutlineNumber(OutlineCounters &state, uint32_t rawLevel, char (&outlineNumber)[34]) {
    uint16_t level = static_cast<uint16_t>(rawLevel);
    if (level > kLevels) level = kLevels;
    uint16_t previous = state.previousLevel;
    if (previous > kLevels) previous = kLevels;  // a forged save block
    uint16_t *counters = state.counter;
    if (level < previous) {
        for (uint16_t i = level; i < kLevels; ++i) counters[i] = 1;
        if (level > 0) ++counters[level - 1];
    } else if (level == previous && level > 0) {
        ++counters[level - 1];
    }
    std::memset(outlineNumber, 0, sizeof outlineNumber);
    std::size_t length = 0;
    for (uint16_t i = 0; i < level; ++i) {
        char digits[10];
        const int n = NumToChar(counters[i], digits);
        const std::size_t needed = static_cast<std::size_t>(n) + (i > 0 ? 1 : 0);
        if (length + needed > kNumberLength) break;
        if (i > 0) outlineNumber[length++] = '.';
        std::memcpy(outlineNumber + length, digits, static_cast<std::size_t>(n));
        length += static_cast<std::size_t>(n);
    }
    state.previousLevel = level;
}

}  // namespace mpp
