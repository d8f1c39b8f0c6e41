// What the address of a value cell points to. The filter hands over the
// address of the record member behind the field, and its description of
// the field says what that member holds (MPP_VALUE_...).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "mppfilter/mppfilter.h"

namespace mpphost {

// The double nearest to the shortest decimal that reads back as `value`:
// 1/60 hours as a float shows as 0.016666668, not 0.0166666675359011.
double ShortestDecimal(float value);

namespace value_forms {
// The value of type T stored at `bytes` in native order.
template <class T>
T Load(const uint8_t *bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}
}  // namespace value_forms

// The number at `address` (not null) in the form `form`, a day number as
// its number, a field of no value form as a 32-bit integer. Inline and a
// plain double, for the value cells.
inline double ReadNumber(const void *address, uint16_t form) {
    using value_forms::Load;
    const auto *bytes = static_cast<const uint8_t *>(address);
    switch (form) {
        case MPP_VALUE_S32: return Load<int32_t>(bytes);
        case MPP_VALUE_S64: return static_cast<double>(Load<int64_t>(bytes));
        case MPP_VALUE_LE_DOUBLE: {
            uint64_t bits = 0;
            if constexpr (std::endian::native == std::endian::little)
                bits = Load<uint64_t>(bytes);
            else
                for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
            return std::bit_cast<double>(bits);
        }
        case MPP_VALUE_DOUBLE: return Load<double>(bytes);
        case MPP_VALUE_FLOAT: return ShortestDecimal(Load<float>(bytes));
        default: break;
    }
    return Load<uint32_t>(bytes);
}

// The day number of an MPP_VALUE_DAY value at `address` (not null).
inline int32_t DayNumberAt(const void *address) {
    return static_cast<int32_t>(value_forms::Load<uint32_t>(static_cast<const uint8_t *>(address)));
}

// "YYYY-MM-DD" of day `day` counted from the Julian day number `dateBase`.
std::string CalendarDate(uint32_t dateBase, int64_t day);

}  // namespace mpphost
