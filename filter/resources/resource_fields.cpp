// The resource table's cells that show a member in a way of their own.
#include "resources/resource_fields.h"

#include "format/value_decoders.h"

namespace mpp::resource_cells {
namespace {

// A rate is stored as a little-endian double; the host is handed it in
// native order, then "/hr" whatever unit is stored beside it.
void Rate(CellWriter &w, const ValueArea &rate) {
    const double value = StoredDouble(rate.bytes);
    w.Value(&value, "/hr");
}

}  // namespace

void StandardRate(CellWriter &w, const ResourceRecord &r, uint8_t) { Rate(w, r.standardRate); }
void OvertimeRate(CellWriter &w, const ResourceRecord &r, uint8_t) { Rate(w, r.overtimeRate); }

void BaseCalendar(CellWriter &w, const ResourceRecord &r, uint8_t) {
    if (r.baseCalendarNotAvailable) return w.Literal("NA");
    w.Text(r.baseCalendarName);
}


}  // namespace mpp::resource_cells
