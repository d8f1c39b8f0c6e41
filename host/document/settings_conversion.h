// The project's settings and the calendars as the filter hands them
// (MppProjectSettings, MppCalendar) turned into the document model's.
#pragma once

#include <string>

#include "document/document.h"
#include "mppfilter/mppfilter_project.h"

namespace mpphost {

// "YYYY-MM-DDTHH:MM" of a moment, "YYYY-MM-DD" for the day alone, empty
// for none (Julian day 0).
Moment MomentText(const MppMoment &moment);

// False, leaving `settings` as it is, when `given` is null or shorter than
// its size says an MppProjectSettings is.
bool ConvertProjectSettings(const MppProjectSettings *given, ProjectSettings &settings);

// False, leaving `calendar` as it is, when `given` is null or too short;
// spans beyond MPP_CALENDAR_SPANS, and an exception list the calendar
// holds none of (null), are not read.
bool ConvertCalendar(const MppCalendar *given, Calendar &calendar);

}  // namespace mpphost
