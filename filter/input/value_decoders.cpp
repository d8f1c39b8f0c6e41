/*
 * Copies stored 8-byte numbers unchanged and converts stored doubles to 32-bit integers.
 * fOperation decodes both operands with StoredDouble and passes the scaled result through
 * TruncateToWord.
 */
#include "input/value_decoders.h"

#include <cmath>
#include <cstring>

namespace mpp {

void GetNumber(CharStream &stream, uint32_t length, uint8_t *destination) {
    // Any other length consumes nothing, so the stream stays where it was.
    if (length != 4 && length != 8) return;
    for (uint32_t i = 0; i < length; ++i) destination[i] = fGetByte(stream);
}

void GetFieldNumber(uint8_t *destination, const uint8_t *source) {
    std::memcpy(destination, source, 8);
}

void GetCostIEEE(const uint8_t *source, uint8_t *destination) {
    std::memcpy(destination, source, 8);
}

double StoredDouble(const uint8_t *bytes) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint32_t TruncateToWord(double value) {
    if (std::isnan(value)) return 0;
    const double whole = std::trunc(value);
    if (whole >= 4294967296.0) return 0xFFFFFFFFu;
    if (whole < -2147483648.0) return 0x80000000u;
    // Goes through int64_t because converting a negative double straight to an unsigned type is
    // undefined: -1.5 becomes -1, stored as 0xFFFFFFFF.
    if (whole < 0) return static_cast<uint32_t>(static_cast<int64_t>(whole));
    return static_cast<uint32_t>(whole);
}

void fOperation(const uint8_t *a, const uint8_t *b, double scale, uint32_t &result, int operation) {
    const double x = StoredDouble(a);
    const double y = StoredDouble(b);
    double value = 0;
    switch (operation) {
        case 1: value = x + y; break;
        case 2: value = x - y; break;
        case 3: value = x * y; break;
        // Division by zero gives an infinity or NaN under IEEE rules, which TruncateToWord turns
        // into a limit or 0.
        case 4: value = x / y; break;
        default: return;
    }
    result = TruncateToWord(value * scale);
}

}  // namespace mpp
