// The host's output routines and the calls on them, one typed function per
// slot the filter uses. A slot still holding the do-nothing routine is not
// called. Everything that writes the document takes a HostOutput, and
// nothing else of the instance.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "mppfilter/mppfilter.h"

namespace mpp {

struct HostOutput {
    // Indexed by output slot id 1..118; entry 0 is never used.
    MppOutputRoutine routines[MPP_SO_SLOT_COUNT + 1];
    MppUserWord user1 = 0;
    MppUserWord user2 = 0;
};

// The routine every unset slot holds.
MppOutputRoutine DummyRoutine();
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
    slot_calls::CallSlot<MppSOAppendCharFn>(out, MPP_SO_APPEND_CHAR, character);
}
// The host's routine for characters, or null when the slot holds none, so
// that a run of characters looks it up once.
inline MppSOAppendCharFn AppendCharRoutine(const HostOutput &out) {
    const MppOutputRoutine routine = out.routines[MPP_SO_APPEND_CHAR];
    if (routine == nullptr || routine == &slot_calls::SODummy) return nullptr;
    return reinterpret_cast<MppSOAppendCharFn>(routine);
}
inline void SOEndCell(HostOutput &out) {
    slot_calls::CallSlot<MppSOEndCellFn>(out, MPP_SO_END_CELL, uint16_t{13});
}
inline void SOBeginValueCell(HostOutput &out, const void *value) {
    slot_calls::CallSlot<MppSOBeginValueCellFn>(out, MPP_SO_BEGIN_VALUE_CELL, value);
}
inline void SOBeginTextCell(HostOutput &out) {
    slot_calls::CallSlot<MppSOBeginTextCellFn>(out, MPP_SO_BEGIN_TEXT_CELL);
}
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
void SOStartSection(HostOutput &out);
void SOSetSectionName(HostOutput &out, const char *name);
void SOBeginProperty(HostOutput &out, uint32_t propertyId, const uint32_t *propertyIdAddress);
void SOEndProperty(HostOutput &out);
void SOSetPropertyCharSet(HostOutput &out, uint32_t charSet);
void SOPutStringById(HostOutput &out, uint32_t stringId);
void SOSetAttribute(HostOutput &out, uint32_t code, uint32_t a, uint32_t b, uint32_t c);
void SOSetDocumentCharSet(HostOutput &out, uint32_t charSet);

// Tells the host the call cannot go on, then ends the call: should the
// host's routine return, the call is ended here by unwinding to the entry
// point, which returns to the host.
[[noreturn]] void SOAbort(HostOutput &out, uint16_t code);

// Thrown by SOAbort when the host's abort routine returns.
struct CallAborted {};

}  // namespace mpp
