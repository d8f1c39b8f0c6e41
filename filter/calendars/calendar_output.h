// Sends every calendar of the document to the host, base calendars first,
// one MPP_SO_CALENDAR call each, right after the Project section's record.
#pragma once

#include <vector>

#include "calendars/calendar_reader.h"
#include "output/host_output.h"

namespace mpp {

// The calendars of the file of type `fileType`, read from `objects`.
std::vector<FileCalendar> ReadFileCalendars(DocumentObjects &objects, uint16_t fileType);

// One call per calendar; none when the host has not set the slot.
void SendCalendars(HostOutput &out, const std::vector<FileCalendar> &calendars);

// Whether the host has set MPP_SO_CALENDAR, so that the calendars are read
// for it.
bool TakesCalendars(const HostOutput &out);

}  // namespace mpp
