/*
 * Passes one calendar to the host by address, through its slot.
 */
#include "calendars/calendar_slot_standin.h"

namespace mpp {

void SOCalendar(HostOutput &out, const MppCalendar &calendar) {
    slot_calls::CallSlot<MppSOCalendarFn>(out, MPP_SO_CALENDAR, &calendar);
}

}  // namespace mpp
