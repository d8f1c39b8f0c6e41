// Cell writers that show one member of an entity record, for the rows of
// the entities' field tables. Each is a function of (writer, record, slot);
// the slot picks the element of an array member (the custom fields).
#pragma once

#include <cstdint>

#include "format/custom_values.h"
#include "format/stored_values.h"
#include "output/cell_writer.h"
#include "output/duration_format.h"

namespace mpp::cells {

// A 32-bit number.
template <class R, auto M>
void Number(CellWriter &w, const R &r, uint8_t) {
    const uint32_t value = r.*M;
    w.Value(&value);
}
template <class R, auto M>
void Hours(CellWriter &w, const R &r, uint8_t) {
    const uint32_t value = r.*M;
    w.Value(&value, HoursWords());
}
// An amount as the version stores it.
template <class R, auto M>
void Amount(CellWriter &w, const R &r, uint8_t) {
    w.Value((r.*M).bytes);
}
template <class R, auto M>
void AmountHours(CellWriter &w, const R &r, uint8_t) {
    w.Value((r.*M).bytes, HoursWords());
}
template <class R, auto M>
void Date(CellWriter &w, const R &r, uint8_t) {
    w.Date(r.*M);
}
// A lone day word whose absence reads "NA".
template <class R, auto M>
void DayOrNA(CellWriter &w, const R &r, uint8_t) {
    w.Date(r.*M, "NA");
}
// A date whose absence reads "NA".
template <class R, auto M>
void DateOrNA(CellWriter &w, const R &r, uint8_t) {
    w.Date(r.*M, "NA");
}
template <class R, auto M>
void Text(CellWriter &w, const R &r, uint8_t) {
    w.Text(r.*M);
}
template <class R, auto M>
void YesNo(CellWriter &w, const R &r, uint8_t) {
    w.YesNo(r.*M);
}
// Bit `slot` of a flag word.
template <class R, auto M>
void FlagBit(CellWriter &w, const R &r, uint8_t slot) {
    w.YesNo(((r.*M) >> slot) & 1u);
}
// Row `r.*M` of value table `Table`.
template <class R, auto M, int Table>
void ValueName(CellWriter &w, const R &r, uint8_t) {
    w.ValueName(Table, r.*M);
}
template <class R>
void Empty(CellWriter &w, const R &, uint8_t) {
    w.Empty();
}
template <class R>
void NotAvailable(CellWriter &w, const R &, uint8_t) {
    w.Literal("NA");
}
template <class R>
void AlwaysNo(CellWriter &w, const R &, uint8_t) {
    w.YesNo(false);
}
// The address and, after "#", the sub-address; both are shown again by
// their own fields.
template <class R>
void HyperlinkHref(CellWriter &w, const R &r, uint8_t) {
    w.Hyperlink(r.hyperlinkAddress, r.hyperlinkSubAddress);
}

// The custom fields: entry `slot` of a group of the record's CustomValues.
template <class R, auto Group>
void CustomAmount(CellWriter &w, const R &r, uint8_t slot) {
    w.Value((r.custom.*Group)[slot].bytes);
}
template <class R, auto Group>
void CustomDay(CellWriter &w, const R &r, uint8_t slot) {
    w.Date((r.custom.*Group)[slot]);
}
// A custom date whose absence reads "NA".
template <class R, auto Group>
void CustomDayOrNA(CellWriter &w, const R &r, uint8_t slot) {
    w.Date((r.custom.*Group)[slot], "NA");
}
template <class R>
void CustomText(CellWriter &w, const R &r, uint8_t slot) {
    w.Text(r.custom.text[slot]);
}
template <class R>
void CustomDuration(CellWriter &w, const R &r, uint8_t slot) {
    w.Duration(r.custom.durationUnit[slot], r.custom.duration[slot], false);
    w.ShownAs(r.custom.durationUnit[slot]);
}

}  // namespace mpp::cells
