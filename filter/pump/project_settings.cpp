/*
 * Builds the settings record that a host receives from the decoded "Props" values, the summary
 * information's times and the list of calendars. SendProjectSettings drives it: it checks that the
 * host wants the record, reads the summary times, has ProjectCalendarId turn the calendar's name
 * into an ID, and passes all of it to ProjectSettingsOf. Small converters bring the stored times,
 * units and text into the host's form, each with its own answer for a missing value. The
 * document's project properties must have been read before the settings are sent.
 */
#include "pump/project_settings.h"

#include <algorithm>
#include <string_view>

#include "format/variable_data.h"

namespace mpp {
namespace {

constexpr int32_t kDateBase = 2445700;     // the Julian day of day 0 of "Props"
constexpr int32_t kFileTimeBase = 2305814;  // the Julian day of 1601-01-01
constexpr uint64_t kFileTimePerMinute = 600000000;
constexpr uint64_t kMinutesInDay = 1440;
constexpr uint16_t kTenthsInDay = 14400;
constexpr uint32_t kNoValue = 0xFFFFFFFF;
// The calendar streams of Project 2000.
constexpr uint32_t kIndexStart = 56;
constexpr uint32_t kIndexEntry = 10;
constexpr uint32_t kVarMetaStart = 24;
constexpr uint32_t kVarMetaEntry = 8;
constexpr uint16_t kNameItem = 0x100;

// Whole minutes from tenths of a minute, the remainder dropped: 4800 gives 480, which is 08:00.
// From 14400 on the value lies outside a day and becomes MPP_NO_TIME.
uint16_t MinuteOf(uint16_t tenths) {
    return tenths < kTenthsInDay ? static_cast<uint16_t>(tenths / 10) : uint16_t{MPP_NO_TIME};
}

// A point packs the day number in its high 16 bits and tenths of a minute in its low 16.
// 0x000112C0 is day 1 and 4800 tenths, so Julian day 2445701, minute 480. A low half outside a day
// loses only the time; the day is kept.
MppMoment MomentOf(uint32_t point) {
    MppMoment moment{0, MPP_NO_TIME, 0};
    if (point == kNoPoint) return moment;
    moment.julianDay = kDateBase + static_cast<int32_t>(point >> 16);
    moment.minuteOfDay = MinuteOf(static_cast<uint16_t>(point & 0xFFFF));
    return moment;
}

// Counts 100-nanosecond units since 1601; 0 stands for no moment. Seconds are dropped. Even the
// largest 64-bit value gives about 21 million days, so the cast to 32 bits cannot overflow.
MppMoment MomentOfFileTime(uint64_t fileTime) {
    MppMoment moment{0, MPP_NO_TIME, 0};
    if (fileTime == 0) return moment;
    const uint64_t minutes = fileTime / kFileTimePerMinute;
    moment.julianDay = kFileTimeBase + static_cast<int32_t>(minutes / kMinutesInDay);
    moment.minuteOfDay = static_cast<uint16_t>(minutes % kMinutesInDay);
    return moment;
}

// The project's units of work as MPP_DURATION_* (0 for none known).
uint16_t WorkFormatOf(uint32_t unit) {
    constexpr uint16_t kFormats[] = {MPP_DURATION_MINUTES, MPP_DURATION_HOURS, MPP_DURATION_DAYS,
                                     MPP_DURATION_WEEKS, MPP_DURATION_MONTHS};
    // The lower bound is tested first because unit - 1 would wrap for 0. Unit 2 gives hours; 6
    // gives 0.
    return unit >= 1 && unit <= std::size(kFormats) ? kFormats[unit - 1] : uint16_t{0};
}

// UTF-8 of `text` into `out` of `size` bytes, NUL-terminated; a character
// that does not fit ends it.
void PutUtf8(const std::u16string &text, char *out, std::size_t size) {
    std::size_t at = 0;
    for (char16_t c : text) {
        char bytes[3];
        std::size_t n = 0;
        if (c < 0x80) {
            bytes[n++] = static_cast<char>(c);
        } else if (c < 0x800) {
            bytes[n++] = static_cast<char>(0xC0 | (c >> 6));
            bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0xD800 || c > 0xDFFF) {
            bytes[n++] = static_cast<char>(0xE0 | (c >> 12));
            bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            break;  // a surrogate: no symbol the program keeps
        }
        // Using >= keeps one byte for the NUL, and testing the whole character at once means none
        // is cut in half: the euro sign's three bytes need a size of at least 4. The size must not
        // be 0, since the NUL is written in any case.
        if (at + n >= size) break;
        std::copy(bytes, bytes + n, out + at);
        at += n;
    }
    out[at] = '\0';
}

}  // namespace

MppProjectSettings ProjectSettingsOf(const ProjectProps &props, const SummaryTimes &times,
                                     uint32_t calendarUniqueId) {
    MppProjectSettings settings{};
    settings.size = sizeof settings;
    settings.minutesPerDay = props.minutesPerDay;
    settings.minutesPerWeek = props.minutesPerWeek;
    settings.daysPerMonth = props.daysPerMonth;
    settings.defaultStartMinute = MinuteOf(props.defaultStartTime);
    settings.defaultFinishMinute = MinuteOf(props.defaultFinishTime);
    settings.durationFormat = static_cast<uint16_t>(props.durationFormat);
    settings.workFormat = WorkFormatOf(props.workUnit);
    settings.scheduleFromStart = static_cast<int16_t>(props.scheduleFromStart);
    settings.currencyDigits = static_cast<int16_t>(props.currencyDigits);
    PutUtf8(props.currencySymbol, settings.currencySymbol, sizeof settings.currencySymbol);
    settings.start = MomentOf(props.start);
    settings.finish = MomentOf(props.finish);
    // The fallback is chosen for each moment separately, so one record can mix both sources. No
    // time zone conversion is made here.
    settings.creation = props.creation != kNoPoint ? MomentOf(props.creation)
                                                   : MomentOfFileTime(times.created);
    settings.lastSaved = props.lastSaved != kNoPoint ? MomentOf(props.lastSaved)
                                                     : MomentOfFileTime(times.lastSaved);
    settings.calendarUniqueId = calendarUniqueId;
    return settings;
}

uint32_t ProjectCalendarId(const ProjectProps &props, const std::vector<FileCalendar> &calendars) {
    // Without this test an empty name could match a base calendar that has no name.
    if (props.calendarName.empty()) return kNoCalendar;
    const std::string name =
        Utf8Of(std::vector<uint16_t>(props.calendarName.begin(), props.calendarName.end()));
    // The first match wins, and the comparison is exact, case included. A calendar that is not a
    // base calendar is passed over even when it bears the same name.
    for (const FileCalendar &calendar : calendars)
        if (calendar.IsBase() && calendar.name == name) return calendar.uniqueId;
    return kNoCalendar;
}

void SendProjectSettings(DocumentState &doc, HostOutput &out, const std::vector<FileCalendar> &calendars) {
    // Tested first so that the summary stream is not opened for a host without the slot.
    if (!HostSupplies(out, MPP_SO_PROJECT_SETTINGS)) return;
    const SummaryTimes times = ReadSummaryTimes(doc.objects.Open(PropertySet::Summary));
    SOProjectSettings(out, ProjectSettingsOf(doc.projectProps, times, ProjectCalendarId(doc.projectProps, calendars)));
}

}  // namespace mpp
