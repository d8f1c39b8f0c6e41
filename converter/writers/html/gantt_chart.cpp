/*
 * Turns a task list's link and date texts into numbers, finds its summary tasks and builds the
 * two-tier time scale the chart is drawn on. Dates become day counts from 1970-01-01 through a
 * pair of calendar functions that undo each other, and the tiers step from period to period with
 * helpers built on that pair. ChooseTimeScale picks the unit and the pixels per day from the
 * schedule's length, then fixes the chart's edges, and only then fills the tiers, since each
 * tick's place is computed from those values. Nothing here keeps state between calls.
 */
#include "writers/html/gantt_chart.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace mppdump {
namespace {

constexpr const char *kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

struct Civil {
    int year;
    unsigned month, day;  // 1-based
};

// Days from 1970-01-01 of a day of the proleptic Gregorian calendar, and
// back (Howard Hinnant's algorithms).
int32_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, so that a leap day falls at the year's end; January and
    // February belong to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is moved down first to land in the
    // 400-year era that holds it: year -1 gives era -1, not 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: the fraction sums the lengths of the months before, so 1 April gives
    // (153 * 1 + 2) / 5 = 31.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 is the count from 0000-03-01 to 1970-01-01.
    return era * 146097 + static_cast<int32_t>(doe) - 719468;
}

Civil CivilFromDays(int32_t z) {
    z += 719468;
    const int32_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int y = static_cast<int>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close a March-based year, so their calendar year is one more.
    return {y + (m <= 2), m, d};
}

int32_t FirstOfMonth(int32_t day) {
    const Civil c = CivilFromDays(day);
    return DaysFromCivil(c.year, c.month, 1);
}

int32_t NextMonth(int32_t day) {
    const Civil c = CivilFromDays(day);
    return c.month == 12 ? DaysFromCivil(c.year + 1, 1, 1) : DaysFromCivil(c.year, c.month + 1, 1);
}

int32_t FirstOfYear(int32_t day, int every = 1) {
    int year = CivilFromDays(day).year;
    // Goes back to a multiple of `every`: 1987 with 10 gives 1980. The second remainder keeps the
    // step from being negative for years below zero.
    year -= ((year % every) + every) % every;
    return DaysFromCivil(year, 1, 1);
}

int32_t NextYear(int32_t day, int every = 1) {
    // Adds to the year of `day` without rounding, so decades stay aligned only if the first day
    // came from FirstOfYear with the same `every`.
    return DaysFromCivil(CivilFromDays(day).year + every, 1, 1);
}

// Pixels left of the first task.
constexpr double kLeadWidth = 20;

// Monday on or before `day` (1970-01-01 was a Thursday).
int32_t MondayOf(int32_t day) { return day - (((day + 3) % 7) + 7) % 7; }

// Ticks of one tier: periods from `begin` to `end`, each cut to the
// chart's edges.
template <typename Next, typename Label>
std::vector<ScaleTick> Tier(const TimeScale &scale, int32_t begin, Next next, Label label) {
    std::vector<ScaleTick> ticks;
    // `begin` may lie before the chart's first day, which cuts the first period. `next` must
    // return a later day, or the loop doesn't end.
    for (int32_t day = begin; day < scale.endDay;) {
        const int32_t following = next(day);
        ScaleTick tick;
        tick.day = std::max(day, scale.firstDay);
        tick.x = scale.X(tick.day);
        tick.width = scale.X(std::min(following, scale.endDay)) - tick.x;
        // The label is made from the period's true first day, not the cut one, but for the width
        // that is left of it.
        tick.label = label(day, tick.width);
        // A label wider than its period (a period cut by the chart's edge) is left out.
        if (7.0 * static_cast<double>(tick.label.size()) + 3 > tick.width) tick.label.clear();
        ticks.push_back(std::move(tick));
        day = following;
    }
    return ticks;
}

}  // namespace

const char *LinkTypeCode(LinkType type) {
    switch (type) {
    case LinkType::FinishToStart: return "FS";
    case LinkType::StartToStart: return "SS";
    case LinkType::FinishToFinish: return "FF";
    case LinkType::StartToFinish: return "SF";
    }
    return "FS";
}

std::vector<TaskLink> ParseLinks(std::string_view text) {
    std::vector<TaskLink> links;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        std::string_view piece = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        uint32_t id = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        const std::size_t digits = static_cast<std::size_t>(end - piece.data());
        // At most two characters, and empty for a bare "7", which keeps the default
        // finish-to-start type.
        const std::string_view code = piece.substr(digits, 2);
        TaskLink link;
        link.uniqueId = id;
        bool known = error == std::errc() && digits > 0;
        if (code == "FS") link.type = LinkType::FinishToStart;
        else if (code == "SS") link.type = LinkType::StartToStart;
        else if (code == "FF") link.type = LinkType::FinishToFinish;
        else if (code == "SF") link.type = LinkType::StartToFinish;
        else if (!code.empty()) known = false;
        // In "7FS+1,5 days" the second piece is "5 days": its code reads " d", so it goes back
        // onto the lag of 7 with its comma.
        if (!known) {
            // A comma inside a lag ("+1,5 days") continues the last link.
            if (!links.empty() && !links.back().lag.empty()) {
                links.back().lag += ',';
                links.back().lag += piece;
            }
            continue;
        }
        link.lag = std::string(piece.substr(digits + code.size()));
        links.push_back(std::move(link));
    }
    return links;
}

// The bars are placed by day: a date's time of day ("THH:MM") is read for
// its form only.
std::optional<int32_t> DayOfDate(std::string_view date) {
    // The length is tested first, so the fixed positions can be read without running past the end.
    const bool timed = date.size() == 16 && date[10] == 'T' && date[13] == ':';
    if ((date.size() != 10 && !timed) || date[4] != '-' || date[7] != '-') return std::nullopt;
    int y = 0;
    unsigned m = 0, d = 0, hour = 0, minute = 0;
    // The number must fill its whole width, so "1 " or "1x" is refused.
    const auto parse = [&](std::size_t at, std::size_t length, auto &value) {
        const char *first = date.data() + at;
        const auto [end, error] = std::from_chars(first, first + length, value);
        return error == std::errc() && end == first + length;
    };
    if (!parse(0, 4, y) || !parse(5, 2, m) || !parse(8, 2, d)) return std::nullopt;
    if (timed && (!parse(11, 2, hour) || !parse(14, 2, minute) || hour > 23 || minute > 59)) return std::nullopt;
    if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    const int32_t day = DaysFromCivil(y, m, d);
    if (CivilFromDays(day).day != d) return std::nullopt;  // 31 April and the like
    return day;
}

std::string DateOfDay(int32_t day) {
    const Civil c = CivilFromDays(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", c.year, c.month, c.day);
    return text;
}

void MarkSummaries(std::vector<GanttTask> &tasks) {
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].blank) continue;
        std::size_t next = i + 1;
        while (next < tasks.size() && tasks[next].blank) ++next;
        // Compares with the next task that isn't blank; a mark already set is kept even when
        // nothing is indented below.
        if (next < tasks.size() && tasks[next].level > tasks[i].level) tasks[i].summary = true;
    }
}

TimeScale ChooseTimeScale(int32_t firstDay, int32_t lastDay) {
    if (lastDay < firstDay) lastDay = firstDay;
    const double length = lastDay - firstDay + 1.0;
    TimeScale scale;
    scale.unit = length <= 183 ? ScaleUnit::Weeks : length <= 3660 ? ScaleUnit::Months : ScaleUnit::Years;
    // Aims at a set total width, within limits for a day: a schedule of 100 days gets 900 / 100 =
    // 9 pixels each, one of 20 days stops at 24.
    scale.dayWidth = scale.unit == ScaleUnit::Weeks    ? std::clamp(900.0 / length, 6.0, 24.0)
                     : scale.unit == ScaleUnit::Months ? std::clamp(2400.0 / length, 2.0, 6.0)
                                                       : std::clamp(3000.0 / length, 0.1, 1.0);
    // Room before the first day for the arrows that leave a bar at its start.
    scale.firstDay = firstDay - static_cast<int32_t>(std::ceil(kLeadWidth / scale.dayWidth));
    if (scale.unit == ScaleUnit::Weeks) {
        // Two weeks at least, so that the scale shows how long a week is.
        scale.endDay = MondayOf(lastDay) + (MondayOf(lastDay) == MondayOf(scale.firstDay) ? 14 : 7);
        scale.upper = Tier(scale, FirstOfMonth(scale.firstDay), NextMonth, [](int32_t day, double width) {
            const Civil c = CivilFromDays(day);
            std::string label = kMonths[c.month - 1];
            label += ' ';
            label += std::to_string(c.year);
            // "September 2024" needs 14 * 7 = 98 pixels; below that the month's first three
            // letters stand alone.
            return width >= 7.0 * static_cast<double>(label.size()) ? label : std::string(kMonths[c.month - 1]).substr(0, 3);
        });
        scale.lower = Tier(scale, MondayOf(scale.firstDay), [](int32_t day) { return day + 7; },
                           [](int32_t day, double width) {
                               const Civil c = CivilFromDays(day);
                               std::string label = std::to_string(c.day);
                               // A label such as "17 Mar" needs 6 * 7 + 3 = 45 pixels by Tier's
                               // rule, so it fits from 48 on.
                               if (width >= 48) {
                                   label += ' ';
                                   label.append(kMonths[c.month - 1], 3);
                               }
                               return label;
                           });
    } else if (scale.unit == ScaleUnit::Months) {
        scale.endDay = NextMonth(lastDay);
        if (FirstOfMonth(lastDay) == FirstOfMonth(scale.firstDay)) scale.endDay = NextMonth(scale.endDay);
        scale.upper = Tier(scale, FirstOfYear(scale.firstDay), [](int32_t day) { return NextYear(day); },
                           [](int32_t day, double) { return std::to_string(CivilFromDays(day).year); });
        scale.lower = Tier(scale, FirstOfMonth(scale.firstDay), NextMonth, [](int32_t day, double width) {
            const std::string name = kMonths[CivilFromDays(day).month - 1];
            // A whole month is at least 28 * 2 = 56 pixels wide here, so the single letter is for
            // a first month cut by the edge.
            return width >= 26 ? name.substr(0, 3) : name.substr(0, 1);
        });
    } else {
        scale.endDay = NextYear(lastDay);
        if (FirstOfYear(lastDay) == FirstOfYear(scale.firstDay)) scale.endDay = NextYear(scale.endDay);
        scale.upper = Tier(scale, FirstOfYear(scale.firstDay, 10), [](int32_t day) { return NextYear(day, 10); },
                           [](int32_t day, double) {
                               std::string decade = std::to_string(CivilFromDays(day).year);
                               decade += 's';
                               return decade;
                           });
        scale.lower = Tier(scale, FirstOfYear(scale.firstDay), [](int32_t day) { return NextYear(day); },
                           [](int32_t day, double width) {
                               const std::string year = std::to_string(CivilFromDays(day).year);
                               // A whole year is at least 365 * 0.1 = 36.5 pixels wide, so only a
                               // cut first year gets the short form, such as "'24".
                               if (width >= 32) return year;
                               std::string twoDigits = "'";
                               twoDigits.append(year, year.size() - 2, 2);
                               return twoDigits;
                           });
    }
    return scale;
}

}  // namespace mppdump
