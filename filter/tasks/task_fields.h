// The task section's field table: one row per field, in field order, with
// its declaration (string id, kind per version, how a value cell's value is
// held, its marks: role and "NA") and the writer that shows the task record
// in its cell. The field list, the field descriptions, the constant block's
// task ids and the rows all come from here.
#pragma once

#include <array>
#include <cstdint>

#include "output/field_declarations.h"
#include "output/record_cells.h"
#include "tasks/task_record.h"

namespace mpp {

inline constexpr uint16_t kTaskFieldCount = 199;

using TaskCellWriter = void (*)(CellWriter &, const TaskRecord &, uint8_t slot);

struct TaskField {
    FieldDeclaration declaration;
    TaskCellWriter write;
    uint8_t slot;  // the element of an array member
};

// Cells that show more than one member, or a member in a way of its own.
namespace task_cells {
void Name(CellWriter &w, const TaskRecord &t, uint8_t);
void Duration(CellWriter &w, const TaskRecord &t, uint8_t);
void BaselineDuration(CellWriter &w, const TaskRecord &t, uint8_t);
void ActualDuration(CellWriter &w, const TaskRecord &t, uint8_t);
void RemainingDuration(CellWriter &w, const TaskRecord &t, uint8_t);
void DurationVariance(CellWriter &w, const TaskRecord &t, uint8_t);
void StartVariance(CellWriter &w, const TaskRecord &t, uint8_t);
void FinishVariance(CellWriter &w, const TaskRecord &t, uint8_t);
void LevelingDelay(CellWriter &w, const TaskRecord &t, uint8_t);
void CustomDuration(CellWriter &w, const TaskRecord &t, uint8_t slot);
void Predecessors(CellWriter &w, const TaskRecord &t, uint8_t);
void Successors(CellWriter &w, const TaskRecord &t, uint8_t);
// The priority's name where the field is declared as text, its value
// where it is declared as a number.
void Priority(CellWriter &w, const TaskRecord &t, uint8_t);
void Wbs(CellWriter &w, const TaskRecord &t, uint8_t);
// The small ones are inline, so that writing them takes no call of their
// own: a row calls only the host's routines, and its shared end of a cell,
// for them.
inline void FixedCostAccrual(CellWriter &w, const TaskRecord &t, uint8_t) {
    w.Literal(t.fixedCostAccrual == 2 ? "End" : t.fixedCostAccrual == 3 ? "Prorated" : "Start");
}
// Hours, or an empty cell where the record holds none.
void TotalSlack(CellWriter &w, const TaskRecord &t, uint8_t);
void FreeSlack(CellWriter &w, const TaskRecord &t, uint8_t);
// Yes or No, or an empty cell where the record does not say.
inline void Critical(CellWriter &w, const TaskRecord &t, uint8_t) {
    if (t.writtenByLaterProgram) return w.Empty();
    w.YesNo(t.shownAsCritical);
}
// Flag `slot`.
inline void CustomFlag(CellWriter &w, const TaskRecord &t, uint8_t slot) {
    w.YesNo(((t.customFlagBits >> slot) & 1u) != 0);
}
inline constexpr uint32_t kOverallocatedBit = 0x80000;
inline void Overallocated(CellWriter &w, const TaskRecord &t, uint8_t) {
    w.YesNo((t.recordFlags & kOverallocatedBit) != 0);
}
inline void OutlineNumber(CellWriter &w, const TaskRecord &t, uint8_t) {
    w.Literal(t.outlineNumber);
}
}  // namespace task_cells

namespace task_fields {

using T = TaskRecord;
using F = ValueForm;

// Task field string ids run in five blocks.
constexpr uint32_t StringId(uint16_t field) {
    if (field <= 56) return 79536u + field;
    if (field == 57) return 79749;
    if (field <= 74) return 79593u + (field - 58);
    if (field == 75) return 79756;
    return 79611u + (field - 76);
}

constexpr TaskField Row(uint16_t field, uint8_t kind, ValueForm form, TaskCellWriter write,
                        uint8_t slot = 0) {
    return {{StringId(field), kind, kind, form}, write, slot};
}

constexpr uint8_t kNumber = 0, kDate = 1, kWork = 2, kCustomNumber = 3, kInteger = 4, kText = 5,
                  kPercent = 6, kDuration = 8, kHours = 9, kCostDifference = 10,
                  kWorkDifference = 11;

constexpr std::array<TaskField, kTaskFieldCount> Build() {
    namespace c = cells;
    namespace t = task_cells;
    std::array<TaskField, kTaskFieldCount> rows{};
    const TaskField named[] = {
        Marked(Row(0, kText, F::Text, &t::Name), kTaskName),
        Row(1, kDuration, F::Float32, &t::Duration),
        Row(2, kDate, F::DayAndTime, &c::Date<T, &T::start>),
        Row(3, kDate, F::DayAndTime, &c::Date<T, &T::finish>),
        Row(4, kText, F::Text, &t::Predecessors),
        Row(5, kWork, F::Amount, &c::AmountHours<T, &T::work>),
        Row(6, kNumber, F::Amount, &c::Amount<T, &T::cost>),
        {{StringId(7), kText, kInteger, F::Unsigned32}, &t::Priority, 0},
        Row(8, kPercent, F::Unsigned32, &c::Number<T, &T::percentComplete>),
        Row(9, kPercent, F::Unsigned32, &c::Number<T, &T::percentWorkComplete>),
        Row(10, kInteger, F::Unsigned32, &c::Number<T, &T::uniqueId>),
        Row(11, kInteger, F::Unsigned32, &c::Number<T, &T::id>),
        Row(12, kDate, F::DayAndTime, &c::Date<T, &T::baselineStart>),
        Marked(Row(13, kDate, F::DayAndTime, &c::DateOrNA<T, &T::actualStart>), kNaMeansEmpty),
        Row(14, kDuration, F::Float32, &t::StartVariance),
        Row(15, kDate, F::DayAndTime, &c::Date<T, &T::baselineFinish>),
        Marked(Row(16, kDate, F::DayAndTime, &c::DateOrNA<T, &T::actualFinish>), kNaMeansEmpty),
        Row(17, kDuration, F::Float32, &t::FinishVariance),
        Row(18, kDuration, F::Float32, &t::BaselineDuration),
        Row(19, kDuration, F::Float32, &t::ActualDuration),
        Row(20, kDuration, F::Float32, &t::RemainingDuration),
        Row(21, kDuration, F::Float32, &t::DurationVariance),
        Row(22, kDate, F::DayAndTime, &c::Date<T, &T::earlyStart>),
        Row(23, kDate, F::DayAndTime, &c::Date<T, &T::earlyFinish>),
        Row(24, kDate, F::DayAndTime, &c::Date<T, &T::lateStart>),
        Row(25, kDate, F::DayAndTime, &c::Date<T, &T::lateFinish>),
        Row(26, kHours, F::Unsigned32, &t::FreeSlack),
        Row(27, kHours, F::Unsigned32, &t::TotalSlack),
        Row(28, kDuration, F::Float32, &t::LevelingDelay),
        Row(29, kWork, F::Amount, &c::AmountHours<T, &T::baselineWork>),
        Row(30, kWork, F::Amount, &c::AmountHours<T, &T::actualWork>),
        Row(31, kWork, F::Amount, &c::AmountHours<T, &T::remainingWork>),
        Row(32, kWork, F::Amount, &c::AmountHours<T, &T::overtimeWork>),
        Row(33, kWork, F::Amount, &c::AmountHours<T, &T::actualOvertimeWork>),
        Row(34, kWork, F::Amount, &c::AmountHours<T, &T::remainingOvertimeWork>),
        Row(35, kWork, F::Amount, &c::AmountHours<T, &T::regularWork>),
        Row(36, kWorkDifference, F::Signed32, &c::AmountHours<T, &T::workVariance>),
        Row(37, kNumber, F::Amount, &c::Amount<T, &T::fixedCost>),
        Row(38, kNumber, F::Amount, &c::Amount<T, &T::baselineCost>),
        Row(39, kNumber, F::Amount, &c::Amount<T, &T::actualCost>),
        Row(40, kNumber, F::Amount, &c::Amount<T, &T::remainingCost>),
        Row(41, kNumber, F::Amount, &c::Amount<T, &T::overtimeCost>),
        Row(42, kNumber, F::Amount, &c::Amount<T, &T::actualOvertimeCost>),
        Row(43, kNumber, F::Amount, &c::Amount<T, &T::remainingOvertimeCost>),
        Row(44, kText, F::Text, &t::FixedCostAccrual),
        Row(45, kCostDifference, F::Signed32, &c::Amount<T, &T::costVariance>),
        Row(46, kText, F::Text, &c::Empty<T>),
        Row(47, kText, F::Text, &c::HyperlinkHref<T>),
        Row(48, kText, F::Text, &c::Text<T, &T::hyperlinkText>),
        Row(49, kText, F::Text, &c::Text<T, &T::hyperlinkAddress>),
        Row(50, kText, F::Text, &c::Text<T, &T::hyperlinkSubAddress>),
        Marked(Row(51, kText, F::Text, &c::AlwaysNo<T>), kYesNo),
        Row(52, kText, F::Text, &c::Empty<T>),
        Row(53, kText, F::Text, &c::Empty<T>),
        Row(54, kText, F::Text, &c::ValueName<T, &T::constraintType, 2>),
        Row(55, kDate, F::DayAndTime, &c::Date<T, &T::constraintDate>),
        Row(56, kText, F::Text, &c::Text<T, &T::contact>),
        Row(57, kDate, F::DayAndTime, &c::Date<T, &T::shownAsDeadline>),
        Marked(Row(58, kText, F::Text, &t::Critical), kYesNo),
        Marked(Row(59, kText, F::Text, &c::YesNo<T, &T::shownAsEffortDriven>), kYesNo),
        Marked(Row(60, kText, F::Text, &c::YesNo<T, &T::shownAsConfirmed>), kYesNo),
        Marked(Row(61, kText, F::Text, &c::YesNo<T, &T::shownAsMarked>), kYesNo),
        Marked(Row(62, kText, F::Text, &c::YesNo<T, &T::shownAsMilestone>), kYesNo),
        Marked(Row(63, kText, F::Text, &t::Overallocated), kYesNo),
        Marked(Row(64, kText, F::Text, &c::YesNo<T, &T::shownAsRecurring>), kYesNo),
        Marked(Row(65, kText, F::Text, &c::YesNo<T, &T::shownAsRollup>), kYesNo),
        Row(66, kInteger, F::Unsigned32, &c::Number<T, &T::objects>),
        Marked(Row(67, kInteger, F::Unsigned32, &c::Number<T, &T::outlineLevel>), kOutlineLevel),
        Marked(Row(68, kText, F::Text, &t::OutlineNumber), kOutlineNumber),
        Marked(Row(69, kText, F::Text, &c::YesNo<T, &T::shownAsSummary>), kYesNo),
        Row(70, kDate, F::DayAndTime, &c::Date<T, &T::shownAsResume>),
        Row(71, kDate, F::DayAndTime, &c::Date<T, &T::shownAsStop>),
        Row(72, kText, F::Text, &c::Text<T, &T::subprojectFile>),
        Marked(Row(73, kText, F::Text, &c::YesNo<T, &T::shownAsHideBar>), kYesNo),
        Marked(Row(74, kText, F::Text, &c::YesNo<T, &T::shownAsUpdateNeeded>), kYesNo),
        Row(75, kText, F::Text, &t::Successors),
        Row(76, kText, F::Text, &c::ValueName<T, &T::type, 0>),
        Row(77, kText, F::Text, &c::Empty<T>),
        Row(78, kText, F::Text, &t::Wbs),
    };
    uint16_t field = 0;
    for (const TaskField &row : named) rows[field++] = row;
    // The custom fields, in blocks.
    auto block = [&](uint16_t count, uint8_t kind, ValueForm form, TaskCellWriter write,
                     uint8_t firstSlot = 0, uint8_t marks = 0) {
        for (uint16_t i = 0; i < count; ++i, ++field)
            rows[field] = Marked(Row(field, kind, form, write, static_cast<uint8_t>(firstSlot + i)), marks);
    };
    block(10, kNumber, F::StoredDouble, &c::CustomAmount<T, &CustomValues::cost>);      // Cost1..10
    block(10, kDate, F::DayAndTime, &c::CustomDay<T, &CustomValues::date>);              // Date1..10
    block(10, kDuration, F::Float32, &t::CustomDuration);                      // Duration1..10
    block(10, kDate, F::DayAndTime, &c::CustomDay<T, &CustomValues::finish>);            // Finish1..10
    block(20, kText, F::Text, &t::CustomFlag, 1, kYesNo);                       // Flag1..20
    block(20, kCustomNumber, F::StoredDouble, &c::CustomAmount<T, &CustomValues::number>);  // Number1..20
    block(10, kDate, F::DayAndTime, &c::CustomDay<T, &CustomValues::start>);             // Start1..10
    block(30, kText, F::Text, &c::CustomText<T>);                  // Text1..30
    // Not a constant expression, so the table fails to build, unless every
    // field has its row.
    if (field != kTaskFieldCount) throw "every task field needs its row";
    return rows;
}

// Every row carries the string id of its place.
constexpr bool InPlace(const std::array<TaskField, kTaskFieldCount> &rows) {
    for (uint16_t field = 0; field < kTaskFieldCount; ++field)
        if (rows[field].declaration.stringId != StringId(field)) return false;
    return true;
}

}  // namespace task_fields

inline constexpr std::array<TaskField, kTaskFieldCount> kTaskFields = task_fields::Build();
static_assert(task_fields::InPlace(kTaskFields));

}  // namespace mpp
