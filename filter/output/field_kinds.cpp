// Which declaration kind each field of the three entity sections has, and
// the type words of each kind. Kept as data: runs of field indices.
#include <iterator>

#include "output/field_catalogue.h"

namespace mpp {
namespace {

// A run of consecutive field indices that share one kind. Both bounds are inclusive, so a single
// field has first equal to last.
struct KindRun {
    uint16_t first;
    uint16_t last;
    uint8_t kind;
};

// Field 7 is listed with its Project 98 kind; FieldKind answers for that index itself, because the
// kind differs in Project 2000 files.
constexpr KindRun kTaskKinds[] = {
    {0, 0, 5},     {1, 1, 8},     {2, 3, 1},     {4, 4, 4},     {5, 5, 2},
    {6, 6, 0},     {7, 7, 5},     {8, 9, 6},     {10, 11, 4},   {12, 13, 1},
    {14, 14, 8},   {15, 16, 1},   {17, 21, 8},   {22, 25, 1},   {26, 27, 9},
    {28, 28, 8},   {29, 35, 2},   {36, 36, 11},  {37, 43, 0},   {44, 44, 5},
    {45, 45, 10},  {46, 54, 5},   {55, 55, 1},   {56, 56, 5},   {57, 57, 1},
    {58, 65, 5},   {66, 67, 4},   {68, 69, 5},   {70, 71, 1},   {72, 78, 5},
    {79, 88, 0},   {89, 98, 1},   {99, 108, 8},  {109, 118, 1}, {119, 138, 5},
    {139, 158, 3}, {159, 168, 1}, {169, 198, 5},
};

// None of these kinds depends on the file version, so FieldKind uses this table directly.
constexpr KindRun kResourceKinds[] = {
    {0, 2, 5},     {3, 3, 12},    {4, 5, 7},     {6, 6, 0},     {7, 9, 5},
    {10, 11, 4},   {12, 12, 5},   {13, 13, 2},   {14, 14, 0},   {15, 15, 6},
    {16, 21, 0},   {22, 22, 10},  {23, 23, 5},   {24, 29, 2},   {30, 30, 11},
    {31, 31, 2},   {32, 35, 1},   {36, 47, 5},   {48, 48, 4},   {49, 50, 5},
    {51, 60, 0},   {61, 70, 1},   {71, 80, 8},   {81, 90, 1},   {91, 110, 5},
    {111, 130, 3}, {131, 140, 1}, {141, 170, 5},
};

// Indices 40 and 44 carry the Project 98 kind 6 here. FieldKind handles both before the lookup, so
// editing these two rows alone does not change its result.
constexpr KindRun kAssignmentKinds[] = {
    {0, 0, 4},     {1, 2, 5},     {3, 3, 4},     {4, 5, 5},     {6, 7, 1},
    {8, 8, 0},     {9, 9, 2},     {10, 10, 6},   {11, 11, 5},   {12, 13, 1},
    {14, 14, 8},   {15, 16, 1},   {17, 17, 8},   {18, 24, 2},   {25, 25, 11},
    {26, 31, 0},   {32, 32, 10},  {33, 38, 5},   {39, 39, 8},   {40, 40, 6},
    {41, 41, 5},   {42, 42, 8},   {43, 43, 5},   {44, 44, 6},   {45, 45, 5},
    {46, 55, 0},   {56, 65, 1},   {66, 75, 8},   {76, 85, 1},   {86, 105, 5},
    {106, 125, 3}, {126, 135, 1}, {136, 165, 5},
};

// Checks that the runs start at 0, follow one another without gap or overlap, use kinds 0 to 12
// and end at count - 1. After {2, 3, 1}, for instance, next is 4, so a run starting at 5 fails.
template <std::size_t N>
constexpr bool Covers(const KindRun (&runs)[N], uint16_t count) {
    uint16_t next = 0;
    for (const KindRun &run : runs) {
        if (run.first != next || run.last < run.first || run.kind > 12) return false;
        next = static_cast<uint16_t>(run.last + 1);
    }
    return next == count;
}
// Tie the tables to the declared counts at compile time: raising a count without extending its
// runs, or the reverse, stops the build.
static_assert(Covers(kTaskKinds, kTaskFieldCount));
static_assert(Covers(kResourceKinds, kResourceFieldCount));
static_assert(Covers(kAssignmentKinds, kAssignmentFieldCount));

// Finds the run that holds the index: task field 30 lies in {29, 35, 2} and gives kind 2. Within
// the declared count a run is always found, thanks to the checks above; an index beyond it gets
// kind 5.
template <std::size_t N>
uint8_t Lookup(const KindRun (&runs)[N], uint16_t index) {
    for (const KindRun &run : runs)
        if (index >= run.first && index <= run.last) return run.kind;
    return 5;
}

// Type words W1..W5 of each kind; the Project 2000 column differs from the
// Project 98 one only for kinds 2 (W1) and 6 (W3).
struct KindWordsEntry {
    uint32_t words98[5];
    uint32_t words2000[5];
};
// Indexed by kind, so the order of the rows matters. Kind 6 shows the version difference in W3:
// 168 for Project 98, 24 for Project 2000.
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

}  // namespace

uint16_t FieldCount(EntitySection section) {
    switch (section) {
        case EntitySection::Tasks: return kTaskFieldCount;
        case EntitySection::Resources: return kResourceFieldCount;
        case EntitySection::Assignments: return kAssignmentFieldCount;
    }
    // Reached only by a value outside the enumeration, which then has no fields.
    return 0;
}

uint8_t FieldKind(EntitySection section, uint16_t index, uint16_t fileType) {
    const bool is2000 = fileType == MPP_FILE_TYPE_PROJECT2000;
    switch (section) {
        case EntitySection::Tasks:
            // Returns for both versions, so the table is not consulted for this index.
            if (index == 7) return is2000 ? 4 : 5;
            return Lookup(kTaskKinds, index);
        case EntitySection::Resources: return Lookup(kResourceKinds, index);
        case EntitySection::Assignments:
            // Only the Project 2000 kind, 12, differs from the table's value for these two fields.
            if (index == 40 || index == 44) return is2000 ? 12 : 6;
            return Lookup(kAssignmentKinds, index);
    }
    return 5;
}

void KindWords(uint8_t kind, uint16_t fileType, uint32_t (&words)[5]) {
    // Kinds from 13 up fall back to row 5, which keeps the index inside the table.
    const KindWordsEntry &entry = kKindWords[kind < std::size(kKindWords) ? kind : 5];
    // Any file type other than Project 2000 gets the Project 98 words.
    const uint32_t(&source)[5] =
        fileType == MPP_FILE_TYPE_PROJECT2000 ? entry.words2000 : entry.words98;
    for (int i = 0; i < 5; ++i) words[i] = source[i];
}

}  // namespace mpp
