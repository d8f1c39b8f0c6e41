#include "output/host_output.h"

namespace mpp {
namespace {

void SODummy() {}

template <typename Fn, typename... Args>
auto CallSlot(HostOutput &out, int id, Args... args) {
    using Result = decltype(reinterpret_cast<Fn>(out.routines[id])(args..., 0, 0));
    const MppOutputRoutine routine = out.routines[id];
    if (routine == nullptr || routine == &SODummy) return Result();
    return reinterpret_cast<Fn>(routine)(args..., out.user1, out.user2);
}

}  // namespace

MppOutputRoutine DummyRoutine() { return &SODummy; }

void ResetOutputSlots(HostOutput &out) {
    for (MppOutputRoutine &slot : out.routines) slot = &SODummy;
}

void SOAppendChar(HostOutput &out, uint16_t character) {
    CallSlot<MppSOAppendCharFn>(out, MPP_SO_APPEND_CHAR, character);
}
void SOEndCell(HostOutput &out) {
    CallSlot<MppSOEndCellFn>(out, MPP_SO_END_CELL, uint16_t{13});
}
int16_t SOSignalBreak(HostOutput &out, uint16_t kind) {
    return CallSlot<MppSOSignalBreakFn>(out, MPP_SO_SIGNAL_BREAK, kind, uint16_t{0});
}
void SOBeginValueCell(HostOutput &out, const void *value) {
    CallSlot<MppSOBeginValueCellFn>(out, MPP_SO_BEGIN_VALUE_CELL, value);
}
void SOBeginFieldList(HostOutput &out) {
    CallSlot<MppSOBeginFieldListFn>(out, MPP_SO_BEGIN_FIELD_LIST);
}
void SODefineField(HostOutput &out, const void *fieldRecord) {
    CallSlot<MppSODefineFieldFn>(out, MPP_SO_DEFINE_FIELD, fieldRecord);
}
void SOEndFieldList(HostOutput &out) { CallSlot<MppSOEndFieldListFn>(out, MPP_SO_END_FIELD_LIST); }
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
void SOBeginTextCell(HostOutput &out) {
    CallSlot<MppSOBeginTextCellFn>(out, MPP_SO_BEGIN_TEXT_CELL);
}
void SOSetDocumentCharSet(HostOutput &out, uint32_t charSet) {
    CallSlot<MppSOSetDocumentCharSetFn>(out, MPP_SO_SET_DOCUMENT_CHARSET, charSet, uint32_t{0},
                                        uint32_t{0});
}

void SOAbort(HostOutput &out, uint16_t code) {
    CallSlot<MppSOAbortFn>(out, MPP_SO_ABORT, code);
    throw CallAborted{};
}

}  // namespace mpp
