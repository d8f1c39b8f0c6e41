// What the address of a value cell points to. The filter hands over the
// address of the record member behind the field, and what that member
// holds depends on the section, the field and the file's version. A test
// holds this table against the forms the filter's field tables declare.
#pragma once

#include <cstdint>
#include <optional>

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

// "YYYY-MM-DD" of day `day` counted from the Julian day number `dateBase`.
std::string CalendarDate(uint32_t dateBase, int64_t day);

}  // namespace mpphost
