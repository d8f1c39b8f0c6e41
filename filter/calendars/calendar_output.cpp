/*
 * Picks the reader by file type, with any type but Project 2000 going to the Project 98 one, and
 * hands the calendars to the host one at a time, each in a freshly cleared record.
 */
#include "calendars/calendar_output.h"

#include "output/host_output.h"

namespace mpp {

std::vector<FileCalendar> ReadFileCalendars(DocumentObjects &objects, uint16_t fileType) {
    return fileType == MPP_FILE_TYPE_PROJECT2000 ? ReadFileCalendars2000(objects)
                                                 : ReadFileCalendars98(objects);
}

bool TakesCalendars(const HostOutput &out) { return HostSupplies(out, MPP_SO_CALENDAR); }

void SendCalendars(HostOutput &out, const std::vector<FileCalendar> &calendars) {
    for (const FileCalendar &c : calendars) {
        MppCalendar calendar{};
        calendar.size = sizeof calendar;
        calendar.uniqueId = c.uniqueId;
        calendar.baseUniqueId = c.baseUniqueId;
        calendar.resourceUniqueId = c.resourceUniqueId;
        // The name and the exceptions are lent, not copied: both pointers lead into `calendars`,
        // which must stay unchanged during the call.
        calendar.name = c.name.c_str();
        for (int d = 0; d < 7; ++d) calendar.week[d] = c.times.week[d];
        calendar.exceptionCount = static_cast<uint32_t>(c.times.exceptions.size());
        calendar.exceptions = c.times.exceptions.empty() ? nullptr : c.times.exceptions.data();
        SOCalendar(out, calendar);
    }
}

}  // namespace mpp
