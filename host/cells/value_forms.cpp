/*
 * Turns stored numbers into readable ones: floats into the double their shortest decimal names,
 * and day counts into calendar dates by integer arithmetic alone.
 */
#include "cells/value_forms.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace mpphost {

double ShortestDecimal(float value) {
    if (!std::isfinite(value)) return value;
    // A whole number below 2^24 is its own shortest decimal.
    if (std::fabs(value) < 16777216.0f && value == std::trunc(value)) return value;
    char text[32];
    // Without a precision, to_chars writes the fewest digits that read back as the same float;
    // parsing them as a double drops the float's binary tail.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double parsed = value;
    std::from_chars(text, end, parsed);
    return parsed;
}

namespace {

// Rounds down where C++ division rounds toward zero, so days before the epoch work: -1 by 4 gives
// -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::string CalendarDate(uint32_t dateBase, int64_t day) {
    // Julian day number to the proleptic Gregorian calendar.
    const int64_t jdn = static_cast<int64_t>(dateBase) + day;
    // Years are counted from March, which puts the leap day last. Day 2451545 gives b = 67, d =
    // 99, e = 306, m = 10: 2000-01-01.
    const int64_t a = jdn + 32044;
    const int64_t b = FloorDiv(4 * a + 3, 146097);
    const int64_t c = a - FloorDiv(146097 * b, 4);
    const int64_t d = FloorDiv(4 * c + 3, 1461);
    const int64_t e = c - FloorDiv(1461 * d, 4);
    const int64_t m = FloorDiv(5 * e + 2, 153);
    const int64_t dayOfMonth = e - FloorDiv(153 * m + 2, 5) + 1;
    // Months 10 and 11 are January and February, which belong to the next year.
    const int64_t month = m + 3 - 12 * FloorDiv(m, 10);
    const int64_t year = 100 * b + d - 4800 + FloorDiv(m, 10);
    if (year >= 0 && year <= 9999) {
        // The common case without printf: it is done for every date cell.
        char text[10];
        const auto digit = [](int64_t n) { return static_cast<char>('0' + n); };
        text[0] = digit(year / 1000), text[1] = digit(year / 100 % 10), text[2] = digit(year / 10 % 10);
        text[3] = digit(year % 10), text[4] = '-', text[5] = digit(month / 10), text[6] = digit(month % 10);
        text[7] = '-', text[8] = digit(dayOfMonth / 10), text[9] = digit(dayOfMonth % 10);
        // The array has no terminating null, so its size is passed.
        return std::string(text, sizeof text);
    }
    char text[80];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(dayOfMonth));
    return text;
}

}  // namespace mpphost
