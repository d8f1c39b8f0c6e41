#include "output/recorder.h"

#include <cstring>

namespace mpphost {

void Recorder::Record(int slot, std::vector<uint64_t> args, std::string text) {
    calls_.push_back({slot, std::move(args), std::move(text)});
}

int16_t Recorder::SignalBreak(uint16_t kind, uint16_t zero) {
    Record(MPP_SO_SIGNAL_BREAK, {kind, zero});
    // Other kinds of break get 0 whatever breakAnswer says.
    return kind == MPP_BREAK_RECORD ? breakAnswer : 0;
}

void Recorder::BeginValueCell(const void *value) {
    // Keeps the address only, not the value behind it.
    Record(MPP_SO_BEGIN_VALUE_CELL, {reinterpret_cast<uintptr_t>(value)});
}

// Keeps the field record's size, word 10 and five type words, and its name.
void Recorder::DefineField(const void *fieldRecord) {
    // Reads 68 bytes. Words 2 to 11 are the name's 40 bytes, 8 to 47, so the numbers kept jump
    // from word 1 to 12.
    uint32_t words[17];
    std::memcpy(words, fieldRecord, sizeof words);
    const char *name = static_cast<const char *>(fieldRecord) + 8;
    Record(MPP_SO_DEFINE_FIELD, {words[0], words[1], words[12], words[13], words[14], words[15],
                                 words[16]},
           std::string(name, strnlen(name, 40)));
}

// Keeps the description's members, its perUnit as the bits of the double.
void Recorder::DescribeField(const MppFieldDescription *description) {
    if (description == nullptr) return Record(MPP_SO_DESCRIBE_FIELD, {});
    uint64_t perUnit = 0;
    std::memcpy(&perUnit, &description->perUnit, sizeof perUnit);
    Record(MPP_SO_DESCRIBE_FIELD, {description->size, description->quantity, description->valueForm,
                                   description->flags, description->reserved, perUnit});
}

// Keeps the form's members, its minutesPerUnit as the bits of the double.
void Recorder::ShownForm(const MppShownForm *form) {
    if (form == nullptr) return Record(MPP_SO_SHOWN_FORM, {});
    uint64_t minutes = 0;
    std::memcpy(&minutes, &form->minutesPerUnit, sizeof minutes);
    Record(MPP_SO_SHOWN_FORM, {form->size, form->minuteOfDay, form->durationFormat, minutes});
}

// Keeps the notice's numbers, and its stream as the call's text.
void Recorder::PassedOver(const MppPassedOver *notice) {
    if (notice == nullptr) return Record(MPP_SO_PASSED_OVER, {});
    Record(MPP_SO_PASSED_OVER, {notice->size, notice->entity, notice->reason, notice->position, notice->id},
           notice->stream != nullptr ? notice->stream : "");
}

void Recorder::SetSectionName(const char *name) {
    Record(MPP_SO_SET_SECTION_NAME, {}, name != nullptr ? name : "");
}

void Recorder::Abort(uint16_t code) {
    // Recorded before the throw, or the call would be lost.
    Record(MPP_SO_ABORT, {code});
    aborts.push_back(code);
    if (abortUnwinds) throw HostAbort();
}

void Recorder::BeginProperty(uint32_t kind, uint32_t id, const uint32_t *idAddress) {
    // A null address is recorded as 0, just like an id of 0.
    Record(MPP_SO_BEGIN_PROPERTY, {kind, id, idAddress != nullptr ? *idAddress : 0u});
}

}  // namespace mpphost
