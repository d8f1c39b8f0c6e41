// The host's output routines and the calls on them, one typed function per
// slot the filter uses. A slot still holding the do-nothing routine is not
// called. Everything that writes the document takes a HostOutput, and
// nothing else of the instance.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "mppfilter/mppfilter.h"
#include "mppfilter/mppfilter_project.h"

namespace mpp {

namespace slot_calls {
// What the cell routines below hold for a slot the host has not set: they
// do nothing, as the call that is not made.
inline void NoChar(uint16_t, MppUserWord, MppUserWord) {}
inline void NoEndCell(uint16_t, MppUserWord, MppUserWord) {}
inline void NoBeginValueCell(const void *, MppUserWord, MppUserWord) {}
inline void NoBeginTextCell(MppUserWord, MppUserWord) {}
}  // namespace slot_calls

// The project's working time, by which a duration's shown form counts its
// days, weeks and months, and the format durations are entered in.
struct WorkingTime {
    uint32_t minutesPerDay = 480;
    uint32_t minutesPerWeek = 2400;
    uint32_t daysPerMonth = 20;
    // The format of a duration that keeps none of its own.
    uint16_t durationFormat = MPP_DURATION_DAYS;
};

struct HostOutput {
    // Indexed by output slot id 1..118; entry 0 is never used. Set through
    // SetOutputSlot, which keeps the cell routines below with them.
    MppOutputRoutine routines[MPP_SO_SLOT_COUNT + 1];
    MppUserWord user1 = 0;
    MppUserWord user2 = 0;
    // The routines of the slots every cell calls, typed: the host's, or one
    // of the filter's that does nothing where the host has set none, so that
    // a cell's calls are made without testing the slot each time.
    MppSOAppendCharFn appendChar = &slot_calls::NoChar;
    MppSOEndCellFn endCell = &slot_calls::NoEndCell;
    MppSOBeginValueCellFn beginValueCell = &slot_calls::NoBeginValueCell;
    MppSOBeginTextCellFn beginTextCell = &slot_calls::NoBeginTextCell;
    // The host's routine for shown forms, or null when it supplied none.
    MppSOShownFormFn shownForm = nullptr;
    WorkingTime workingTime;
};

// Sets slot `id` (1..MPP_SO_SLOT_COUNT) to the host's `routine`, or to the
// do-nothing routine for none.
void SetOutputSlot(HostOutput &out, int id, MppOutputRoutine routine);
void ResetOutputSlots(HostOutput &out);

namespace slot_calls {
void SODummy();

// Calls the routine of slot `id` with the call's arguments and the user
// words, unless the slot holds nothing or the do-nothing routine.
template <typename Fn, typename... Args>
inline auto CallSlot(const HostOutput &out, int id, Args... args) {
    using Result = decltype(reinterpret_cast<Fn>(out.routines[id])(args..., 0, 0));
    const MppOutputRoutine routine = out.routines[id];
    if (routine == nullptr || routine == &SODummy) return Result();
    return reinterpret_cast<Fn>(routine)(args..., out.user1, out.user2);
}
}  // namespace slot_calls

// The calls of every cell and character are inline: a document makes
// hundreds of them per record.
inline void SOAppendChar(HostOutput &out, uint16_t character) {
    out.appendChar(character, out.user1, out.user2);
}
// The host's routine for characters, or null when the slot holds none, so
// that a run of characters looks it up once and is skipped for no routine.
inline MppSOAppendCharFn AppendCharRoutine(const HostOutput &out) {
    return out.appendChar == &slot_calls::NoChar ? nullptr : out.appendChar;
}
inline void SOEndCell(HostOutput &out) { out.endCell(13, out.user1, out.user2); }
inline void SOBeginValueCell(HostOutput &out, const void *value) {
    out.beginValueCell(value, out.user1, out.user2);
}
inline void SOBeginTextCell(HostOutput &out) { out.beginTextCell(out.user1, out.user2); }
// Whether the host has set a routine of any slot a row's cells call
// (characters, cells, strings by id, attributes). A host that has set none
// would receive nothing of a row, which is then not made at all.
inline bool TakesCells(const HostOutput &out) {
    for (int id : {MPP_SO_APPEND_CHAR, MPP_SO_END_CELL, MPP_SO_BEGIN_VALUE_CELL,
                   MPP_SO_PUT_STRING_BY_ID, MPP_SO_SET_ATTRIBUTE, MPP_SO_BEGIN_TEXT_CELL}) {
        const MppOutputRoutine routine = out.routines[id];
        if (routine != nullptr && routine != &slot_calls::SODummy) return true;
    }
    return false;
}
int16_t SOSignalBreak(HostOutput &out, uint16_t kind);
void SOBeginFieldList(HostOutput &out);
void SODefineField(HostOutput &out, const void *fieldRecord);
void SOEndFieldList(HostOutput &out);
// Whether the host supplied slot `id`: a routine of its own is set there.
bool HostSupplies(const HostOutput &out, int id);
void SODescribeField(HostOutput &out, const MppFieldDescription *description);
inline void SOShownForm(HostOutput &out, const MppShownForm &form) {
    if (out.shownForm != nullptr) out.shownForm(&form, out.user1, out.user2);
}
void SOStartSection(HostOutput &out);
void SOSetSectionName(HostOutput &out, const char *name);
void SOBeginProperty(HostOutput &out, uint32_t propertyId, const uint32_t *propertyIdAddress);
void SOEndProperty(HostOutput &out);
void SOSetPropertyCharSet(HostOutput &out, uint32_t charSet);
void SOPutStringById(HostOutput &out, uint32_t stringId);
void SOSetAttribute(HostOutput &out, uint32_t code, uint32_t a, uint32_t b, uint32_t c);
void SOSetDocumentCharSet(HostOutput &out, uint32_t charSet);
// The project's settings (slot MPP_SO_PROJECT_SETTINGS) and one calendar
// (MPP_SO_CALENDAR), each to a host that supplied the slot; `size` is set
// here. What they point to need last only for the call.
void SOProjectSettings(HostOutput &out, const MppProjectSettings &settings);
void SOCalendar(HostOutput &out, const MppCalendar &calendar);

// Tells the host the call cannot go on, then ends the call: should the
// host's routine return, the call is ended here by unwinding to the entry
// point, which returns to the host.
[[noreturn]] void SOAbort(HostOutput &out, uint16_t code);

// Thrown by SOAbort when the host's abort routine returns.
struct CallAborted {};

}  // namespace mpp
