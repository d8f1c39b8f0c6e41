// Declaring a section's fields to the host: each field's name (through its
// string id), the type words of its declaration kind and, for a host that
// asks for them, the field's description (what its cells hold, in what
// form and scale, and the field's role). The entities' field tables hold
// one declaration per field, and everything a field means is stated there
// or follows from its kind.
#pragma once

#include <cstdint>
#include <span>

#include "output/host_output.h"

namespace mpp {

// The record passed to SODefineField, as the public header states it.
using FieldRecord = MppFieldRecord;
static_assert(sizeof(FieldRecord) == 68, "a field record is 68 bytes");

// How a value cell's value is held, which is what the host reads at the
// address it is handed.
enum class ValueForm : uint8_t {
    Text,          // the field's cells are all text cells
    Unsigned32,    // a 32-bit integer
    Signed32,      // a difference: a 32-bit two's complement integer
    Amount,        // a value area: a 64-bit amount (Project 98) or a stored double (Project 2000)
    StoredDouble,  // eight bytes of a little-endian double, as stored
    NativeDouble,  // a double in native order (rates)
    Float32,       // a single-precision float made by the duration formatting
    DayNumber,     // a day number widened to 32 bits
    DayAndTime,    // a day number widened to 32 bits, and a time of day in its shown form
};

// What a declaration states beyond its kind: the description flags of the
// field's role, and the one scale its kind does not decide.
enum FieldMark : uint8_t {
    kNaMeansEmpty = MPP_FIELD_NA_MEANS_EMPTY,  // its cells read "NA" where there is no value
    kTaskName = MPP_FIELD_TASK_NAME,
    kOutlineLevel = MPP_FIELD_OUTLINE_LEVEL,
    kOutlineNumber = MPP_FIELD_OUTLINE_NUMBER,
    kYesNo = MPP_FIELD_YES_NO,
    // A percentage that Project 98 files keep in whole percents, where
    // their other percentages (kind 6) are hundredths.
    kWholePercent98 = 0x80,
};
inline constexpr uint8_t kDescribedMarks =
    kNaMeansEmpty | kTaskName | kOutlineLevel | kOutlineNumber | kYesNo;

struct FieldDeclaration {
    uint32_t stringId;
    uint8_t kind98;    // declaration kind 0..12 in Project 98 files
    uint8_t kind2000;  // and in Project 2000 files
    ValueForm form;
    uint8_t marks = 0;  // FieldMark bits
};

// A table row with `marks` added to its declaration.
template <class Row>
constexpr Row Marked(Row row, uint8_t marks) {
    row.declaration.marks = static_cast<uint8_t>(row.declaration.marks | marks);
    return row;
}

inline uint8_t DeclaredKind(const FieldDeclaration &field, uint16_t fileType) {
    return fileType == MPP_FILE_TYPE_PROJECT2000 ? field.kind2000 : field.kind98;
}

// The five type words of a kind.
void KindWords(uint8_t kind, uint16_t fileType, uint32_t (&words)[5]);

// What a field's cells hold in a file of the version: the quantity and
// scale of its kind, its value form with an amount resolved for the
// version, and its role flags.
MppFieldDescription DescribeField(const FieldDeclaration &field, uint16_t fileType);

// One SODefineField: the name cut to 39 characters, the kind's words; then
// the field's description, when the host supplied MPP_SO_DESCRIBE_FIELD.
void DeclareField(HostOutput &out, const FieldDeclaration &field, uint16_t fileType);

// A whole field list of declarations, or of rows that hold one.
void DeclareFields(HostOutput &out, std::span<const FieldDeclaration> fields, uint16_t fileType);
template <class Row>
void DeclareFieldRows(HostOutput &out, std::span<const Row> rows, uint16_t fileType) {
    SOBeginFieldList(out);
    for (const Row &row : rows) DeclareField(out, row.declaration, fileType);
    SOEndFieldList(out);
}

// The project section's fields, named by the heading texts (no string id,
// no type words).
void DeclareNamedFields(HostOutput &out, std::span<const char *const> names);

}  // namespace mpp
