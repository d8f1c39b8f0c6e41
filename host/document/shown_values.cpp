#include "document/shown_values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <charconv>
#include <cstring>

#include "document/value_forms.h"
#include "mppfilter/mppfilter.h"

namespace mpphost {
namespace {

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
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
    return std::string(text, end);
}

std::string FixedPoint(double value, int decimals) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return std::string(text, end);
}

bool Whole(double value, double scale) {
    const double scaled = value * scale;
    return std::fabs(scaled - std::round(scaled)) < 1e-7;
}

// "1 hr" but "2 hrs", "0.5 hrs".
std::string WithUnit(const std::string &number, const char *one, const char *many) {
    return number + " " + (number == "1" || number == "-1" ? one : many);
}

// An amount of time in hours, as hours with two decimals, or in minutes
// when it is less than an hour that two decimals of an hour cannot show.
std::string HoursText(double hours, bool elapsed) {
    if (std::fabs(hours) < 1 && !Whole(hours, 100))
        return WithUnit(DecimalText(hours * 60, 2), elapsed ? "emin" : "min",
                        elapsed ? "emins" : "mins");
    return WithUnit(DecimalText(hours, 2), elapsed ? "ehr" : "hr", elapsed ? "ehrs" : "hrs");
}

// The unit words that follow a duration or a delay, with the tenths of a
// minute in one of the filter's numbers of that unit.
struct TimeUnit {
    const char *word;
    double tenthsPerNumber;
};
constexpr TimeUnit kTimeUnits[] = {
    {"hrs", kTenthsPerHour},           {"mins", kTenthsPerMinute},
    {"days", 24 * kTenthsPerHour},     {"wks", 7 * 24 * kTenthsPerHour},
};

struct ParsedUnit {
    const TimeUnit *unit = nullptr;
    bool elapsed = false;
    bool estimated = false;
};

ParsedUnit ParseTimeUnit(std::string word) {
    ParsedUnit parsed;
    const std::size_t start = word.find_first_not_of(' ');
    word.erase(0, start == std::string::npos ? word.size() : start);
    if (!word.empty() && word.back() == '?') {
        parsed.estimated = true;
        word.pop_back();
    }
    for (char &c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const TimeUnit &u : kTimeUnits) {
        if (word == u.word) parsed.unit = &u;
        if (word.size() > 1 && word[0] == 'e' && word.compare(1, std::string::npos, u.word) == 0) {
            parsed.unit = &u;
            parsed.elapsed = true;
        }
    }
    return parsed;
}

// A duration or a delay: the number in the unit its words name. The text
// is in hours (or minutes), or in days or weeks where the words say so:
// days and weeks of work are 8 and 40 hours, elapsed ones 24 and 168.
bool ShowTime(Cell &cell, double number, const std::string &words) {
    const ParsedUnit parsed = ParseTimeUnit(words);
    if (parsed.unit == nullptr || !std::isfinite(number) || std::fabs(number) > kLargest) return false;
    const double tenths = std::round(number * parsed.unit->tenthsPerNumber);
    const double hours = tenths / kTenthsPerHour;
    cell.value = hours;
    const std::string word = parsed.unit->word;
    if (word == "days")
        cell.text = parsed.elapsed ? WithUnit(DecimalText(hours / 24, 2), "eday", "edays")
                                   : WithUnit(DecimalText(hours / kHoursPerDay, 2), "day", "days");
    else if (word == "wks")
        cell.text = parsed.elapsed ? WithUnit(DecimalText(hours / 168, 2), "ewk", "ewks")
                                   : WithUnit(DecimalText(hours / kHoursPerWeek, 2), "wk", "wks");
    else if (word == "mins")
        cell.text = WithUnit(DecimalText(tenths / kTenthsPerMinute, 2), parsed.elapsed ? "emin" : "min",
                             parsed.elapsed ? "emins" : "mins");
    else
        cell.text = HoursText(hours, parsed.elapsed);
    if (parsed.estimated) cell.text += "?";
    return true;
}

// Units (kind 12) are kept in hundredths of a percent, and so are Project
// 98 percentages but for an assignment's units, which are whole percents.
double PercentScale(const Field &field, const CellPlace &place) {
    const bool project2000 = place.fileType == MPP_FILE_TYPE_PROJECT2000;
    if (field.kind == 12) return 0.01;
    if (project2000) return 1;
    const bool units = place.section == SectionKind::Assignments && (place.field == 40 || place.field == 44);
    return units ? 1 : 0.01;
}

// The resource fields the filter shows as "NA" where they do not apply to a
// resource, or where the file keeps no calendar to name.
bool MarksNotApplicable(const CellPlace &place) {
    if (place.section != SectionKind::Resources) return false;
    for (uint16_t field : {8, 23, 36, 37, 43, 44, 46, 49})
        if (place.field == field) return true;
    return false;
}

// Two decimals, as money is shown.
std::string FixedText(double value) {
    if (!std::isfinite(value) || std::fabs(value) > kLargest) return ShortestText(value);
    std::string text = FixedPoint(value, 2);
    return text == "-0.00" ? "0.00" : text;
}

void ShowNumber(Cell &cell, const Field &field, const CellPlace &place, double number,
                const std::string &words) {
    switch (field.quantity) {
        case Quantity::Duration:
            if (field.kind == 9) {  // slack, in tenths of a minute
                cell.value = number / kTenthsPerHour;
                cell.text = HoursText(*cell.value, false);
                return;
            }
            if (ShowTime(cell, number, words)) return;
            break;
        case Quantity::Work:
            cell.value = number / kThousandthsPerHour;
            cell.text = HoursText(*cell.value, false);
            return;
        case Quantity::Cost:
            cell.value = number / 100;
            cell.text = FixedText(*cell.value);
            return;
        case Quantity::Percent:
            cell.value = number * PercentScale(field, place);
            cell.text = DecimalText(*cell.value, 2) + "%";
            return;
        case Quantity::Rate:
            cell.value = number;
            cell.text = FixedText(number) + words;
            return;
        default: break;
    }
    cell.value = number;
    cell.text = ShortestText(number) + words;
}

}  // namespace

std::string DecimalText(double value, int decimals) {
    if (!std::isfinite(value) || std::fabs(value) > kLargest) return ShortestText(value);
    std::string out = FixedPoint(value, decimals);
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    return out == "-0" ? "0" : out;
}

void ShowCell(Cell &cell, const Field &field, const CellPlace &place) {
    const HandedCell &handed = cell.handed;
    cell.value.reset();
    cell.date.clear();
    cell.text.clear();
    if (handed.isValue) {
        if (handed.day) {
            if (place.dateBase != 0) {
                cell.date = CalendarDate(place.dateBase, *handed.day);
                cell.text = cell.date;
            } else {
                cell.value = handed.number;
                cell.text = ShortestText(handed.number);
            }
        } else {
            ShowNumber(cell, field, place, handed.number, handed.text);
        }
    } else if (handed.text.find_first_not_of(' ') == std::string::npos) {
        // empty
    } else if (handed.text == "NA" && (field.quantity != Quantity::Text || MarksNotApplicable(place))) {
        // empty: the filter's mark of a value that is not there
    } else if (field.quantity == Quantity::Duration || field.quantity == Quantity::Work) {
        // A zero duration comes as the text "0 hrs".
        char *end = nullptr;
        const double number = std::strtod(handed.text.c_str(), &end);
        const bool read = end != handed.text.c_str() && ShowTime(cell, number, end);
        if (!read) cell.text = handed.text;
    } else {
        cell.text = handed.text;
    }
}

Cell ShowCell(HandedCell handed, const Field &field, const CellPlace &place) {
    Cell cell;
    cell.handed = std::move(handed);
    ShowCell(cell, field, place);
    return cell;
}

}  // namespace mpphost
