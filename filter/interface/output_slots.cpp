/*
 * Passes the filter's output calls on to the routines held in an instance's slots. Each SO
 * function names its slot and typed signature to CallSlot, which appends the instance's two user
 * words and makes the call. ResetOutputSlots puts one do-nothing routine in every slot, and
 * CallSlot knows it by its address and skips it. SOAbort alone never returns to its caller.
 */
#include "interface/output_slots.h"

#include "interface/instance.h"

namespace mpp {
namespace {

// Serves as a marker, compared by address and not called through CallSlot: its signature differs
// from those of the typed slots.
void SODummy() {}

// Fn must be the true signature of the routine in the slot, since the cast is unchecked. Result is
// deduced from a call that is never evaluated, with two zeros in place of the user words.
template <typename Fn, typename... Args>
auto CallSlot(MppProc &proc, int id, Args... args) {
    using Result = decltype(reinterpret_cast<Fn>(proc.output[id])(args..., 0, 0));
    const MppOutputRoutine routine = proc.output[id];
    // An unset slot yields a zero value, so SOSignalBreak then answers 0; Result() is valid for
    // void as well.
    if (routine == nullptr || routine == &SODummy) return Result();
    return reinterpret_cast<Fn>(routine)(args..., proc.user1, proc.user2);
}

}  // namespace

MppOutputRoutine DummyRoutine() { return &SODummy; }

void ResetOutputSlots(MppProc &proc) {
    for (MppOutputRoutine &slot : proc.output) slot = &SODummy;
}

void SOAppendChar(MppProc &proc, uint16_t character) {
    CallSlot<MppSOAppendCharFn>(proc, MPP_SO_APPEND_CHAR, character);
}
void SOEndCell(MppProc &proc) {
    CallSlot<MppSOEndCellFn>(proc, MPP_SO_END_CELL, uint16_t{13});
}
int16_t SOSignalBreak(MppProc &proc, uint16_t kind) {
    return CallSlot<MppSOSignalBreakFn>(proc, MPP_SO_SIGNAL_BREAK, kind, uint16_t{0});
}
void SOBeginValueCell(MppProc &proc, const void *value) {
    CallSlot<MppSOBeginValueCellFn>(proc, MPP_SO_BEGIN_VALUE_CELL, value);
}
void SOBeginFieldList(MppProc &proc) {
    CallSlot<MppSOBeginFieldListFn>(proc, MPP_SO_BEGIN_FIELD_LIST);
}
void SODefineField(MppProc &proc, const void *fieldRecord) {
    CallSlot<MppSODefineFieldFn>(proc, MPP_SO_DEFINE_FIELD, fieldRecord);
}
void SOEndFieldList(MppProc &proc) { CallSlot<MppSOEndFieldListFn>(proc, MPP_SO_END_FIELD_LIST); }
void SOStartSection(MppProc &proc) {
    CallSlot<MppSOStartSectionFn>(proc, MPP_SO_START_SECTION, uint16_t{2}, uint16_t{0},
                                  uint32_t{0});
}
void SOSetSectionName(MppProc &proc, const char *name) {
    CallSlot<MppSOSetSectionNameFn>(proc, MPP_SO_SET_SECTION_NAME, name);
}
void SOBeginProperty(MppProc &proc, uint32_t propertyId, const uint32_t *propertyIdAddress) {
    CallSlot<MppSOBeginPropertyFn>(proc, MPP_SO_BEGIN_PROPERTY, uint32_t{0xA0010004}, propertyId,
                                   propertyIdAddress);
}
void SOEndProperty(MppProc &proc) {
    CallSlot<MppSOEndPropertyFn>(proc, MPP_SO_END_PROPERTY, uint32_t{0xA0010004}, int32_t{-1});
}
void SOSetPropertyCharSet(MppProc &proc, uint32_t charSet) {
    CallSlot<MppSOSetPropertyCharSetFn>(proc, MPP_SO_SET_PROPERTY_CHARSET, charSet);
}
void SOPutStringById(MppProc &proc, uint32_t stringId) {
    CallSlot<MppSOPutStringByIdFn>(proc, MPP_SO_PUT_STRING_BY_ID, stringId);
}
void SOSetAttribute(MppProc &proc, uint32_t code, uint32_t a, uint32_t b, uint32_t c) {
    CallSlot<MppSOSetAttributeFn>(proc, MPP_SO_SET_ATTRIBUTE, code, a, b, c);
}
void SOBeginTextCell(MppProc &proc) {
    CallSlot<MppSOBeginTextCellFn>(proc, MPP_SO_BEGIN_TEXT_CELL);
}
void SOSetDocumentCharSet(MppProc &proc, uint32_t charSet) {
    CallSlot<MppSOSetDocumentCharSetFn>(proc, MPP_SO_SET_DOCUMENT_CHARSET, charSet, uint32_t{0},
                                        uint32_t{0});
}

// Throws even when the slot is unset. The exception travels up to Guarded in the entry point, so
// code in between must leave its state usable when a call ends here.
void SOAbort(MppProc &proc, uint16_t code) {
    CallSlot<MppSOAbortFn>(proc, MPP_SO_ABORT, code);
    throw CallAborted{};
}

}  // namespace mpp
