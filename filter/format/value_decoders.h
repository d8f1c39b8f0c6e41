// Numbers derived from stored doubles.
#pragma once

#include <cstdint>

namespace mpp {

// A stored little-endian double.
double StoredDouble(const uint8_t *bytes);
// A double truncated towards zero into 32 bits: a result in [-2^31, 2^32)
// is kept as its 32-bit pattern (a negative one in two's complement); NaN
// gives 0; larger magnitudes give 0xFFFFFFFF or 0x80000000.
uint32_t TruncateToWord(double value);
// The stored double at `a` minus the one at `b`, truncated as above.
uint32_t StoredDifference(const uint8_t *a, const uint8_t *b);

}  // namespace mpp
