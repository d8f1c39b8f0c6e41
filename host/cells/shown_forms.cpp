#include "cells/shown_forms.h"

#include <cmath>
#include <cstring>

#include "cells/shown_values.h"
#include "mppfilter/mppfilter.h"

namespace mpphost {
namespace {

struct ShownUnit {
    uint16_t format;
    const char *one;
    const char *many;
    const char *name;
};
// The program's unit words, singular and plural, and the unit's name.
constexpr ShownUnit kShownUnits[] = {
    {MPP_DURATION_MINUTES, "min", "mins", "minutes"},
    {MPP_DURATION_ELAPSED_MINUTES, "emin", "emins", "elapsed minutes"},
    {MPP_DURATION_HOURS, "hr", "hrs", "hours"},
    {MPP_DURATION_ELAPSED_HOURS, "ehr", "ehrs", "elapsed hours"},
    {MPP_DURATION_DAYS, "day", "days", "days"},
    {MPP_DURATION_ELAPSED_DAYS, "eday", "edays", "elapsed days"},
    {MPP_DURATION_WEEKS, "wk", "wks", "weeks"},
    {MPP_DURATION_ELAPSED_WEEKS, "ewk", "ewks", "elapsed weeks"},
    {MPP_DURATION_MONTHS, "mon", "mons", "months"},
    {MPP_DURATION_ELAPSED_MONTHS, "emon", "emons", "elapsed months"},
};

// The formats of the table follow each other from minutes on: a format
// is found by its number, as every cell asks.
constexpr bool FormatsInOrder() {
    for (std::size_t i = 0; i < std::size(kShownUnits); ++i)
        if (kShownUnits[i].format != MPP_DURATION_MINUTES + i) return false;
    return true;
}
static_assert(FormatsInOrder(), "the units in the order of their formats");

const ShownUnit *UnitOf(uint16_t format) {
    const auto index = static_cast<std::size_t>(format) - MPP_DURATION_MINUTES;
    return format >= MPP_DURATION_MINUTES && index < std::size(kShownUnits) ? &kShownUnits[index] : nullptr;
}

constexpr int kMinutesPerDay = 24 * 60;
// No unit of a format counts more minutes than a long elapsed month; a
// larger count is not one the program has.
constexpr double kMostMinutesPerUnit = 31.0 * kMinutesPerDay;

}  // namespace

uint16_t TimeFormatOf(const HandedCell &handed) {
    const auto format = static_cast<uint16_t>(handed.durationFormat & ~uint16_t{MPP_DURATION_ESTIMATED});
    const double minutes = handed.minutesPerUnit;
    if (UnitOf(format) == nullptr || !std::isfinite(minutes) || minutes < 1 || minutes > kMostMinutesPerUnit)
        return MPP_DURATION_NONE;
    return format;
}

void KeepShownForm(HandedCell &handed, const MppShownForm &form) {
    handed.minuteOfDay = form.minuteOfDay < kMinutesPerDay ? form.minuteOfDay : uint16_t{MPP_NO_TIME};
    handed.durationFormat = form.durationFormat;
    handed.minutesPerUnit = form.minutesPerUnit;
}

bool SameShownForm(uint16_t minuteOfDay, uint16_t durationFormat, double minutesPerUnit, const HandedCell &handed) {
    return minuteOfDay == handed.minuteOfDay && durationFormat == handed.durationFormat &&
           std::memcmp(&minutesPerUnit, &handed.minutesPerUnit, sizeof minutesPerUnit) == 0;
}

const char *NameOfShownUnit(uint16_t format) {
    const ShownUnit *unit = UnitOf(format);
    return unit != nullptr ? unit->name : "";
}

void AppendTimeOfDay(std::string &out, char separator, uint16_t minuteOfDay) {
    if (minuteOfDay >= kMinutesPerDay) return;
    const char text[6] = {separator,
                          static_cast<char>('0' + minuteOfDay / 600),
                          static_cast<char>('0' + minuteOfDay / 60 % 10),
                          ':',
                          static_cast<char>('0' + minuteOfDay % 60 / 10),
                          static_cast<char>('0' + minuteOfDay % 10)};
    out.append(text, sizeof text);
}

void AppendTimeToDateText(std::string &text, uint16_t minuteOfDay) {
    if (text.empty()) return;
    const std::size_t n = text.size();
    auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    const bool hasTime = n >= 5 && text[n - 3] == ':' && digit(n - 1) && digit(n - 2) && digit(n - 4) &&
                         digit(n - 5);
    if (!hasTime) AppendTimeOfDay(text, ' ', minuteOfDay);
}

// The amount is the hours in units of the format, with at most two
// decimals, a half hundredth rounded away from zero as the program rounds
// it (an eighth of a day is 0.13 days); exactly one takes the singular word.
bool ShowInFormat(Cell &cell) {
    const uint16_t format = TimeFormatOf(cell.handed);
    if (format == MPP_DURATION_NONE || !cell.value || !std::isfinite(*cell.value)) return false;
    const ShownUnit &unit = *UnitOf(format);
    const double amount = std::round(*cell.value * 60 / cell.handed.minutesPerUnit * 100) / 100;
    cell.text = DecimalText(amount, 2);
    const bool one = cell.text == "1" || cell.text == "-1";
    cell.text += ' ';
    cell.text += one ? unit.one : unit.many;
    if ((cell.handed.durationFormat & MPP_DURATION_ESTIMATED) != 0) cell.text += '?';
    cell.shownIn = format;
    return true;
}

}  // namespace mpphost
