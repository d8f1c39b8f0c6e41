// Moving stored numbers into records, and integers derived from stored
// doubles.
#pragma once

#include <cstdint>

#include "input/char_stream.h"

namespace mpp {

// For length 4 or 8, that many bytes in file order; otherwise nothing.
void GetNumber(CharStream &stream, uint32_t length, uint8_t *destination);
// Eight stored bytes, unchanged.
void GetFieldNumber(uint8_t *destination, const uint8_t *source);
void GetCostIEEE(const uint8_t *source, uint8_t *destination);

// The stored little-endian doubles at a and b combined by `operation`
// (1 +, 2 -, 3 *, 4 /), scaled and truncated towards zero. A result in
// [-2^31, 2^32) is stored as its 32-bit pattern (a negative one in two's
// complement); NaN gives 0; larger magnitudes give 0xFFFFFFFF or 0x80000000.
// Any other operation leaves the result alone. The operands are not changed.
void fOperation(const uint8_t *a, const uint8_t *b, double scale, uint32_t &result, int operation);

// A stored little-endian double.
double StoredDouble(const uint8_t *bytes);
// A double truncated towards zero into 32 bits, as fOperation stores it.
uint32_t TruncateToWord(double value);

}  // namespace mpp
