// The assignment section's field table: one row per field, in field order,
// with its declaration (string id, kind per version, how a value cell's
// value is held, which fields read "NA" for no value, the units' scale) and
// the writer that shows the assignment record in its cell.
#pragma once

#include <array>
#include <cstdint>

#include "assignments/assignment_record.h"
#include "output/declaration_runs.h"
#include "output/field_declarations.h"
#include "output/record_cells.h"

namespace mpp {

// The string id runs and the rows made in Build must both come to this count, so a new field means
// changing all three together.
inline constexpr uint16_t kAssignmentFieldCount = 166;

using AssignmentCellWriter = void (*)(CellWriter &, const AssignmentRecord &, uint8_t slot);

// A row does not hold its field number: its index in kAssignmentFields is the number.
struct AssignmentField {
    FieldDeclaration declaration;
    AssignmentCellWriter write;
    uint8_t slot;  // the element of an array member, or the bit of a flag
};

// Cells that show a member in a way of their own.
namespace assignment_cells {
// The last parameter is unnamed here because these cells use no slot; it stays so that they fit
// AssignmentCellWriter. A name without text is shown as a single space, not as an empty cell.
void TaskName(CellWriter &w, const AssignmentRecord &a, uint8_t);
void ResourceName(CellWriter &w, const AssignmentRecord &a, uint8_t);
// Shows the number itself when priorityShownAsNumber is set, else a name looked up by the
// priority.
void Priority(CellWriter &w, const AssignmentRecord &a, uint8_t);
// Worked out from the start and the baseline start as the cell is written; no member holds the
// variance. FinishVariance does the same with the finishes.
void StartVariance(CellWriter &w, const AssignmentRecord &a, uint8_t);
void FinishVariance(CellWriter &w, const AssignmentRecord &a, uint8_t);
// Tables 0 to 4 give A to E; from 5 on the cell is empty.
void RateTable(CellWriter &w, const AssignmentRecord &a, uint8_t);
void Delay(CellWriter &w, const AssignmentRecord &a, uint8_t);
// Shares delayUnit with Delay, as the record has one unit for both.
void LevelingDelay(CellWriter &w, const AssignmentRecord &a, uint8_t);
void Overallocated(CellWriter &w, const AssignmentRecord &a, uint8_t);
// Ignores the record, so field 38 reads yes on every assignment.
void AlwaysYes(CellWriter &w, const AssignmentRecord &a, uint8_t);
}  // namespace assignment_cells

namespace assignment_fields {

// Assignment field string ids, in runs.
inline constexpr IdRun kIds[] = {
    {0, 0, 79547},    {1, 1, 79536},    {2, 2, 79734},    {3, 4, 79750},
    {5, 5, 79754},    {6, 7, 79538},    {8, 8, 79542},    {9, 9, 79541},
    {10, 10, 79545},  {11, 11, 79543},  {12, 17, 79548},  {18, 25, 79565},
    {26, 31, 79574},  {32, 40, 79581},  {41, 41, 79752},  {42, 42, 79564},
    {43, 43, 79598},  {44, 44, 79753},  {45, 45, 79612},  {46, 165, 79614},
};
// A field outside the runs would quietly get string id 0 from StringId, so a gap has to stop the
// build here.
static_assert(RunsCover<kAssignmentFieldCount>(kIds));

// Within a run the string ids rise by one with the field. Field 20 lies in the run 18 to 25 that
// starts at 79565, so its id is 79567.
constexpr uint32_t StringId(uint16_t field) {
    for (const IdRun &run : kIds)
        if (field >= run.first && field <= run.last) return run.id + (field - run.first);
    return 0;
}

using A = AssignmentRecord;
using F = ValueForm;

// Makes a row whose kind is the same for both versions. Fields 40 and 44 are written out in Build
// instead, because their kind differs: kPercent in one, kUnits2000 in the other.
constexpr AssignmentField Row(uint16_t field, uint8_t kind, ValueForm form,
                              AssignmentCellWriter write, uint8_t slot = 0) {
    return {{StringId(field), kind, kind, form}, write, slot};
}

// The kind goes into the declaration and is separate from the ValueForm: kNumber, for one, goes
// with Amount in the cost fields and with StoredDouble in Cost1 to Cost10.
constexpr uint8_t kNumber = 0, kDate = 1, kWork = 2, kCustomNumber = 3, kInteger = 4, kText = 5,
                  kPercent = 6, kDuration = 8, kCostDifference = 10, kWorkDifference = 11,
                  kUnits2000 = 12;

// Fills the table in two steps: fields 0 to 45 are listed one by one, then the custom field
// families follow as blocks up to 165. One running field number goes through both, so the order of
// the statements decides which field a row belongs to.
constexpr std::array<AssignmentField, kAssignmentFieldCount> Build() {
    namespace c = cells;
    namespace ac = assignment_cells;
    std::array<AssignmentField, kAssignmentFieldCount> rows{};
    // The templates in cells take the member as an argument, so a field that shows a member
    // plainly needs no function of its own.
    const AssignmentField named[] = {
        Row(0, kInteger, F::Unsigned32, &c::Number<A, &A::taskId>),
        Row(1, kText, F::Text, &ac::TaskName),
        Row(2, kText, F::Text, &ac::ResourceName),
        Row(3, kInteger, F::Unsigned32, &c::Number<A, &A::resourceId>),
        Row(4, kText, F::Text, &c::Text<A, &A::resourceGroup>),
        Row(5, kText, F::Text, &c::Text<A, &A::resourceInitials>),
        Marked(Row(6, kDate, F::DayAndTime, &c::DateOrNA<A, &A::start>), kNaMeansEmpty),
        Marked(Row(7, kDate, F::DayAndTime, &c::DateOrNA<A, &A::finish>), kNaMeansEmpty),
        Row(8, kNumber, F::Amount, &c::Amount<A, &A::cost>),
        Row(9, kWork, F::Amount, &c::AmountHours<A, &A::work>),
        Row(10, kPercent, F::Unsigned32, &c::Number<A, &A::percentWorkComplete>),
        Row(11, kText, F::Unsigned32, &ac::Priority),
        Marked(Row(12, kDate, F::DayNumber, &c::DayOrNA<A, &A::baselineStartShown>), kNaMeansEmpty),
        Marked(Row(13, kDate, F::DayAndTime, &c::DateOrNA<A, &A::shownAsActualStart>), kNaMeansEmpty),
        Row(14, kDuration, F::Float32, &ac::StartVariance),
        Marked(Row(15, kDate, F::DayNumber, &c::DayOrNA<A, &A::baselineFinishShown>), kNaMeansEmpty),
        Marked(Row(16, kDate, F::DayAndTime, &c::DateOrNA<A, &A::shownAsActualFinish>), kNaMeansEmpty),
        Row(17, kDuration, F::Float32, &ac::FinishVariance),
        Row(18, kWork, F::Amount, &c::AmountHours<A, &A::baselineWork>),
        Row(19, kWork, F::Amount, &c::AmountHours<A, &A::actualWork>),
        Row(20, kWork, F::Amount, &c::AmountHours<A, &A::remainingWork>),
        Row(21, kWork, F::Amount, &c::AmountHours<A, &A::overtimeWork>),
        Row(22, kWork, F::Amount, &c::AmountHours<A, &A::actualOvertimeWork>),
        Row(23, kWork, F::Amount, &c::AmountHours<A, &A::remainingOvertimeWork>),
        Row(24, kWork, F::Amount, &c::AmountHours<A, &A::regularWork>),
        Row(25, kWorkDifference, F::Signed32, &c::Hours<A, &A::workVariance>),
        Row(26, kNumber, F::Amount, &c::Amount<A, &A::baselineCost>),
        Row(27, kNumber, F::Amount, &c::Amount<A, &A::actualCost>),
        Row(28, kNumber, F::Amount, &c::Amount<A, &A::remainingCost>),
        Row(29, kNumber, F::Amount, &c::Amount<A, &A::overtimeCost>),
        Row(30, kNumber, F::Amount, &c::Amount<A, &A::actualOvertimeCost>),
        Row(31, kNumber, F::Amount, &c::Amount<A, &A::remainingOvertimeCost>),
        Row(32, kCostDifference, F::Signed32, &c::Number<A, &A::costVariance>),
        Row(33, kText, F::Text, &ac::RateTable),
        Row(34, kText, F::Text, &c::HyperlinkHref<A>),
        Row(35, kText, F::Text, &c::Text<A, &A::hyperlinkText>),
        Row(36, kText, F::Text, &c::Text<A, &A::hyperlinkAddress>),
        Row(37, kText, F::Text, &c::Text<A, &A::hyperlinkSubAddress>),
        Marked(Row(38, kText, F::Text, &ac::AlwaysYes), kYesNo),
        Row(39, kDuration, F::Float32, &ac::Delay),
        {{StringId(40), kPercent, kUnits2000, F::Amount, kWholePercent98}, &c::Amount<A, &A::units>, 0},
        Marked(Row(41, kText, F::Text, &c::YesNo<A, &A::shownAsConfirmed>), kYesNo),
        Row(42, kDuration, F::Float32, &ac::LevelingDelay),
        Marked(Row(43, kText, F::Text, &ac::Overallocated), kYesNo),
        {{StringId(44), kPercent, kUnits2000, F::Amount, kWholePercent98}, &c::Amount<A, &A::units>, 0},
        Row(45, kText, F::Text, &c::ValueName<A, &A::workContour, 5>),
    };
    uint16_t field = 0;
    // Rows are placed by their position in the list, while their string ids come from the number
    // given to Row. The two must agree, so a row put in or moved means renumbering those after it.
    for (const AssignmentField &row : named) rows[field++] = row;
    // Adds the next `count` fields, the slot rising with each. It holds `field` by reference, so
    // each block starts where the last one ended. In the first block i = 2 is field 48 with slot
    // 2, which is Cost3.
    auto block = [&](uint16_t count, uint8_t kind, ValueForm form, AssignmentCellWriter write,
                     uint8_t firstSlot = 0, uint8_t marks = 0) {
        for (uint16_t i = 0; i < count; ++i, ++field)
            rows[field] = Marked(Row(field, kind, form, write, static_cast<uint8_t>(firstSlot + i)), marks);
    };
    block(10, kNumber, F::StoredDouble, &c::CustomAmount<A, &CustomValues::cost>);       // Cost1..10
    block(10, kDate, F::DayAndTime, &c::CustomDayOrNA<A, &CustomValues::date>, 0, kNaMeansEmpty); // Date1..10
    block(10, kDuration, F::Float32, &c::CustomDuration<A>);                      // Duration1..10
    block(10, kDate, F::DayAndTime, &c::CustomDayOrNA<A, &CustomValues::finish>, 0, kNaMeansEmpty); // Finish1..10
    // The slot is a bit number here. Flag1 to Flag9 are bits 13 to 21 of customFlagsA, so Flag3 is
    // bit 15.
    block(9, kText, F::Text, &c::FlagBit<A, &A::customFlagsA>, 13, kYesNo);     // Flag1..9
    // Flag10 lies just below Flag1, at bit 12, and so needs a block of its own to keep the fields
    // in order.
    block(1, kText, F::Text, &c::FlagBit<A, &A::customFlagsA>, 12, kYesNo);     // Flag10
    // The bits start again at 0 in the second flag word: Flag11 is bit 0, Flag20 bit 9.
    block(10, kText, F::Text, &c::FlagBit<A, &A::customFlagsB>, 0, kYesNo);     // Flag11..20
    block(20, kCustomNumber, F::StoredDouble, &c::CustomAmount<A, &CustomValues::number>);  // Number1..20
    block(10, kDate, F::DayAndTime, &c::CustomDayOrNA<A, &CustomValues::start>, 0, kNaMeansEmpty); // Start1..10
    // Text1 is field 136 and, 90 after the last run's first field, has string id 79704; Text30
    // ends the table at 165.
    block(30, kText, F::Text, &c::CustomText<A>);                   // Text1..30
    // Not a constant expression, so the table fails to build, unless every
    // field has its row.
    if (field != kAssignmentFieldCount) throw "every assignment field needs its row";
    return rows;
}

}  // namespace assignment_fields

// Being constexpr, the table has to be built by the compiler, which is what turns the throw in
// Build, or a row past the array's end, into a failed build.
inline constexpr std::array<AssignmentField, kAssignmentFieldCount> kAssignmentFields =
    assignment_fields::Build();

}  // namespace mpp
