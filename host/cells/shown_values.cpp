#include "cells/shown_values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <string_view>

#include "cells/shown_forms.h"
#include "cells/value_forms.h"
#include "mppfilter/mppfilter.h"

namespace mpphost {
namespace {

using namespace std::string_view_literals;

// Beyond this a number is shown as it is: no file holds such amounts, and
// a fixed-point text of it would be hundreds of digits long.
constexpr double kLargest = 1e15;

constexpr double kTenthsPerMinute = 10;
constexpr double kTenthsPerHour = 600;
constexpr double kThousandthsPerHour = 60000;
// Days and weeks of work, as the filter's variances count them.
constexpr double kHoursPerDay = 8;
constexpr double kHoursPerWeek = 40;

// printf's forms, by to_chars (which writes them exactly so, without the
// locale and format parsing): "%.15g", and "%.*f" for what kLargest bounds.
std::string ShortestText(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char text[64];
    // A whole number below 10^15 has at most 15 digits: "%.15g" writes
    // them as an integer. (-0 keeps its sign there.)
    if (value == std::trunc(value) && std::fabs(value) < kLargest && !(value == 0 && std::signbit(value))) {
        const auto end = std::to_chars(text, text + sizeof text, static_cast<long long>(value)).ptr;
        return std::string(text, end);
    }
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
    return std::string(text, end);
}

// `value` with `decimals` decimals, appended; trailing zeros dropped when
// `trim`. The cells' texts are made in place: no string in between.
void AppendFixed(std::string &out, double value, int decimals, bool trim) {
    if (!std::isfinite(value) || std::fabs(value) > kLargest) {
        out += ShortestText(value);
        return;
    }
    char text[64];
    if (value == std::trunc(value) && std::fabs(value) < kLargest) {
        // A whole amount, the most common: its digits, and the zeros of
        // the decimals unless they are dropped. No "-0".
        const auto whole = static_cast<long long>(value);
        char *end = std::to_chars(text, text + sizeof text, whole).ptr;
        if (!trim && decimals > 0) {
            *end++ = '.';
            for (int i = 0; i < decimals; ++i) *end++ = '0';
        }
        out.append(text, end);
        return;
    }
    char *end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    if (trim && decimals > 0) {
        while (end[-1] == '0') --end;
        if (end[-1] == '.') --end;
    }
    // No "-0": a negative amount too small to show is 0.
    const bool negativeZero = text[0] == '-' && std::all_of(text + 1, end, [](char c) { return c == '0' || c == '.'; });
    out.append(negativeZero ? text + 1 : text, end);
}

bool Whole(double value, double scale) {
    const double scaled = value * scale;
    return std::fabs(scaled - std::round(scaled)) < 1e-7;
}

// "1 hr" but "2 hrs", "0.5 hrs": the amount with at most two decimals and
// its unit word.
void AppendWithUnit(std::string &out, double amount, std::string_view one, std::string_view many) {
    const std::size_t start = out.size();
    AppendFixed(out, amount, 2, true);
    const std::string_view number(out.data() + start, out.size() - start);
    out += ' ';
    out += number == "1" || number == "-1" ? one : many;
}

// An amount of time in hours, as hours with two decimals, or in minutes
// when it is less than an hour that two decimals of an hour cannot show.
void AppendHours(std::string &out, double hours, bool elapsed) {
    if (std::fabs(hours) < 1 && !Whole(hours, 100))
        return AppendWithUnit(out, hours * 60, elapsed ? "emin"sv : "min"sv, elapsed ? "emins"sv : "mins"sv);
    AppendWithUnit(out, hours, elapsed ? "ehr"sv : "hr"sv, elapsed ? "ehrs"sv : "hrs"sv);
}

// The unit words that follow a duration or a delay (MPP_TIME_UNITS), as
// the tenths of a minute in one of the filter's numbers of that unit.
constexpr double kTenthsPerDay = 24 * kTenthsPerHour;
constexpr double kTenthsPerWeek = 7 * kTenthsPerDay;

struct ParsedUnit {
    double tenthsPerNumber = 0;  // 0: no unit
    bool elapsed = false;
    bool estimated = false;
};

// The time unit named `name` (lower case), 0 for none.
double TenthsOfUnit(std::string_view name) {
    for (const MppTimeUnit &unit : MPP_TIME_UNITS)
        if (name == unit.word) return unit.tenthsOfMinute;
    return 0;
}

// " hrs", " edays", " Mins", " hrs?": the unit, whether elapsed, whether
// estimated. Letters in any case.
ParsedUnit ParseTimeUnit(std::string_view word) {
    ParsedUnit parsed;
    // The filter's usual words, without the search.
    if (word == " hrs") {
        parsed.tenthsPerNumber = kTenthsPerHour;
        return parsed;
    }
    while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
    if (!word.empty() && word.back() == '?') {
        parsed.estimated = true;
        word.remove_suffix(1);
    }
    char lower[8];
    if (word.size() > sizeof lower) return parsed;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::string_view name(lower, word.size());
    if (name.size() > 1 && name.front() == 'e') {
        parsed.tenthsPerNumber = TenthsOfUnit(name.substr(1));
        if (parsed.tenthsPerNumber != 0) {
            parsed.elapsed = true;
            return parsed;
        }
    }
    parsed.tenthsPerNumber = TenthsOfUnit(name);
    return parsed;
}

// A duration or a delay: the number in the unit its words name. The text
// is in hours (or minutes), or in days or weeks where the words say so:
// days and weeks of work are 8 and 40 hours, elapsed ones 24 and 168.
bool ShowTime(Cell &cell, double number, std::string_view words) {
    const ParsedUnit parsed = ParseTimeUnit(words);
    if (parsed.tenthsPerNumber == 0 || !std::isfinite(number) || std::fabs(number) > kLargest) return false;
    const double tenths = std::round(number * parsed.tenthsPerNumber);
    const double hours = tenths / kTenthsPerHour;
    cell.value = hours;
    cell.text.clear();
    const bool e = parsed.elapsed;
    if (parsed.tenthsPerNumber == kTenthsPerDay) {
        if (e) AppendWithUnit(cell.text, hours / 24, "eday", "edays");
        else AppendWithUnit(cell.text, hours / kHoursPerDay, "day", "days");
    } else if (parsed.tenthsPerNumber == kTenthsPerWeek) {
        if (e) AppendWithUnit(cell.text, hours / 168, "ewk", "ewks");
        else AppendWithUnit(cell.text, hours / kHoursPerWeek, "wk", "wks");
    } else if (parsed.tenthsPerNumber == kTenthsPerMinute) {
        AppendWithUnit(cell.text, tenths / kTenthsPerMinute, e ? "emin"sv : "min"sv, e ? "emins"sv : "mins"sv);
    } else {
        AppendHours(cell.text, hours, e);
    }
    if (parsed.estimated) cell.text += '?';
    return true;
}

// The filter's "NA", compared without a call: most texts are not two
// characters long.
bool IsNotAvailableMark(const std::string &text) {
    return text.size() == 2 && text[0] == 'N' && text[1] == 'A';
}

// Whether a text is spaces only, or empty.
bool Blank(const std::string &text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Whether a text cell shows as empty: blank, or the filter's mark of a
// value that is not there.
bool ShowsEmpty(const std::string &text, const Field &field) {
    if (Blank(text)) return true;
    return IsNotAvailableMark(text) && (field.quantity != Quantity::Text || field.Has(MPP_FIELD_NA_MEANS_EMPTY));
}

// The number a text begins with, as strtod reads it, and where it ends.
// The filter's zero duration, "0 hrs", is read without it.
double ReadLeadingNumber(const std::string &text, char *&end) {
    char *const begin = const_cast<char *>(text.c_str());
    if (text.size() >= 2 && text[0] == '0' && text[1] == ' ') {
        end = begin + 1;
        return 0;
    }
    return std::strtod(begin, &end);
}

// The words of `text` from `from` to its end or its first NUL, as a C
// string reads them, found without a call.
std::string_view WordsAfter(const std::string &text, const char *from) {
    const char *const end = text.data() + text.size();
    const char *at = from;
    while (at != end && *at != '\0') ++at;
    return {from, static_cast<std::size_t>(at - from)};
}

// The number in units of the field's quantity.
double Scaled(double number, const Field &field) {
    return field.perUnit > 0 ? number / field.perUnit : number;
}

void ShowNumber(Cell &cell, const Field &field, double number, const std::string &words) {
    switch (field.quantity) {
        case Quantity::Duration:
        case Quantity::Work:
            if (field.Has(MPP_FIELD_UNIT_IN_TEXT)) {
                if (ShowTime(cell, number, words)) return;
                break;
            }
            cell.value = Scaled(number, field);
            AppendHours(cell.text, *cell.value, false);
            return;
        case Quantity::Cost:  // two decimals, as money is shown
            cell.value = Scaled(number, field);
            AppendFixed(cell.text, *cell.value, 2, false);
            return;
        case Quantity::Percent:
            // Scaled by the reciprocal: hundredths of a percent times 0.01,
            // to the last bit of the value.
            cell.value = field.perUnit > 0 ? number * (1 / field.perUnit) : number;
            AppendFixed(cell.text, *cell.value, 2, true);
            cell.text += '%';
            return;
        case Quantity::Rate:
            cell.value = Scaled(number, field);
            AppendFixed(cell.text, *cell.value, 2, false);
            cell.text += words;
            return;
        default: break;
    }
    cell.value = Scaled(number, field);
    cell.text = ShortestText(*cell.value);
    cell.text += words;
}

}  // namespace

std::string DecimalText(double value, int decimals) {
    std::string out;
    AppendFixed(out, value, decimals, true);
    return out;
}

void ShowCell(Cell &cell, const Field &field, uint32_t dateBase) {
    HandedCell &handed = cell.handed;
    if (handed.textShown) return;  // shown already
    cell.value.reset();
    cell.date.clear();
    cell.text.clear();
    cell.shownIn = MPP_DURATION_NONE;
    if (handed.isValue) {
        if (handed.day) {
            if (dateBase != 0) {
                // A day with its time of day: "2014-10-31T08:00", shown
                // "2014-10-31 08:00".
                cell.date = CalendarDate(dateBase, *handed.day);
                cell.text.assign(cell.date);
                AppendTimeOfDay(cell.date, 'T', handed.minuteOfDay);
                AppendTimeOfDay(cell.text, ' ', handed.minuteOfDay);
            } else {
                cell.value = handed.number;
                cell.text = ShortestText(handed.number);
            }
        } else {
            ShowNumber(cell, field, handed.number, handed.text);
        }
    } else if (ShowsEmpty(handed.text, field)) {
        // empty
    } else if (field.quantity == Quantity::Duration || field.quantity == Quantity::Work) {
        // A zero duration comes as the text "0 hrs".
        char *end = nullptr;
        const double number = ReadLeadingNumber(handed.text, end);
        const bool read = end != handed.text.c_str() && ShowTime(cell, number, WordsAfter(handed.text, end));
        if (!read) cell.text = handed.text;
    } else if (handed.minuteOfDay != MPP_NO_TIME) {
        // A date the program shows as text (the project's "Wed 29/10/14"),
        // with its time of day.
        cell.text = handed.text;
        AppendTimeToDateText(cell.text, handed.minuteOfDay);
    } else {
        // The text as it came: it moves over, and the cell's old storage is
        // kept for the next handed text.
        cell.text.swap(handed.text);
        handed.textShown = true;
    }
    // A duration in hours is shown in the format the program shows it in,
    // where the filter named one. Work stays in hours.
    if (field.quantity == Quantity::Duration && handed.durationFormat != MPP_DURATION_NONE) ShowInFormat(cell);
}

void ShowBlankAsEmpty(Cell &cell) {
    if (!Blank(cell.text)) return;
    cell.handed.text.swap(cell.text);
    cell.handed.textShown = false;
    cell.text.clear();
}

Cell ShowCell(HandedCell handed, const Field &field, uint32_t dateBase) {
    Cell cell;
    cell.handed = std::move(handed);
    ShowCell(cell, field, dateBase);
    return cell;
}

}  // namespace mpphost
