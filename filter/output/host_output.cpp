/*
 * Holds the table of the host's routines and sends the calls on them. SetOutputSlot fills the
 * table and, for the slots that cells use, a typed copy beside it, which the header's inline calls
 * go through. The other wrappers look their slot up in the table through CallSlot at each call,
 * fix the arguments the filter does not vary, and add the two user words. An empty slot makes a
 * wrapper do nothing, except SOAbort, which still throws.
 */
#include "output/host_output.h"

namespace mpp {

// Its address is the mark of an empty slot: Typed, CallSlot, HostSupplies and TakesCells compare
// against it.
void slot_calls::SODummy() {}

using slot_calls::CallSlot;
using slot_calls::SODummy;

namespace {
// The slot's routine as the one type `Fn` of its calls, or `none` when the
// host has set none.
template <typename Fn>
Fn Typed(MppOutputRoutine routine, Fn none) {
    // `none` differs by slot: the cell slots get a routine that does nothing, so they can be
    // called untested, while the shown form gets null, which its callers test before they build a
    // form.
    if (routine == nullptr || routine == &SODummy) return none;
    return reinterpret_cast<Fn>(routine);
}
}  // namespace

void SetOutputSlot(HostOutput &out, int id, MppOutputRoutine routine) {
    if (id < 1 || id > MPP_SO_SLOT_COUNT) return;
    out.routines[id] = routine != nullptr ? routine : &SODummy;
    // These slots are held twice, so a slot given a typed copy in HostOutput needs a case here, or
    // the copy would keep its old routine.
    switch (id) {
        case MPP_SO_APPEND_CHAR: out.appendChar = Typed(routine, &slot_calls::NoChar); break;
        case MPP_SO_END_CELL: out.endCell = Typed(routine, &slot_calls::NoEndCell); break;
        case MPP_SO_BEGIN_VALUE_CELL:
            out.beginValueCell = Typed(routine, &slot_calls::NoBeginValueCell);
            break;
        case MPP_SO_BEGIN_TEXT_CELL:
            out.beginTextCell = Typed(routine, &slot_calls::NoBeginTextCell);
            break;
        case MPP_SO_SHOWN_FORM:
            out.shownForm = Typed(routine, static_cast<MppSOShownFormFn>(nullptr));
            break;
        default: break;
    }
}

// Going through SetOutputSlot puts the typed copies back as well. Entry 0 is set apart because
// SetOutputSlot refuses that id; the user words and the working time are left alone.
void ResetOutputSlots(HostOutput &out) {
    for (int id = 1; id <= MPP_SO_SLOT_COUNT; ++id) SetOutputSlot(out, id, nullptr);
    out.routines[0] = &SODummy;
}

// Gives 0 when the slot is empty, from CallSlot's value-initialized result.
int16_t SOSignalBreak(HostOutput &out, uint16_t kind) {
    return CallSlot<MppSOSignalBreakFn>(out, MPP_SO_SIGNAL_BREAK, kind, uint16_t{0});
}
void SOBeginFieldList(HostOutput &out) {
    CallSlot<MppSOBeginFieldListFn>(out, MPP_SO_BEGIN_FIELD_LIST);
}
void SODefineField(HostOutput &out, const void *fieldRecord) {
    CallSlot<MppSODefineFieldFn>(out, MPP_SO_DEFINE_FIELD, fieldRecord);
}
void SOEndFieldList(HostOutput &out) { CallSlot<MppSOEndFieldListFn>(out, MPP_SO_END_FIELD_LIST); }
bool HostSupplies(const HostOutput &out, int id) {
    if (id < 1 || id > MPP_SO_SLOT_COUNT) return false;
    return out.routines[id] != nullptr && out.routines[id] != &SODummy;
}
void SODescribeField(HostOutput &out, const MppFieldDescription *description) {
    CallSlot<MppSODescribeFieldFn>(out, MPP_SO_DESCRIBE_FIELD, description);
}
void SOStartSection(HostOutput &out) {
    CallSlot<MppSOStartSectionFn>(out, MPP_SO_START_SECTION, uint16_t{2}, uint16_t{0},
                                  uint32_t{0});
}
void SOSetSectionName(HostOutput &out, const char *name) {
    CallSlot<MppSOSetSectionNameFn>(out, MPP_SO_SET_SECTION_NAME, name);
}
void SOBeginProperty(HostOutput &out, uint32_t propertyId, const uint32_t *propertyIdAddress) {
    CallSlot<MppSOBeginPropertyFn>(out, MPP_SO_BEGIN_PROPERTY, uint32_t{0xA0010004}, propertyId,
                                   propertyIdAddress);
}
void SOEndProperty(HostOutput &out) {
    CallSlot<MppSOEndPropertyFn>(out, MPP_SO_END_PROPERTY, uint32_t{0xA0010004}, int32_t{-1});
}
void SOSetPropertyCharSet(HostOutput &out, uint32_t charSet) {
    CallSlot<MppSOSetPropertyCharSetFn>(out, MPP_SO_SET_PROPERTY_CHARSET, charSet);
}
void SOPutStringById(HostOutput &out, uint32_t stringId) {
    CallSlot<MppSOPutStringByIdFn>(out, MPP_SO_PUT_STRING_BY_ID, stringId);
}
void SOSetAttribute(HostOutput &out, uint32_t code, uint32_t a, uint32_t b, uint32_t c) {
    CallSlot<MppSOSetAttributeFn>(out, MPP_SO_SET_ATTRIBUTE, code, a, b, c);
}
void SOSetDocumentCharSet(HostOutput &out, uint32_t charSet) {
    CallSlot<MppSOSetDocumentCharSetFn>(out, MPP_SO_SET_DOCUMENT_CHARSET, charSet, uint32_t{0},
                                        uint32_t{0});
}

void SOProjectSettings(HostOutput &out, const MppProjectSettings &settings) {
    // The size is set in a copy because the caller's settings are const; the host gets the copy's
    // address, which ends with this function.
    MppProjectSettings sent = settings;
    sent.size = sizeof sent;
    CallSlot<MppSOProjectSettingsFn>(out, MPP_SO_PROJECT_SETTINGS,
                                     static_cast<const MppProjectSettings *>(&sent));
}
void SOCalendar(HostOutput &out, const MppCalendar &calendar) {
    MppCalendar sent = calendar;
    sent.size = sizeof sent;
    CallSlot<MppSOCalendarFn>(out, MPP_SO_CALENDAR, static_cast<const MppCalendar *>(&sent));
}

void SOAbort(HostOutput &out, uint16_t code) {
    // With an empty slot this returns at once and the throw below still ends the call, so no
    // caller runs on after an abort.
    CallSlot<MppSOAbortFn>(out, MPP_SO_ABORT, code);
    throw CallAborted{};
}

}  // namespace mpp
