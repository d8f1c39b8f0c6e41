/*
 * Parses a comma-separated list of predecessor links into records. ReadLinks cuts the text at
 * commas and trims each part, ReadLink takes the ID and the optional type, and ReadLag with
 * ReadLagUnit turns the optional lag into tenths of a minute or of a percent. Each step returns
 * false on text it cannot read, which drops that one part and leaves the others standing. The
 * caller's WorkTime sets the length of working days, weeks and months; elapsed units use calendar
 * lengths.
 */
#include "writers/xml_links.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "mppfilter/mppfilter.h"

namespace mppdump {
namespace {

struct LinkType {
    const char *name;
    int number;
};
constexpr LinkType kTypes[] = {{"FF", 0}, {"FS", 1}, {"SF", 2}, {"SS", 3}};

void SkipSpaces(std::string_view text, std::size_t &at) {
    while (at < text.size() && text[at] == ' ') ++at;
}

// The lag's unit from its word ("day", "edays", "wk", "%", "mins"): its
// format and its minutes (0 for a percentage).
bool ReadLagUnit(std::string_view word, const WorkTime &time, int &format, double &minutes) {
    bool elapsed = false;
    // A leading "e" marks elapsed time only when something follows it; a lone "e" stays the unit
    // and is refused below.
    if (word.size() > 1 && (word[0] == 'e' || word[0] == 'E') && word != "e%") elapsed = true;
    if (word == "e%") elapsed = true;
    const std::string_view unit = elapsed ? word.substr(1) : word;
    if (unit.empty()) return false;
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(unit[0])));
    // Units go by their first letter, except that "mo" must be told from "m" before minutes are
    // tried: "mons" is months, "mins" minutes.
    const bool month = first == 'm' && unit.size() > 1 && std::tolower(static_cast<unsigned char>(unit[1])) == 'o';
    if (first == '%') {
        format = elapsed ? MPP_DURATION_ELAPSED_PERCENT : MPP_DURATION_PERCENT;
        minutes = 0;
    } else if (month) {
        format = elapsed ? MPP_DURATION_ELAPSED_MONTHS : MPP_DURATION_MONTHS;
        // An elapsed month is 30 days of 1440 minutes; a working one is 20 * 480 = 9600 with the
        // default WorkTime.
        minutes = elapsed ? 43200 : time.daysPerMonth * time.minutesPerDay;
    } else if (first == 'm') {
        format = elapsed ? MPP_DURATION_ELAPSED_MINUTES : MPP_DURATION_MINUTES;
        minutes = 1;
    } else if (first == 'h') {
        format = elapsed ? MPP_DURATION_ELAPSED_HOURS : MPP_DURATION_HOURS;
        minutes = 60;
    } else if (first == 'd') {
        format = elapsed ? MPP_DURATION_ELAPSED_DAYS : MPP_DURATION_DAYS;
        minutes = elapsed ? 1440 : time.minutesPerDay;
    } else if (first == 'w') {
        format = elapsed ? MPP_DURATION_ELAPSED_WEEKS : MPP_DURATION_WEEKS;
        minutes = elapsed ? 10080 : time.minutesPerWeek;
    } else {
        return false;
    }
    return true;
}

// "+1 day", "-50%", "+2.5 edays?": the lag after a link's type.
bool ReadLag(std::string_view part, const WorkTime &time, PredecessorLink &link) {
    // The caller has made sure that the part starts with a sign.
    const bool negative = part[0] == '-';
    std::size_t at = 1;
    SkipSpaces(part, at);
    std::size_t end = at;
    while (end < part.size() && (std::isdigit(static_cast<unsigned char>(part[end])) || part[end] == '.')) ++end;
    if (end == at || end - at > 24) return false;
    // strtod needs a terminated string, which a view into the longer text is not.
    const std::string number(part.substr(at, end - at));
    const double count = std::strtod(number.c_str(), nullptr);
    at = end;
    SkipSpaces(part, at);
    std::string_view word = part.substr(at);
    while (!word.empty() && (word.back() == '?' || word.back() == ' ')) word.remove_suffix(1);
    double minutes = 0;
    if (!ReadLagUnit(word, time, link.lagFormat, minutes)) return false;
    // "+1 day" gives 1 * 480 * 10 = 4800 by default, "-50%" gives 500 before the sign is applied.
    const double tenths = minutes == 0 ? count * 10 : count * minutes * 10;
    // The bound keeps llround's result within int64_t.
    if (!std::isfinite(tenths) || std::fabs(tenths) > 1e12) return false;
    link.lagTenths = static_cast<int64_t>(std::llround(negative ? -tenths : tenths));
    return true;
}

bool ReadLink(std::string_view part, const WorkTime &time, PredecessorLink &link) {
    std::size_t at = 0;
    while (at < part.size() && std::isdigit(static_cast<unsigned char>(part[at]))) ++at;
    // Ten digits at most, so the ID fits its 64-bit field.
    if (at == 0 || at > 10) return false;
    const auto [end, error] = std::from_chars(part.data(), part.data() + at, link.predecessorUid);
    if (error != std::errc() || end != part.data() + at) return false;
    if (at == part.size()) return true;
    // With no type named, the link keeps its default, 1 (FS). Unknown letters are left in place
    // and fail the sign check below.
    for (const LinkType &type : kTypes)
        if (part.substr(at, 2) == type.name) {
            link.type = type.number;
            at += 2;
            break;
        }
    SkipSpaces(part, at);
    if (at == part.size()) return true;
    if (part[at] != '+' && part[at] != '-') return false;
    return ReadLag(part.substr(at), time, link);
}

}  // namespace

std::vector<PredecessorLink> ReadLinks(std::string_view text, const WorkTime &time) {
    std::vector<PredecessorLink> links;
    std::size_t from = 0;
    // A missing comma puts `from` one past the size, which ends the loop. Empty text and a
    // trailing comma each give an empty part, which is skipped. The limit counts links kept, not
    // parts seen.
    while (from <= text.size() && links.size() < kMaxLinks) {
        std::size_t comma = text.find(',', from);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view part = text.substr(from, comma - from);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        // A fresh link for each part: a failed read may leave it half filled, and that must not
        // reach the next one.
        PredecessorLink link;
        if (!part.empty() && ReadLink(part, time, link)) links.push_back(link);
        from = comma + 1;
    }
    return links;
}

}  // namespace mppdump
