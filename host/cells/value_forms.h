// What the address of a value cell points to. The filter hands over the
// address of the record member behind the field, and what that member
// holds depends on the section, the field and the file's version. A test
// holds this table against the forms the filter's field tables declare.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "document/document.h"

namespace mpphost {

enum class ValueForm {
    Unsigned32,    // a 32-bit integer in native order
    Signed32,      // a difference: a 32-bit two's complement integer
    Signed64,      // a Project 98 amount: a 64-bit integer in native order
    StoredDouble,  // eight bytes of a little-endian IEEE double, as stored
    NativeDouble,  // a double in native order (resource rates)
    Float32,       // a single-precision float made by the duration formatting
    DayNumber,     // a day number widened to 32 bits
};

ValueForm FormOf(SectionKind section, uint16_t field, uint16_t fileType);

// Reads the value at `address` in the given form; a day number also gives
// its calendar date from the date base.
struct DecodedValue {
    double value = 0;
    std::optional<int32_t> dayNumber;
};
DecodedValue ReadValue(const void *address, ValueForm form);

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

// The number at `address` (not null) in the given form, a day number as
// its number. Inline and a plain double, for the value cells: a returned
// DecodedValue is put together in memory and read back in other widths,
// which stalls every cell.
inline double ReadNumber(const void *address, ValueForm form) {
    using value_forms::Load;
    const auto *bytes = static_cast<const uint8_t *>(address);
    switch (form) {
        case ValueForm::Signed32: return Load<int32_t>(bytes);
        case ValueForm::Signed64: return static_cast<double>(Load<int64_t>(bytes));
        case ValueForm::StoredDouble: {
            uint64_t bits = 0;
            if constexpr (std::endian::native == std::endian::little)
                bits = Load<uint64_t>(bytes);
            else
                for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
            return std::bit_cast<double>(bits);
        }
        case ValueForm::NativeDouble: return Load<double>(bytes);
        case ValueForm::Float32: return ShortestDecimal(Load<float>(bytes));
        case ValueForm::Unsigned32:
        case ValueForm::DayNumber: break;
    }
    return Load<uint32_t>(bytes);
}

// How many bytes a value of the form takes.
constexpr std::size_t ValueWidth(ValueForm form) {
    switch (form) {
        case ValueForm::Signed64:
        case ValueForm::StoredDouble:
        case ValueForm::NativeDouble: return 8;
        case ValueForm::Unsigned32:
        case ValueForm::Signed32:
        case ValueForm::Float32:
        case ValueForm::DayNumber: break;
    }
    return 4;
}

// The day number of a DayNumber value at `address` (not null).
inline int32_t DayNumberAt(const void *address) {
    return static_cast<int32_t>(value_forms::Load<uint32_t>(static_cast<const uint8_t *>(address)));
}

// "YYYY-MM-DD" of day `day` counted from the Julian day number `dateBase`.
std::string CalendarDate(uint32_t dateBase, int64_t day);

}  // namespace mpphost
