#include "cells/value_forms.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "mppfilter/mppfilter.h"

namespace mpphost {
namespace {

// A value area holds a whole amount in Project 98 files (64 bits, so that
// amounts of 2^32 and more survive) and the stored double in Project 2000
// files. Differences computed by the filter are signed.
enum class Form { U32, S32, StoredDouble, NativeDouble, Float, Day, Area };

struct FormRun {
    uint16_t first;
    uint16_t last;
    Form form;
};

// Fields not listed hold a 32-bit integer.
constexpr FormRun kTaskForms[] = {
    {1, 1, Form::Float},          {2, 3, Form::Day},       {5, 6, Form::Area},
    {12, 13, Form::Day},          {14, 14, Form::Float},   {15, 16, Form::Day},
    {17, 21, Form::Float},        {22, 25, Form::Day},     {28, 28, Form::Float},
    {29, 35, Form::Area},         {36, 36, Form::S32},     {37, 43, Form::Area},
    {45, 45, Form::S32},          {55, 55, Form::Day},
    {57, 57, Form::Day},          {70, 71, Form::Day},     {79, 88, Form::StoredDouble},
    {89, 98, Form::Day},          {99, 108, Form::Float},  {109, 118, Form::Day},
    {139, 158, Form::StoredDouble}, {159, 168, Form::Day},
};

constexpr FormRun kResourceForms[] = {
    {3, 3, Form::Area},      {4, 5, Form::NativeDouble}, {6, 6, Form::Area},
    {13, 14, Form::Area},    {16, 21, Form::Area},       {22, 22, Form::S32},        {24, 29, Form::Area},
    {30, 30, Form::S32},
    {31, 31, Form::Area},    {32, 33, Form::Day},        {51, 60, Form::StoredDouble},
    {61, 70, Form::Day},     {71, 80, Form::Float},      {81, 90, Form::Day},
    {111, 130, Form::StoredDouble}, {131, 140, Form::Day},
};

constexpr FormRun kAssignmentForms[] = {
    {6, 7, Form::Day},       {8, 9, Form::Area},      {12, 13, Form::Day},
    {14, 14, Form::Float},   {15, 16, Form::Day},     {17, 17, Form::Float},
    {18, 24, Form::Area},    {25, 25, Form::S32},     {26, 31, Form::Area},
    {32, 32, Form::S32},     {39, 39, Form::Float},
    {40, 40, Form::Area},    {42, 42, Form::Float},   {44, 44, Form::Area},
    {46, 55, Form::StoredDouble}, {56, 65, Form::Day}, {66, 75, Form::Float},
    {76, 85, Form::Day},     {106, 125, Form::StoredDouble}, {126, 135, Form::Day},
};

template <std::size_t N>
Form Lookup(const FormRun (&runs)[N], uint16_t field) {
    for (const FormRun &run : runs)
        if (field >= run.first && field <= run.last) return run.form;
    return Form::U32;
}

}  // namespace

double ShortestDecimal(float value) {
    if (!std::isfinite(value)) return value;
    // A whole number below 2^24 is its own shortest decimal.
    if (std::fabs(value) < 16777216.0f && value == std::trunc(value)) return value;
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double parsed = value;
    std::from_chars(text, end, parsed);
    return parsed;
}

namespace {

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

ValueForm FormOf(SectionKind section, uint16_t field, uint16_t fileType) {
    Form form = Form::U32;
    switch (section) {
        case SectionKind::Tasks: form = Lookup(kTaskForms, field); break;
        case SectionKind::Resources: form = Lookup(kResourceForms, field); break;
        case SectionKind::Assignments: form = Lookup(kAssignmentForms, field); break;
        default: break;
    }
    switch (form) {
        case Form::U32: return ValueForm::Unsigned32;
        case Form::S32: return ValueForm::Signed32;
        case Form::StoredDouble: return ValueForm::StoredDouble;
        case Form::NativeDouble: return ValueForm::NativeDouble;
        case Form::Float: return ValueForm::Float32;
        case Form::Day: return ValueForm::DayNumber;
        case Form::Area:
            return fileType == MPP_FILE_TYPE_PROJECT2000 ? ValueForm::StoredDouble
                                                         : ValueForm::Signed64;
    }
    return ValueForm::Unsigned32;
}

DecodedValue ReadValue(const void *address, ValueForm form) {
    DecodedValue decoded;
    if (address == nullptr) return decoded;
    decoded.value = ReadNumber(address, form);
    if (form == ValueForm::DayNumber) decoded.dayNumber = DayNumberAt(address);
    return decoded;
}

std::string CalendarDate(uint32_t dateBase, int64_t day) {
    // Julian day number to the proleptic Gregorian calendar.
    const int64_t jdn = static_cast<int64_t>(dateBase) + day;
    const int64_t a = jdn + 32044;
    const int64_t b = FloorDiv(4 * a + 3, 146097);
    const int64_t c = a - FloorDiv(146097 * b, 4);
    const int64_t d = FloorDiv(4 * c + 3, 1461);
    const int64_t e = c - FloorDiv(1461 * d, 4);
    const int64_t m = FloorDiv(5 * e + 2, 153);
    const int64_t dayOfMonth = e - FloorDiv(153 * m + 2, 5) + 1;
    const int64_t month = m + 3 - 12 * FloorDiv(m, 10);
    const int64_t year = 100 * b + d - 4800 + FloorDiv(m, 10);
    if (year >= 0 && year <= 9999) {
        // The common case without printf: it is done for every date cell.
        char text[10];
        const auto digit = [](int64_t n) { return static_cast<char>('0' + n); };
        text[0] = digit(year / 1000), text[1] = digit(year / 100 % 10), text[2] = digit(year / 10 % 10);
        text[3] = digit(year % 10), text[4] = '-', text[5] = digit(month / 10), text[6] = digit(month % 10);
        text[7] = '-', text[8] = digit(dayOfMonth / 10), text[9] = digit(dayOfMonth % 10);
        return std::string(text, sizeof text);
    }
    char text[80];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(dayOfMonth));
    return text;
}

}  // namespace mpphost
