#include "document/legacy_descriptions.h"

#include <algorithm>
#include <iterator>

namespace mpphost {
namespace {

// The type words of each declaration kind and what its cells hold; kinds 2
// and 6 have one form per file version. Kind 0 holds the costs, 10 their
// differences, 9 slack and 11 the differences of work.
struct KindWords {
    int kind;
    uint32_t words[5];
    uint16_t quantity;
};
constexpr KindWords kKinds[] = {
    {0, {4, 1, 24, 2, 1}, MPP_QUANTITY_COST},
    {1, {14, 6, 10567936, 1673, 1}, MPP_QUANTITY_DATE},
    {2, {14, 0, 184, 2, 1}, MPP_QUANTITY_WORK},
    {2, {4, 0, 184, 2, 1}, MPP_QUANTITY_WORK},
    {3, {4, 0, 0, 0, 1}, MPP_QUANTITY_NUMBER},
    {4, {13, 0, 0, 0, 1}, MPP_QUANTITY_INTEGER},
    {5, {0, 0, 0, 0, 1}, MPP_QUANTITY_TEXT},
    {6, {14, 2, 168, 0, 1}, MPP_QUANTITY_PERCENT},
    {6, {14, 2, 24, 0, 1}, MPP_QUANTITY_PERCENT},
    {7, {4, 1, 8, 2, 1}, MPP_QUANTITY_RATE},
    {8, {3, 0, 8, 2, 1}, MPP_QUANTITY_DURATION},
    {9, {14, 0, 200, 0, 1}, MPP_QUANTITY_DURATION},
    {10, {0, 1, 24, 2, 1}, MPP_QUANTITY_COST},
    {11, {13, 0, 184, 0, 1}, MPP_QUANTITY_WORK},
    {12, {4, 2, 168, 2, 1}, MPP_QUANTITY_PERCENT},
};

// A value area holds a whole amount in Project 98 files (64 bits, so that
// amounts of 2^32 and more survive) and the stored double in Project 2000
// files: kArea. Differences computed by the filter are signed.
constexpr uint16_t kArea = 100;
struct FormRun {
    uint16_t first;
    uint16_t last;
    uint16_t form;
};
constexpr uint16_t kU32 = MPP_VALUE_U32, kS32 = MPP_VALUE_S32, kStored = MPP_VALUE_LE_DOUBLE,
                   kNative = MPP_VALUE_DOUBLE, kFloat = MPP_VALUE_FLOAT, kDay = MPP_VALUE_DAY;

// Fields not listed hold a 32-bit integer.
constexpr FormRun kTaskForms[] = {
    {1, 1, kFloat},     {2, 3, kDay},       {5, 6, kArea},      {12, 13, kDay},     {14, 14, kFloat},
    {15, 16, kDay},     {17, 21, kFloat},   {22, 25, kDay},     {28, 28, kFloat},   {29, 35, kArea},
    {36, 36, kS32},     {37, 43, kArea},    {45, 45, kS32},     {55, 55, kDay},     {57, 57, kDay},
    {70, 71, kDay},     {79, 88, kStored},  {89, 98, kDay},     {99, 108, kFloat},  {109, 118, kDay},
    {139, 158, kStored}, {159, 168, kDay},
};
constexpr FormRun kResourceForms[] = {
    {3, 3, kArea},      {4, 5, kNative},    {6, 6, kArea},      {13, 14, kArea},    {16, 21, kArea},
    {22, 22, kS32},     {24, 29, kArea},    {30, 30, kS32},     {31, 31, kArea},    {32, 33, kDay},
    {51, 60, kStored},  {61, 70, kDay},     {71, 80, kFloat},   {81, 90, kDay},     {111, 130, kStored},
    {131, 140, kDay},
};
constexpr FormRun kAssignmentForms[] = {
    {6, 7, kDay},       {8, 9, kArea},      {12, 13, kDay},     {14, 14, kFloat},   {15, 16, kDay},
    {17, 17, kFloat},   {18, 24, kArea},    {25, 25, kS32},     {26, 31, kArea},    {32, 32, kS32},
    {39, 39, kFloat},   {40, 40, kArea},    {42, 42, kFloat},   {44, 44, kArea},    {46, 55, kStored},
    {56, 65, kDay},     {66, 75, kFloat},   {76, 85, kDay},     {106, 125, kStored}, {126, 135, kDay},
};

template <std::size_t N>
uint16_t Lookup(const FormRun (&runs)[N], uint16_t field) {
    for (const FormRun &run : runs)
        if (field >= run.first && field <= run.last) return run.form;
    return kU32;
}

// The resource fields whose "NA" says that they do not apply to a
// resource, or that the file keeps no calendar to name.
constexpr uint16_t kResourceNotApplicable[] = {8, 23, 36, 37, 43, 44, 46, 49};
// Tasks: the name and the fields its shown form is made with.
constexpr uint16_t kNameField = 0, kOutlineLevelField = 67, kOutlineNumberField = 68;

// How many of a value cell's numbers make one unit of its quantity.
double PerUnit(int kind, uint16_t quantity, SectionKind section, uint16_t field, uint16_t fileType) {
    switch (quantity) {
        case MPP_QUANTITY_DURATION: return kind == 9 ? 600 : 0;  // slack in tenths of a minute
        case MPP_QUANTITY_WORK: return 60000;                   // thousandths of a minute
        case MPP_QUANTITY_COST: return 100;
        case MPP_QUANTITY_PERCENT: {
            // Units (kind 12) are kept in hundredths of a percent, and so
            // are Project 98 percentages but for an assignment's units.
            if (kind == 12) return 100;
            if (fileType == MPP_FILE_TYPE_PROJECT2000) return 1;
            const bool units = section == SectionKind::Assignments && (field == 40 || field == 44);
            return units ? 1 : 100;
        }
        case MPP_QUANTITY_RATE:
        case MPP_QUANTITY_NUMBER:
        case MPP_QUANTITY_INTEGER: return 1;
        default: return 0;
    }
}

uint32_t Flags(int kind, SectionKind section, uint16_t field) {
    uint32_t flags = kind == 8 ? MPP_FIELD_UNIT_IN_TEXT : 0;
    if (section == SectionKind::Resources &&
        std::find(std::begin(kResourceNotApplicable), std::end(kResourceNotApplicable), field) !=
            std::end(kResourceNotApplicable))
        flags |= MPP_FIELD_NA_MEANS_EMPTY;
    if (section == SectionKind::Tasks && field == kNameField) flags |= MPP_FIELD_TASK_NAME;
    if (section == SectionKind::Tasks && field == kOutlineLevelField) flags |= MPP_FIELD_OUTLINE_LEVEL;
    if (section == SectionKind::Tasks && field == kOutlineNumberField) flags |= MPP_FIELD_OUTLINE_NUMBER;
    return flags;
}

}  // namespace

int KindOfWords(const uint32_t (&words)[5]) {
    for (const KindWords &k : kKinds)
        if (std::equal(std::begin(words), std::end(words), std::begin(k.words))) return k.kind;
    return -1;
}

uint16_t FormOf(SectionKind section, uint16_t field, uint16_t fileType) {
    uint16_t form = kU32;
    switch (section) {
        case SectionKind::Tasks: form = Lookup(kTaskForms, field); break;
        case SectionKind::Resources: form = Lookup(kResourceForms, field); break;
        case SectionKind::Assignments: form = Lookup(kAssignmentForms, field); break;
        default: break;
    }
    if (form == kArea) return fileType == MPP_FILE_TYPE_PROJECT2000 ? MPP_VALUE_LE_DOUBLE : MPP_VALUE_S64;
    return form;
}

bool LegacyDescription(SectionKind section, uint16_t field, uint16_t fileType, const uint32_t (&words)[5],
                       MppFieldDescription &description) {
    if (section != SectionKind::Tasks && section != SectionKind::Resources && section != SectionKind::Assignments)
        return false;
    const int kind = KindOfWords(words);
    uint16_t quantity = MPP_QUANTITY_TEXT;
    for (const KindWords &k : kKinds)
        if (k.kind == kind) quantity = k.quantity;
    description = MppFieldDescription{};
    description.size = sizeof description;
    description.quantity = quantity;
    description.valueForm = FormOf(section, field, fileType);
    description.flags = Flags(kind, section, field);
    description.perUnit = PerUnit(kind, quantity, section, field, fileType);
    return true;
}

}  // namespace mpphost
