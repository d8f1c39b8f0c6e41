// The Project element's own children, before its extended attributes and
// calendars, and the calendars: from the project's settings when the
// document gives them, else from its properties and its Project section,
// with the program's own defaults where the schema requires a value.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "document/document.h"
#include "writers/xml_links.h"
#include "writers/xml_out.h"

namespace mppdump {

struct ProjectHead {
    std::string fileName;                       // the schedule's file name, the project's Name
    std::map<std::string, std::string> properties;  // by name: "title", "author" ...
    std::string sectionStart, sectionFinish;    // the Project section's texts ("Wed 29/10/14 08:00")
    std::optional<mpphost::ProjectSettings> settings;
    int64_t calendarUid = -1;                   // the calendar written first, when settings name none
};

// The version of the schema the document follows (Project 2007's).
inline constexpr int kSaveVersion = 12;
// The unique ID of the standard calendar written when the document gives
// none.
inline constexpr uint32_t kStandardCalendarUid = 1;

void WriteProjectHead(XmlOut &out, const ProjectHead &head);
// "2014-10-29T08:00:00" of a date the program wrote as text
// ("Wed 29/10/14 08:00", day before month), or "".
std::string DateOfProjectText(const std::string &text);
// The ISO 4217 code of a currency symbol; "USD", the program's own, for
// one it does not name.
const char *CurrencyCodeOf(const std::string &symbol);
// The units of work time the settings give, or the program's defaults.
WorkTime WorkTimeOf(const std::optional<mpphost::ProjectSettings> &settings);

void WriteCalendar(XmlOut &out, const mpphost::Calendar &calendar);
// The program's standard calendar: Monday to Friday 08:00-12:00 and
// 13:00-17:00, Saturday and Sunday nonworking.
mpphost::Calendar StandardCalendar();

}  // namespace mppdump
