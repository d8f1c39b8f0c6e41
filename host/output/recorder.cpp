#include "output/recorder.h"

namespace mpphost {
namespace {

Recorder &Of(MppUserWord user) { return *reinterpret_cast<Recorder *>(user); }

void AppendChar(uint16_t c, MppUserWord u, MppUserWord) { Of(u).Record(MPP_SO_APPEND_CHAR, {c}); }
void EndCell(uint16_t code, MppUserWord u, MppUserWord) { Of(u).Record(MPP_SO_END_CELL, {code}); }
int16_t SignalBreak(uint16_t kind, uint16_t zero, MppUserWord u, MppUserWord) {
    Recorder &recorder = Of(u);
    recorder.Record(MPP_SO_SIGNAL_BREAK, {kind, zero});
    return kind == MPP_BREAK_RECORD ? recorder.breakAnswer : 0;
}
void BeginValueCell(const void *value, MppUserWord u, MppUserWord) {
    Of(u).Record(MPP_SO_BEGIN_VALUE_CELL, {reinterpret_cast<uintptr_t>(value)});
}
void BeginFieldList(MppUserWord u, MppUserWord) { Of(u).Record(MPP_SO_BEGIN_FIELD_LIST, {}); }
void DefineField(const void *field, MppUserWord u, MppUserWord) {
    Of(u).Record(MPP_SO_DEFINE_FIELD, {reinterpret_cast<uintptr_t>(field)});
}
void EndFieldList(MppUserWord u, MppUserWord) { Of(u).Record(MPP_SO_END_FIELD_LIST, {}); }
void StartSection(uint16_t kind, uint16_t a, uint32_t b, MppUserWord u, MppUserWord) {
    Of(u).Record(MPP_SO_START_SECTION, {kind, a, b});
}
void SetSectionName(const char *name, MppUserWord u, MppUserWord) {
    Of(u).Record(MPP_SO_SET_SECTION_NAME, {}, name != nullptr ? name : "");
}
void Abort(uint16_t code, MppUserWord u, MppUserWord) {
    Recorder &recorder = Of(u);
    recorder.Record(MPP_SO_ABORT, {code});
    recorder.aborts.push_back(code);
    if (recorder.abortUnwinds) throw HostAbort();
}
void BeginProperty(uint32_t kind, uint32_t id, const uint32_t *idAddress, MppUserWord u,
                   MppUserWord) {
    Of(u).Record(MPP_SO_BEGIN_PROPERTY, {kind, id, idAddress != nullptr ? *idAddress : 0u});
}
void EndProperty(uint32_t kind, int32_t minusOne, MppUserWord u, MppUserWord) {
    Of(u).Record(MPP_SO_END_PROPERTY, {kind, static_cast<uint32_t>(minusOne)});
}
void SetPropertyCharSet(uint32_t charSet, MppUserWord u, MppUserWord) {
    Of(u).Record(MPP_SO_SET_PROPERTY_CHARSET, {charSet});
}
void PutStringById(uint32_t id, MppUserWord u, MppUserWord) {
    Of(u).Record(MPP_SO_PUT_STRING_BY_ID, {id});
}
void SetAttribute(uint32_t code, uint32_t a, uint32_t b, uint32_t c, MppUserWord u,
                  MppUserWord) {
    Of(u).Record(MPP_SO_SET_ATTRIBUTE, {code, a, b, c});
}
void BeginTextCell(MppUserWord u, MppUserWord) { Of(u).Record(MPP_SO_BEGIN_TEXT_CELL, {}); }
void SetDocumentCharSet(uint32_t charSet, uint32_t a, uint32_t b, MppUserWord u, MppUserWord) {
    Of(u).Record(MPP_SO_SET_DOCUMENT_CHARSET, {charSet, a, b});
}

}  // namespace

void Recorder::Record(int slot, std::vector<uint64_t> args, std::string text) {
    calls_.push_back({slot, std::move(args), std::move(text)});
}

void Recorder::Install(OutputTable &table) {
    table.Set(MPP_SO_APPEND_CHAR, &AppendChar);
    table.Set(MPP_SO_END_CELL, &EndCell);
    table.Set(MPP_SO_SIGNAL_BREAK, &SignalBreak);
    table.Set(MPP_SO_BEGIN_VALUE_CELL, &BeginValueCell);
    table.Set(MPP_SO_BEGIN_FIELD_LIST, &BeginFieldList);
    table.Set(MPP_SO_DEFINE_FIELD, &DefineField);
    table.Set(MPP_SO_END_FIELD_LIST, &EndFieldList);
    table.Set(MPP_SO_START_SECTION, &StartSection);
    table.Set(MPP_SO_SET_SECTION_NAME, &SetSectionName);
    table.Set(MPP_SO_ABORT, &Abort);
    table.Set(MPP_SO_BEGIN_PROPERTY, &BeginProperty);
    table.Set(MPP_SO_END_PROPERTY, &EndProperty);
    table.Set(MPP_SO_SET_PROPERTY_CHARSET, &SetPropertyCharSet);
    table.Set(MPP_SO_PUT_STRING_BY_ID, &PutStringById);
    table.Set(MPP_SO_SET_ATTRIBUTE, &SetAttribute);
    table.Set(MPP_SO_BEGIN_TEXT_CELL, &BeginTextCell);
    table.Set(MPP_SO_SET_DOCUMENT_CHARSET, &SetDocumentCharSet);
}

}  // namespace mpphost
