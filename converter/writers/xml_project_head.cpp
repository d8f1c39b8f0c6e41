/*
 * Writes the first children of the Project element, and single calendars. WriteProjectHead takes
 * each value from the settings where they give it and otherwise from the section's texts or the
 * calendar ID kept in ProjectHead; a value that cannot be converted leaves its element out.
 * WriteCalendar sends week days and exceptions through one shared routine, and StandardCalendar
 * builds a calendar that can take the same path. Output is streamed, so the order of the calls is
 * the order of the elements the schema expects.
 */
#include "writers/xml_project_head.h"

#include <cctype>
#include <cstdio>

#include "writers/xml_record_elements.h"

namespace mppdump {
namespace {

// Bounds the exceptions looked at, not those written. HasOwnDays and WriteCalendar must share it,
// or the first could promise a day that the second never reaches.
constexpr std::size_t kMaxExceptions = 10000;

// Symbols are UTF-8 bytes and are compared whole, so "$" does not match "R$".
struct CurrencyName {
    const char *symbol, *code;
};
constexpr CurrencyName kCurrencies[] = {{"$", "USD"},  {"\xC2\xA3", "GBP"}, {"\xE2\x82\xAC", "EUR"},
                                        {"\xC2\xA5", "JPY"}, {"Fr.", "CHF"}, {"kr", "SEK"},
                                        {"R$", "BRL"}, {"A$", "AUD"}, {"C$", "CAD"}};

// The program's work formats (Project/WorkFormat 1-5) of its duration
// formats.
int WorkFormatOf(uint16_t format) {
    // The whole value is compared, so a format with the estimate bit set matches no case; 0 tells
    // the caller to leave the element out.
    switch (format) {
    case MPP_DURATION_MINUTES: return 1;
    case MPP_DURATION_HOURS: return 2;
    case MPP_DURATION_DAYS: return 3;
    case MPP_DURATION_WEEKS: return 4;
    case MPP_DURATION_MONTHS: return 5;
    default: return 0;
    }
}

void Property(XmlOut &out, const ProjectHead &head, const char *element, const char *name, std::size_t limit) {
    const auto found = head.properties.find(name);
    if (found != head.properties.end() && !found->second.empty()) out.Text(element, found->second, limit);
}

void Moment(XmlOut &out, const char *element, const std::string &moment) {
    if (const std::string date = XmlDateTime(moment); !date.empty()) out.Text(element, date);
}

void Settings(XmlOut &out, const mpphost::ProjectSettings &s, int64_t calendarUid) {
    if (s.currencyDigits >= 0 && s.currencyDigits <= 9) out.Number("CurrencyDigits", s.currencyDigits);
    if (!s.currencySymbol.empty()) out.Text("CurrencySymbol", s.currencySymbol, 20);
    out.Text("CurrencyCode", CurrencyCodeOf(s.currencySymbol));
    // A calendar named by the settings wins, and ID 0 counts as one; a negative number means none.
    const int64_t calendar = s.calendarUniqueId >= 0 ? s.calendarUniqueId : calendarUid;
    if (calendar >= 0) out.Number("CalendarUID", calendar);
    // A start at minute 1440 or later is dropped, while the finish is judged by XmlTime alone.
    if (const std::string time = XmlTime(s.defaultStartMinute); !time.empty() && s.defaultStartMinute < 1440)
        out.Text("DefaultStartTime", time);
    if (const std::string time = XmlTime(s.defaultFinishMinute); !time.empty()) out.Text("DefaultFinishTime", time);
    if (s.minutesPerDay != 0) out.Number("MinutesPerDay", s.minutesPerDay);
    if (s.minutesPerWeek != 0) out.Number("MinutesPerWeek", s.minutesPerWeek);
    if (s.daysPerMonth != 0) out.Number("DaysPerMonth", s.daysPerMonth);
    // SchemaDurationFormat serves only as a test here; the format is written with its estimate
    // bit, if it has one.
    if (SchemaDurationFormat(s.durationFormat) != 0) out.Number("DurationFormat", s.durationFormat);
    if (const int work = WorkFormatOf(s.workFormat); work != 0) out.Number("WorkFormat", work);
}

// A day of the week, or (type 0) the days from..to of an exception.
void Day(XmlOut &out, int dayType, const mpphost::CalendarDay &day, const std::string &from = {},
         const std::string &to = {}) {
    out.Start("WeekDay");
    out.Number("DayType", dayType);
    // Callers leave out AsBase days before they get here, so a 0 means a nonworking day.
    out.Flag("DayWorking", day.kind == mpphost::CalendarDay::Working);
    if (dayType == 0) {
        out.Start("TimePeriod");
        out.Text("FromDate", from);
        out.Text("ToDate", to);
        out.End();
    }
    if (day.kind == mpphost::CalendarDay::Working && !day.spans.empty()) {
        out.Start("WorkingTimes");
        for (const mpphost::WorkingSpan &span : day.spans) {
            const std::string spanFrom = XmlTime(span.from), spanTo = XmlTime(span.to);
            if (spanFrom.empty() || spanTo.empty() || span.from >= 1440) continue;
            out.Start("WorkingTime");
            out.Text("FromTime", spanFrom);
            out.Text("ToTime", spanTo);
            out.End();
        }
        out.End();
    }
    out.End();
}

}  // namespace

void WriteProjectHead(XmlOut &out, const ProjectHead &head) {
    out.Number("SaveVersion", kSaveVersion);
    if (!head.fileName.empty()) out.Text("Name", head.fileName, 255);
    Property(out, head, "Title", "title", 512);
    Property(out, head, "Subject", "subject", 512);
    Property(out, head, "Category", "category", 512);
    Property(out, head, "Company", "company", 512);
    Property(out, head, "Manager", "manager", 512);
    Property(out, head, "Author", "author", 512);
    const std::optional<mpphost::ProjectSettings> &s = head.settings;
    if (s) Moment(out, "CreationDate", s->creation);
    if (s) Moment(out, "LastSaved", s->lastSaved);
    // A negative value means the settings do not say, and then no element is written.
    if (s && s->scheduleFromStart >= 0) out.Flag("ScheduleFromStart", s->scheduleFromStart == 1);
    // The section's text is used only when there are no settings or their start is empty. The test
    // of s must come first, as an empty optional cannot be read.
    const std::string start = s && !s->start.empty() ? XmlDateTime(s->start) : DateOfProjectText(head.sectionStart);
    const std::string finish = s && !s->finish.empty() ? XmlDateTime(s->finish) : DateOfProjectText(head.sectionFinish);
    if (!start.empty()) out.Text("StartDate", start);
    if (!finish.empty()) out.Text("FinishDate", finish);
    if (s) {
        Settings(out, *s, head.calendarUid);
    } else {
        out.Text("CurrencyCode", CurrencyCodeOf(""));
        if (head.calendarUid >= 0) out.Number("CalendarUID", head.calendarUid);
    }
}

// "Wed 29/10/14 08:00" matches at index 4 with 8 characters used; the rest, " 08:00", gives the
// time, and the result is "2014-10-29T08:00:00".
std::string DateOfProjectText(const std::string &text) {
    // The first "DD/MM/YY" and the "HH:MM" after it.
    for (std::size_t at = 0; at + 8 <= text.size(); ++at) {
        int day = 0, month = 0, year = 0, hour = 0, minute = 0, used = 0;
        // sscanf would skip blanks and accept a sign, so a match may start only at a digit.
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) continue;
        // %n stores the characters read and is not counted in the result, so 3 is a full match.
        if (std::sscanf(text.c_str() + at, "%2d/%2d/%4d%n", &day, &month, &year, &used) != 3) continue;
        // The first match decides: when it is out of range the search ends with "".
        if (day < 1 || day > 31 || month < 1 || month > 12 || year < 0 || year > 9999) return {};
        // Two-digit years from 84 on belong to the 1900s and the others to the 2000s: 84 is 1984,
        // 14 is 2014. A four-digit year stays as it is.
        if (year < 100) year += year >= 84 ? 1900 : 2000;
        const std::string rest = text.substr(at + static_cast<std::size_t>(used));
        // The time is optional. When it is missing or out of range both parts are reset, since
        // sscanf may have filled the hour alone.
        if (std::sscanf(rest.c_str(), " %2d:%2d", &hour, &minute) != 2 || hour > 23 || minute > 59 || hour < 0 ||
            minute < 0)
            hour = minute = 0;
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02d-%02dT%02d:%02d:00", year, month, day, hour, minute);
        return date;
    }
    return {};
}

const char *CurrencyCodeOf(const std::string &symbol) {
    for (const CurrencyName &c : kCurrencies)
        if (symbol == c.symbol) return c.code;
    return "USD";
}

WorkTime WorkTimeOf(const std::optional<mpphost::ProjectSettings> &settings) {
    WorkTime time;
    if (!settings) return time;
    // Each unit is taken on its own: 0 means not given and keeps the default that WorkTime starts
    // with.
    if (settings->minutesPerDay != 0) time.minutesPerDay = settings->minutesPerDay;
    if (settings->minutesPerWeek != 0) time.minutesPerWeek = settings->minutesPerWeek;
    if (settings->daysPerMonth != 0) time.daysPerMonth = settings->daysPerMonth;
    return time;
}

namespace {

// Whether the calendar has a day of its own to write: a week day that does
// not follow the base calendar, or an exception. A resource calendar that
// follows its base throughout has none, and then no WeekDays, as the
// program's own exports write it.
bool HasOwnDays(const mpphost::Calendar &calendar) {
    // These tests must stay the same as the filters in WriteCalendar; otherwise it would open a
    // WeekDays element with nothing in it, or lose days.
    for (const mpphost::CalendarDay &d : calendar.week)
        if (d.kind != mpphost::CalendarDay::AsBase) return true;
    std::size_t seen = 0;
    for (const mpphost::CalendarException &exception : calendar.exceptions) {
        if (seen++ == kMaxExceptions) break;
        if (exception.day.kind != mpphost::CalendarDay::AsBase && !XmlDateTime(exception.from).empty() &&
            !XmlDateTime(exception.to).empty())
            return true;
    }
    return false;
}

}  // namespace

void WriteCalendar(XmlOut &out, const mpphost::Calendar &calendar) {
    const bool base = calendar.baseUniqueId < 0;
    out.Start("Calendar");
    out.Number("UID", calendar.uniqueId);
    if (!calendar.name.empty()) out.Text("Name", calendar.name, 512);
    out.Flag("IsBaseCalendar", base);
    out.Number("BaseCalendarUID", base ? -1 : calendar.baseUniqueId);
    if (!HasOwnDays(calendar)) {
        out.End();
        return;
    }
    out.Start("WeekDays");
    // Index 0 is Sunday and the schema counts from 1, so Sunday is written as 1 and Saturday as 7.
    for (int d = 0; d < 7; ++d)
        if (calendar.week[d].kind != mpphost::CalendarDay::AsBase) Day(out, d + 1, calendar.week[d]);
    // Each exception as the schema's day of type 0 with its time period.
    std::size_t written = 0;
    for (const mpphost::CalendarException &exception : calendar.exceptions) {
        if (written++ == kMaxExceptions) break;
        const std::string from = XmlDateTime(exception.from), to = XmlDateTime(exception.to);
        if (from.empty() || to.empty() || exception.day.kind == mpphost::CalendarDay::AsBase) continue;
        // The period ends on its last day at 23:59, whatever time the exception gives:
        // "2014-12-25T00:00:00" becomes "2014-12-25T23:59:00".
        Day(out, 0, exception.day, from, to.substr(0, 10) + "T23:59:00");
    }
    out.End();
    out.End();
}

mpphost::Calendar StandardCalendar() {
    mpphost::Calendar standard;
    standard.uniqueId = kStandardCalendarUid;
    standard.name = "Standard";
    for (int d = 0; d < 7; ++d) {
        const bool weekend = d == 0 || d == 6;
        standard.week[d].kind = weekend ? mpphost::CalendarDay::Nonworking : mpphost::CalendarDay::Working;
        // Minutes from midnight: 480 to 720 and 780 to 1020 are two spans of 240, a day of 480
        // minutes.
        if (!weekend) standard.week[d].spans = {{480, 720}, {780, 1020}};
    }
    return standard;
}

}  // namespace mppdump
