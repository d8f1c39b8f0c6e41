/*
 * Declares field lists from tables whose rows carry a string id and a kind for each file version.
 * DeclareFields brackets the list and DeclareField builds each record, with DeclaredKind choosing
 * the kind by file type and KindWords supplying its type words. DeclareNamedFields takes ready
 * texts instead and leaves the type words zero.
 */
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

// Type words W1..W5 of each kind; the Project 2000 column differs from the
// Project 98 one only for kinds 2 (W1) and 6 (W3).
struct KindWordsEntry {
    uint32_t words98[5];
    uint32_t words2000[5];
};
// The row position is the kind, so rows must not be reordered. Kind 2, for example, has W1 = 14
// for Project 98 and 4 for Project 2000.
constexpr KindWordsEntry kKindWords[13] = {
    {{4, 1, 24, 2, 1}, {4, 1, 24, 2, 1}},
    {{14, 6, 10567936, 1673, 1}, {14, 6, 10567936, 1673, 1}},
    {{14, 0, 184, 2, 1}, {4, 0, 184, 2, 1}},
    {{4, 0, 0, 0, 1}, {4, 0, 0, 0, 1}},
    {{13, 0, 0, 0, 1}, {13, 0, 0, 0, 1}},
    {{0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}},
    {{14, 2, 168, 0, 1}, {14, 2, 24, 0, 1}},
    {{4, 1, 8, 2, 1}, {4, 1, 8, 2, 1}},
    {{3, 0, 8, 2, 1}, {3, 0, 8, 2, 1}},
    {{14, 0, 200, 0, 1}, {14, 0, 200, 0, 1}},
    {{0, 1, 24, 2, 1}, {0, 1, 24, 2, 1}},
    {{13, 0, 184, 0, 1}, {13, 0, 184, 0, 1}},
    {{4, 2, 168, 2, 1}, {4, 2, 168, 2, 1}},
};
constexpr uint8_t kTextKind = 5;

}  // namespace

void KindWords(uint8_t kind, uint16_t fileType, uint32_t (&words)[5]) {
    // A kind above 12 would index past the table, so it takes the row of kind 5, whose words are
    // 0, 0, 0, 0, 1.
    const KindWordsEntry &entry = kKindWords[kind < std::size(kKindWords) ? kind : kTextKind];
    const uint32_t(&source)[5] =
        fileType == MPP_FILE_TYPE_PROJECT2000 ? entry.words2000 : entry.words98;
    for (int i = 0; i < 5; ++i) words[i] = source[i];
}

void DeclareField(HostOutput &out, const FieldDeclaration &field, uint16_t fileType) {
    FieldRecord record = NewFieldRecord();
    char name[kNameBufferSize] = {};
    UTGetString(field.stringId, name, sizeof name, 0);
    name[sizeof name - 1] = '\0';
    // The text is fetched into a larger buffer first and only here cut to the record's limit.
    SetName(record, name);
    KindWords(DeclaredKind(field, fileType), fileType, record.words);
    SODefineField(out, &record);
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
