/*
 * Turns each call the filter makes on its host into a line of text and feeds the lines to a
 * running SHA-256. The routines format their arguments and pass the result to Line, which counts
 * it, digests it and, when asked, writes it out. A value cell arrives as a bare pointer without a
 * length, so the trace also follows the section and the cell number: StartSection and
 * SetSectionName choose the field table, EndCell and a record break move the index. The calls must
 * therefore come in document order for value cells to be read at their right size.
 */
#include "call_trace.h"

#include <glib.h>

#include <cstdio>
#include <cstring>

#include "assignments/assignment_fields.h"
#include "output/field_declarations.h"
#include "resources/resource_fields.h"
#include "tasks/task_fields.h"
#include "strings/string_table.h"

namespace mpptest {
namespace {

// Writes bytes in memory order, so native values depend on the machine: a 32-bit 4800 gives
// "c0120000" on a little-endian one. The caller must make sure that `size` bytes can be read.
std::string Hex(const void *address, std::size_t size) {
    const auto *bytes = static_cast<const uint8_t *>(address);
    std::string text;
    // Two digits and the terminator that snprintf adds.
    char pair[3];
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

// The form of field `field`'s values as the filter's field table states
// it; MPP_VALUE_U32 for a field of no table, or of text cells only.
template <class Rows>
uint16_t FormIn(const Rows &rows, uint16_t field, uint16_t fileType) {
    // The field number is the row's index. A record with more cells than the table has rows falls
    // back here and does not read beyond it.
    if (field >= rows.size()) return uint16_t{MPP_VALUE_U32};
    const uint16_t form = mpp::DescribeField(rows[field].declaration, fileType).valueForm;
    return form == MPP_VALUE_NONE ? uint16_t{MPP_VALUE_U32} : form;
}

uint16_t FormOf(mpphost::SectionKind section, uint16_t field, uint16_t fileType) {
    switch (section) {
        case mpphost::SectionKind::Tasks: return FormIn(mpp::kTaskFields, field, fileType);
        case mpphost::SectionKind::Resources: return FormIn(mpp::kResourceFields, field, fileType);
        case mpphost::SectionKind::Assignments: return FormIn(mpp::kAssignmentFields, field, fileType);
        default: return MPP_VALUE_U32;
    }
}

const char *NameOf(uint16_t form) {
    switch (form) {
        case MPP_VALUE_U32: return "u32";
        case MPP_VALUE_S32: return "s32";
        case MPP_VALUE_S64: return "s64";
        case MPP_VALUE_LE_DOUBLE: return "stored-double";
        case MPP_VALUE_DOUBLE: return "native-double";
        case MPP_VALUE_FLOAT: return "float";
        case MPP_VALUE_DAY: return "day";
    }
    return "?";
}

// Must agree with the storage behind each form. An 8-byte form missing from this list would have
// only its first half written, and a change in the rest would go unseen.
std::size_t SizeOf(uint16_t form) {
    switch (form) {
        case MPP_VALUE_S64:
        case MPP_VALUE_LE_DOUBLE:
        case MPP_VALUE_DOUBLE: return 8;
        default: return 4;
    }
}

// Knows a section by its name in the string table, where the four names have consecutive IDs.
// kKinds must keep their order: 79757 is Project, 79758 Tasks, 79760 Assignments.
mpphost::SectionKind KindOfName(const std::string &name) {
    constexpr uint32_t kFirstSectionName = 79757;
    constexpr mpphost::SectionKind kKinds[] = {
        mpphost::SectionKind::Project, mpphost::SectionKind::Tasks,
        mpphost::SectionKind::Resources, mpphost::SectionKind::Assignments};
    for (uint32_t i = 0; i < 4; ++i)
        if (mpphost::LookupString(kFirstSectionName + i) == name) return kKinds[i];
    return mpphost::SectionKind::Other;
}

// Each number brings its own leading space, so results can be joined without separators. Signed
// values have to be cast first, as the braces refuse the narrowing; a -1 cast to uint32_t prints
// as 4294967295.
std::string Numbers(std::initializer_list<uint64_t> values) {
    std::string text;
    for (uint64_t v : values) {
        text += ' ';
        text += std::to_string(v);
    }
    return text;
}

}  // namespace

// The stream is borrowed and must outlive the trace; the checksum is owned and freed by the
// destructor.
CallTrace::CallTrace(uint16_t fileType, std::ostream *lines)
    : fileType_(fileType), lines_(lines), checksum_(g_checksum_new(G_CHECKSUM_SHA256)) {}

CallTrace::~CallTrace() { g_checksum_free(checksum_); }

std::string CallTrace::Digest() const {
    // Asking GLib for the digest closes a checksum to further updates, so a copy is finished and
    // the running one stays open. The text belongs to that copy and is taken into a std::string
    // before the copy is freed.
    GChecksum *copy = g_checksum_copy(checksum_);
    std::string digest = g_checksum_get_string(copy);
    g_checksum_free(copy);
    return digest;
}

void CallTrace::Line(const std::string &line) {
    ++calls_;
    g_checksum_update(checksum_, reinterpret_cast<const guchar *>(line.data()),
                      static_cast<gssize>(line.size()));
    // The line end is digested too, so "ab" then "c" differs from "a" then "bc", and the digest
    // equals that of the text written to lines_.
    g_checksum_update(checksum_, reinterpret_cast<const guchar *>("\n"), 1);
    if (lines_ != nullptr) *lines_ << line << '\n';
}

void CallTrace::AppendChar(uint16_t c) { Line("char" + Numbers({c})); }
void CallTrace::EndCell(uint16_t code) {
    ++cell_;
    Line("end-cell" + Numbers({code}));
}
int16_t CallTrace::SignalBreak(uint16_t kind, uint16_t zero) {
    // The next record starts again at field 0; other breaks leave the count alone.
    if (kind == MPP_BREAK_RECORD) cell_ = 0;
    Line("break" + Numbers({kind, zero}));
    return 0;
}
void CallTrace::BeginValueCell(const void *value) {
    // EndCell has not been called for this cell yet, so cell_ is its own field number: after two
    // ended cells it is 2, the third field. A null value is written as "null" and never read.
    const uint16_t form = FormOf(section_, cell_, fileType_);
    Line(std::string("value-cell ") + NameOf(form) + " " +
         (value != nullptr ? Hex(value, SizeOf(form)) : "null"));
}
void CallTrace::BeginFieldList() { Line("field-list"); }
void CallTrace::DefineField(const void *fieldRecord) {
    Line("field " + Hex(fieldRecord, 68));
}
void CallTrace::DescribeField(const MppFieldDescription *d) {
    char perUnit[32];
    // 17 significant digits tell any two doubles apart, and the longest such text fits the buffer
    // easily.
    std::snprintf(perUnit, sizeof perUnit, "%.17g", d->perUnit);
    Line("describe" + Numbers({d->size, d->quantity, d->valueForm, d->flags, d->reserved}) + " " +
         perUnit);
}
void CallTrace::ShownForm(const MppShownForm *form) {
    char perUnit[32];
    std::snprintf(perUnit, sizeof perUnit, "%.17g", form->minutesPerUnit);
    Line("shown" + Numbers({form->size, form->minuteOfDay, form->durationFormat}) + " " + perUnit);
}
namespace {
std::string MomentNumbers(const MppMoment &m) { return Numbers({uint32_t(m.julianDay), m.minuteOfDay}); }
std::string DayNumbers(const MppCalendarDay &day) {
    std::string text = Numbers({day.kind, day.spanCount});
    // The count is written as it was sent, but reading stops at the slots the array has.
    for (int i = 0; i < day.spanCount && i < MPP_CALENDAR_SPANS; ++i)
        text += Numbers({day.spans[i].from, day.spans[i].to});
    return text;
}
}  // namespace

void CallTrace::ReceiveProjectSettings(const MppProjectSettings *s) {
    // A record smaller than this build's structure may lack members read below, so only a marker
    // line is written.
    if (s == nullptr || s->size < sizeof *s) return Line("settings short");
    Line("settings" +
         Numbers({s->size, s->minutesPerDay, s->minutesPerWeek, s->daysPerMonth,
                  s->defaultStartMinute, s->defaultFinishMinute, s->durationFormat, s->workFormat,
                  uint32_t(s->scheduleFromStart), uint32_t(s->currencyDigits)}) +
         " [" + std::string(s->currencySymbol, strnlen(s->currencySymbol, sizeof s->currencySymbol)) +
         "]" + MomentNumbers(s->start) + MomentNumbers(s->finish) + MomentNumbers(s->creation) +
         MomentNumbers(s->lastSaved) + Numbers({s->calendarUniqueId}));
}
void CallTrace::ReceiveCalendar(const MppCalendar *c) {
    if (c == nullptr || c->size < sizeof *c) return Line("calendar short");
    std::string text = "calendar" + Numbers({c->size, c->uniqueId, c->baseUniqueId, c->resourceUniqueId}) +
                       " [" + (c->name != nullptr ? c->name : "") + "]";
    for (const MppCalendarDay &day : c->week) text += DayNumbers(day);
    text += Numbers({c->exceptionCount});
    // The full count is already in the line; the limit of 10000 only bounds how many exceptions
    // are read.
    for (uint32_t i = 0; c->exceptions != nullptr && i < c->exceptionCount && i < 10000; ++i)
        text += Numbers({uint32_t(c->exceptions[i].fromJulianDay), uint32_t(c->exceptions[i].toJulianDay)}) +
                DayNumbers(c->exceptions[i].day);
    Line(text);
}

void CallTrace::EndFieldList() { Line("end-field-list"); }
void CallTrace::StartSection(uint16_t kind, uint16_t a, uint32_t b) {
    // Until the name arrives the section is unknown, and a value cell would be taken as a 4-byte
    // u32.
    section_ = mpphost::SectionKind::Other;
    cell_ = 0;
    Line("section" + Numbers({kind, a, b}));
}
void CallTrace::SetSectionName(const char *name) {
    const std::string text = name != nullptr ? name : "";
    section_ = KindOfName(text);
    Line("section-name " + text);
}
void CallTrace::Abort(uint16_t code) { Line("abort" + Numbers({code})); }
void CallTrace::BeginProperty(uint32_t kind, uint32_t id, const uint32_t *idAddress) {
    // Writes the ID behind the pointer, not the pointer, since addresses change from run to run
    // and would spoil the digest.
    Line("property" + Numbers({kind, id, idAddress != nullptr ? *idAddress : 0xFFFFFFFFu}));
}
void CallTrace::EndProperty(uint32_t kind, int32_t minusOne) {
    Line("end-property" + Numbers({kind, static_cast<uint32_t>(minusOne)}));
}
void CallTrace::SetPropertyCharSet(uint32_t charSet) { Line("property-charset" + Numbers({charSet})); }
void CallTrace::PutStringById(uint32_t id) { Line("string" + Numbers({id})); }
void CallTrace::SetAttribute(uint32_t code, uint32_t a, uint32_t b, uint32_t c) {
    Line("attribute" + Numbers({code, a, b, c}));
}
void CallTrace::BeginTextCell() { Line("text-cell"); }
void CallTrace::SetDocumentCharSet(uint32_t charSet, uint32_t a, uint32_t b) {
    Line("document-charset" + Numbers({charSet, a, b}));
}

}  // namespace mpptest
