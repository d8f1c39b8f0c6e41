#include "output/field_declarations.h"

#include <cstring>
#include <iterator>

namespace mpp {
namespace {

constexpr std::size_t kNameBufferSize = 256;
constexpr std::size_t kNameLimit = sizeof(FieldRecord::name) - 1;  // 39 characters

FieldRecord NewFieldRecord() {
    FieldRecord record;
    // Zeroes the name's tail and the type words, which DeclareNamedFields relies on because it
    // sets no words.
    std::memset(&record, 0, sizeof record);
    record.size = sizeof record;
    record.ten = 10;
    return record;
}

// Copies at most 39 characters of `name` into the record.
void SetName(FieldRecord &record, const char *name) {
    const std::size_t length = strnlen(name, kNameLimit);
    std::memcpy(record.name, name, length);
    record.name[length] = '\0';
}

// Each declaration kind: its type words W1..W5 (the Project 2000 column
// differs from the Project 98 one only for kinds 2 (W1) and 6 (W3)), the
// quantity its cells hold, and how many of a value cell's numbers make one
// unit of it in each version. Work is kept in thousandths of a minute,
// slack (kind 9) in tenths of a minute, costs in hundredths; Project 98
// files keep percentages in hundredths, Project 2000 files in whole
// percents but for units (kind 12). A duration's words name its unit.
struct KindEntry {
    uint32_t words98[5];
    uint32_t words2000[5];
    uint16_t quantity;
    double perUnit98;
    double perUnit2000;
    uint32_t flags;
};
constexpr double kThousandthsPerHour = 60000, kTenthsPerHour = 600, kHundredths = 100;
constexpr KindEntry kKinds[13] = {
    {{4, 1, 24, 2, 1}, {4, 1, 24, 2, 1}, MPP_QUANTITY_COST, kHundredths, kHundredths, 0},
    {{14, 6, 10567936, 1673, 1}, {14, 6, 10567936, 1673, 1}, MPP_QUANTITY_DATE, 0, 0, 0},
    {{14, 0, 184, 2, 1}, {4, 0, 184, 2, 1}, MPP_QUANTITY_WORK, kThousandthsPerHour,
     kThousandthsPerHour, 0},
    {{4, 0, 0, 0, 1}, {4, 0, 0, 0, 1}, MPP_QUANTITY_NUMBER, 1, 1, 0},
    {{13, 0, 0, 0, 1}, {13, 0, 0, 0, 1}, MPP_QUANTITY_INTEGER, 1, 1, 0},
    {{0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, MPP_QUANTITY_TEXT, 1, 1, 0},
    {{14, 2, 168, 0, 1}, {14, 2, 24, 0, 1}, MPP_QUANTITY_PERCENT, kHundredths, 1, 0},
    {{4, 1, 8, 2, 1}, {4, 1, 8, 2, 1}, MPP_QUANTITY_RATE, 1, 1, 0},
    {{3, 0, 8, 2, 1}, {3, 0, 8, 2, 1}, MPP_QUANTITY_DURATION, 0, 0, MPP_FIELD_UNIT_IN_TEXT},
    {{14, 0, 200, 0, 1}, {14, 0, 200, 0, 1}, MPP_QUANTITY_DURATION, kTenthsPerHour,
     kTenthsPerHour, 0},
    {{0, 1, 24, 2, 1}, {0, 1, 24, 2, 1}, MPP_QUANTITY_COST, kHundredths, kHundredths, 0},
    {{13, 0, 184, 0, 1}, {13, 0, 184, 0, 1}, MPP_QUANTITY_WORK, kThousandthsPerHour,
     kThousandthsPerHour, 0},
    {{4, 2, 168, 2, 1}, {4, 2, 168, 2, 1}, MPP_QUANTITY_PERCENT, kHundredths, kHundredths, 0},
};
constexpr uint8_t kTextKind = 5;

const KindEntry &KindOf(uint8_t kind) { return kKinds[kind < std::size(kKinds) ? kind : kTextKind]; }

int ValueFormCode(ValueForm form, bool project2000) {
    switch (form) {
        case ValueForm::Text: return MPP_VALUE_NONE;
        case ValueForm::Unsigned32: return MPP_VALUE_U32;
        case ValueForm::Signed32: return MPP_VALUE_S32;
        case ValueForm::Amount: return project2000 ? MPP_VALUE_LE_DOUBLE : MPP_VALUE_S64;
        case ValueForm::StoredDouble: return MPP_VALUE_LE_DOUBLE;
        case ValueForm::NativeDouble: return MPP_VALUE_DOUBLE;
        case ValueForm::Float32: return MPP_VALUE_FLOAT;
        case ValueForm::DayNumber:
        case ValueForm::DayAndTime: return MPP_VALUE_DAY;
    }
    return MPP_VALUE_NONE;
}

}  // namespace

void KindWords(uint8_t kind, uint16_t fileType, uint32_t (&words)[5]) {
    const KindEntry &entry = KindOf(kind);
    const uint32_t(&source)[5] =
        fileType == MPP_FILE_TYPE_PROJECT2000 ? entry.words2000 : entry.words98;
    for (int i = 0; i < 5; ++i) words[i] = source[i];
}

MppFieldDescription DescribeField(const FieldDeclaration &field, uint16_t fileType) {
    const bool project2000 = fileType == MPP_FILE_TYPE_PROJECT2000;
    const KindEntry &kind = KindOf(DeclaredKind(field, fileType));
    MppFieldDescription description{};
    description.size = sizeof description;
    description.quantity = kind.quantity;
    description.valueForm = static_cast<uint16_t>(ValueFormCode(field.form, project2000));
    description.flags = kind.flags | static_cast<uint32_t>(field.marks & kDescribedMarks);
    // A field of text cells only has no scale.
    description.perUnit = project2000 ? kind.perUnit2000 : kind.perUnit98;
    if (description.valueForm == MPP_VALUE_NONE) description.perUnit = 0;
    if (field.form == ValueForm::DayAndTime) description.flags |= MPP_FIELD_TIME_OF_DAY;
    if (!project2000 && (field.marks & kWholePercent98) != 0) description.perUnit = 1;
    return description;
}

void DeclareField(HostOutput &out, const FieldDeclaration &field, uint16_t fileType) {
    FieldRecord record = NewFieldRecord();
    char name[kNameBufferSize] = {};
    UTGetString(field.stringId, name, sizeof name, 0);
    name[sizeof name - 1] = '\0';
    SetName(record, name);
    KindWords(DeclaredKind(field, fileType), fileType, record.words);
    SODefineField(out, &record);
    if (HostSupplies(out, MPP_SO_DESCRIBE_FIELD)) {
        const MppFieldDescription description = DescribeField(field, fileType);
        SODescribeField(out, &description);
    }
}

void DeclareFields(HostOutput &out, std::span<const FieldDeclaration> fields, uint16_t fileType) {
    SOBeginFieldList(out);
    // The host receives the fields in the order of the span.
    for (const FieldDeclaration &field : fields) DeclareField(out, field, fileType);
    SOEndFieldList(out);
}

void DeclareNamedFields(HostOutput &out, std::span<const char *const> names) {
    SOBeginFieldList(out);
    // Each entry must point to a terminated string, since strnlen reads through it without a null
    // test.
    for (const char *name : names) {
        FieldRecord record = NewFieldRecord();
        SetName(record, name);
        SODefineField(out, &record);
    }
    SOEndFieldList(out);
}

}  // namespace mpp
