// The resource section's field table: one row per field, in field order,
// with its declaration (string id, kind, how a value cell's value is held,
// which fields read "NA" for no value) and the writer that shows the
// resource record in its cell.
#pragma once

#include <array>
#include <cstdint>

#include "output/declaration_runs.h"
#include "output/field_declarations.h"
#include "output/record_cells.h"
#include "resources/resource_record.h"

namespace mpp {

// The 51 rows written out singly plus 120 made in blocks. The string ids and the table are both
// checked against this number at compile time.
inline constexpr uint16_t kResourceFieldCount = 171;

using ResourceCellWriter = void (*)(CellWriter &, const ResourceRecord &, uint8_t slot);

// A row does not hold its own field number; its place in the table is the number.
struct ResourceField {
    FieldDeclaration declaration;
    // Called with the row's slot, so that one function can serve a whole block of numbered fields.
    ResourceCellWriter write;
    uint8_t slot;  // the element of an array member, or the bit of a flag
};

// Cells that show a member in a way of their own.
namespace resource_cells {
// The slot is unnamed in these three because they need none; it is there to fit
// ResourceCellWriter.
void StandardRate(CellWriter &w, const ResourceRecord &r, uint8_t);
void OvertimeRate(CellWriter &w, const ResourceRecord &r, uint8_t);
// Writes "NA" when the record marks the calendar as not available, and its name otherwise. Field 8
// is marked kNaMeansEmpty for that reason.
void BaseCalendar(CellWriter &w, const ResourceRecord &r, uint8_t);
}  // namespace resource_cells

namespace resource_fields {

// Resource field string ids, in runs.
inline constexpr IdRun kIds[] = {
    {0, 9, 79734},    {10, 10, 79546},  {11, 12, 79744},  {13, 14, 79541},
    {15, 15, 79545},  {16, 21, 79574},  {22, 23, 79581},  {24, 29, 79565},
    {30, 30, 79572},  {31, 31, 79571},  {32, 33, 79746},  {34, 34, 79549},
    {35, 35, 79552},  {36, 36, 79548},  {37, 37, 79551},  {38, 44, 79583},
    {45, 45, 79755},  {46, 46, 79564},  {47, 47, 79598},  {48, 48, 79601},
    {49, 49, 79612},  {50, 50, 79748},  {51, 170, 79614},
};
// Stops the build when a change to the runs no longer covers the fields, which would otherwise
// leave a field with the id 0.
static_assert(RunsCover<kResourceFieldCount>(kIds));

// Ids rise by one within a run: field 12 lies in the run from 11 to 12 that starts at 79744, so
// its id is 79745. A field outside the runs gets 0.
constexpr uint32_t StringId(uint16_t field) {
    for (const IdRun &run : kIds)
        if (field >= run.first && field <= run.last) return run.id + (field - run.first);
    return 0;
}

using R = ResourceRecord;
using F = ValueForm;

// Builds an unmarked row; Marked adds the marks afterwards. The slot stays 0 for writers that show
// a plain member.
constexpr ResourceField Row(uint16_t field, uint8_t kind, ValueForm form,
                            ResourceCellWriter write, uint8_t slot = 0) {
    return {{StringId(field), kind, kind, form}, write, slot};
}

// The kinds of cell as the declarations carry them. The numbers are not consecutive: no row here
// uses 9.
constexpr uint8_t kNumber = 0, kDate = 1, kWork = 2, kCustomNumber = 3, kInteger = 4, kText = 5,
                  kPercent = 6, kRate = 7, kDuration = 8, kCostDifference = 10,
                  kWorkDifference = 11, kUnits = 12;

// Fills the table in field order, first the single rows and then the blocks, with one running
// field number throughout. It is evaluated at compile time, so a mistake it detects stops the
// build.
constexpr std::array<ResourceField, kResourceFieldCount> Build() {
    namespace c = cells;
    namespace rc = resource_cells;
    std::array<ResourceField, kResourceFieldCount> rows{};
    // The order of these rows matters. Each is stored by its position, while its string id comes
    // from the number given to Row; two rows swapped would still pass the count check at the end
    // but put each field's name and value in the other's place.
    const ResourceField named[] = {
        Row(0, kText, F::Text, &c::Text<R, &R::name>),
        Row(1, kText, F::Text, &c::Text<R, &R::initials>),
        Row(2, kText, F::Text, &c::Text<R, &R::group>),
        Row(3, kUnits, F::Amount, &c::Amount<R, &R::maxUnits>),
        Row(4, kRate, F::NativeDouble, &rc::StandardRate),
        Row(5, kRate, F::NativeDouble, &rc::OvertimeRate),
        Row(6, kNumber, F::Amount, &c::Amount<R, &R::costPerUse>),
        Row(7, kText, F::Text, &c::ValueName<R, &R::accrueAt, 3>),
        Marked(Row(8, kText, F::Text, &rc::BaseCalendar), kNaMeansEmpty),
        Row(9, kText, F::Text, &c::Text<R, &R::code>),
        Row(10, kInteger, F::Unsigned32, &c::Number<R, &R::uniqueId>),
        Row(11, kInteger, F::Unsigned32, &c::Number<R, &R::id>),
        Row(12, kText, F::Text, &c::Text<R, &R::emailAddress>),
        Row(13, kWork, F::Amount, &c::AmountHours<R, &R::work>),
        Row(14, kNumber, F::Amount, &c::Amount<R, &R::cost>),
        Row(15, kPercent, F::Unsigned32, &c::Number<R, &R::percentWorkComplete>),
        Row(16, kNumber, F::Amount, &c::Amount<R, &R::baselineCost>),
        Row(17, kNumber, F::Amount, &c::Amount<R, &R::actualCost>),
        Row(18, kNumber, F::Amount, &c::Amount<R, &R::remainingCost>),
        Row(19, kNumber, F::Amount, &c::Amount<R, &R::overtimeCost>),
        Row(20, kNumber, F::Amount, &c::Amount<R, &R::actualOvertimeCost>),
        Row(21, kNumber, F::Amount, &c::Amount<R, &R::remainingOvertimeCost>),
        Row(22, kCostDifference, F::Signed32, &c::Number<R, &R::costVariance>),
        Marked(Row(23, kText, F::Text, &c::NotAvailable<R>), kNaMeansEmpty),
        Row(24, kWork, F::Amount, &c::AmountHours<R, &R::baselineWork>),
        Row(25, kWork, F::Amount, &c::AmountHours<R, &R::actualWork>),
        Row(26, kWork, F::Amount, &c::AmountHours<R, &R::remainingWork>),
        Row(27, kWork, F::Amount, &c::AmountHours<R, &R::overtimeWork>),
        Row(28, kWork, F::Amount, &c::AmountHours<R, &R::actualOvertimeWork>),
        Row(29, kWork, F::Amount, &c::AmountHours<R, &R::remainingOvertimeWork>),
        Row(30, kWorkDifference, F::Signed32, &c::Hours<R, &R::workVariance>),
        Row(31, kWork, F::Amount, &c::AmountHours<R, &R::regularWork>),
        Marked(Row(32, kDate, F::DayAndTime, &c::DateOrNA<R, &R::availableFrom>), kNaMeansEmpty),
        Marked(Row(33, kDate, F::DayAndTime, &c::DateOrNA<R, &R::availableTo>), kNaMeansEmpty),
        Marked(Row(34, kDate, F::Text, &c::NotAvailable<R>), kNaMeansEmpty),
        Marked(Row(35, kDate, F::Text, &c::NotAvailable<R>), kNaMeansEmpty),
        Marked(Row(36, kText, F::Text, &c::NotAvailable<R>), kNaMeansEmpty),
        Marked(Row(37, kText, F::Text, &c::NotAvailable<R>), kNaMeansEmpty),
        Row(38, kText, F::Text, &c::HyperlinkHref<R>),
        Row(39, kText, F::Text, &c::Text<R, &R::hyperlinkText>),
        Row(40, kText, F::Text, &c::Text<R, &R::hyperlinkAddress>),
        Row(41, kText, F::Text, &c::Text<R, &R::hyperlinkSubAddress>),
        Marked(Row(42, kText, F::Text, &c::AlwaysNo<R>), kYesNo),
        Marked(Row(43, kText, F::Text, &c::NotAvailable<R>), kNaMeansEmpty),
        Marked(Row(44, kText, F::Text, &c::NotAvailable<R>), kNaMeansEmpty),
        Marked(Row(45, kText, F::Text, &c::YesNo<R, &R::canLevel>), kYesNo),
        Marked(Row(46, kText, F::Text, &c::NotAvailable<R>), kNaMeansEmpty),
        Marked(Row(47, kText, F::Text, &c::YesNo<R, &R::overallocated>), kYesNo),
        Row(48, kInteger, F::Unsigned32, &c::Number<R, &R::objects>),
        Marked(Row(49, kText, F::Text, &c::NotAvailable<R>), kNaMeansEmpty),
        Row(50, kText, F::Text, &c::ValueName<R, &R::workgroup, 4>),
    };
    uint16_t field = 0;
    for (const ResourceField &row : named) rows[field++] = row;
    // Adds `count` rows from the current field on and moves `field` past them, so the order of the
    // calls below decides the field numbers. Slots rise by one from `firstSlot`, and every row of
    // the block gets the same marks.
    auto block = [&](uint16_t count, uint8_t kind, ValueForm form, ResourceCellWriter write,
                     uint8_t firstSlot = 0, uint8_t marks = 0) {
        for (uint16_t i = 0; i < count; ++i, ++field)
            rows[field] = Marked(Row(field, kind, form, write, static_cast<uint8_t>(firstSlot + i)), marks);
    };
    // The first block begins at field 51, where the last run of string ids begins too: Cost1 has
    // id 79614, and Date1, at field 61, has 79624. Moving a block shifts the ids of the fields
    // around it.
    block(10, kNumber, F::StoredDouble, &c::CustomAmount<R, &CustomValues::cost>);      // Cost1..10
    block(10, kDate, F::DayAndTime, &c::CustomDayOrNA<R, &CustomValues::date>, 0, kNaMeansEmpty); // Date1..10
    block(10, kDuration, F::Float32, &c::CustomDuration<R>);                     // Duration1..10
    block(10, kDate, F::DayAndTime, &c::CustomDayOrNA<R, &CustomValues::finish>, 0, kNaMeansEmpty); // Finish1..10
    // For flags the slot is a bit number, not an array element. Flag1 to Flag10 are bits 6 to 15.
    block(10, kText, F::Text, &c::FlagBit<R, &R::customFlagBits>, 6, kYesNo);  // Flag1..10
    // The second ten do not follow on from the first: bits 16 to 20 are left out, and Flag11,
    // field 101, is bit 21. That is why the twenty flags take two blocks.
    block(10, kText, F::Text, &c::FlagBit<R, &R::customFlagBits>, 21, kYesNo); // Flag11..20
    block(20, kCustomNumber, F::StoredDouble, &c::CustomAmount<R, &CustomValues::number>);  // Number1..20
    block(10, kDate, F::DayAndTime, &c::CustomDayOrNA<R, &CustomValues::start>, 0, kNaMeansEmpty); // Start1..10
    // Ends at field 170, which brings `field` to 171 for the check below.
    block(30, kText, F::Text, &c::CustomText<R>);                  // Text1..30
    // Not a constant expression, so the table fails to build, unless every
    // field has its row.
    if (field != kResourceFieldCount) throw "every resource field needs its row";
    return rows;
}

}  // namespace resource_fields

// Being constexpr, it forces Build to run in the compiler, which is what makes its closing check
// work. Index it by field number.
inline constexpr std::array<ResourceField, kResourceFieldCount> kResourceFields =
    resource_fields::Build();

}  // namespace mpp
