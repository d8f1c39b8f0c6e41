// The project's settings as the host receives them (MPP_SO_PROJECT_SETTINGS),
// made from what "Props" and the summary information keep, and sent right
// after the Project section's record to a host that supplied the slot.
#pragma once

#include <cstdint>

#include <vector>

#include "calendars/calendar_reader.h"
#include "format/project_props.h"
#include "format/property_sets.h"
#include "mppfilter/mppfilter_project.h"
#include "output/host_output.h"
#include "pump/document_state.h"

namespace mpp {

// The settings of `props`; a creation or last-saved moment that "Props"
// does not keep is taken from the summary information's, which is in UTC.
MppProjectSettings ProjectSettingsOf(const ProjectProps &props, const SummaryTimes &times,
                                     uint32_t calendarUniqueId);

// The unique ID of the base calendar among `calendars` named as the
// project's calendar, or kNoCalendar when the file names none or holds no
// base calendar of that name.
uint32_t ProjectCalendarId(const ProjectProps &props, const std::vector<FileCalendar> &calendars);

// Sends the settings to a host that supplied the slot; nothing otherwise.
void SendProjectSettings(DocumentState &doc, HostOutput &out, const std::vector<FileCalendar> &calendars);

}  // namespace mpp
