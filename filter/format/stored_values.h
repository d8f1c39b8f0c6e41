// How records hold stored values: dates as a time word and a day word,
// amounts in a value area as the version stores them.
#pragma once

#include <cstdint>
#include <cstring>

namespace mpp {

// A time-of-day word and a day word; a day of 0 or 65535 means no date.
struct DateMember {
    uint16_t time = 0;
    uint16_t day = 0;
};

// Twelve bytes whose first eight hold an amount as the version stores it:
// in Project 98 records an unsigned 64-bit amount (native order; its first
// four bytes are the 32-bit amount), in Project 2000 records the eight
// stored bytes of a little-endian double. The host reads them by version.
struct ValueArea {
    uint8_t bytes[12] = {};
};

inline void SetAmount(ValueArea &area, uint64_t amount) {
    std::memcpy(area.bytes, &amount, sizeof amount);
}

inline uint64_t Amount(const ValueArea &area) {
    uint64_t amount;
    std::memcpy(&amount, area.bytes, sizeof amount);
    return amount;
}

}  // namespace mpp
