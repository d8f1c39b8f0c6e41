/*
 * Assembles doubles from their stored bytes and narrows one, or the difference of two, to 32 bits.
 */
#include "format/value_decoders.h"

#include <cmath>
#include <cstring>

namespace mpp {

double StoredDouble(const uint8_t *bytes) {
    uint64_t bits = 0;
    // Shifting in from bytes[7] down keeps the result independent of the machine's byte order.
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
    // Goes through int64_t because converting a negative double straight to unsigned is undefined;
    // -1.5 gives 0xFFFFFFFF.
    if (whole < 0) return static_cast<uint32_t>(static_cast<int64_t>(whole));
    return static_cast<uint32_t>(whole);
}

uint32_t StoredDifference(const uint8_t *a, const uint8_t *b) {
    return TruncateToWord(StoredDouble(a) - StoredDouble(b));
}

}  // namespace mpp
