// The assignment table's cells that show a member in a way of their own.
#include "assignments/assignment_fields.h"

#include "output/text_output.h"

namespace mpp::assignment_cells {
namespace {

constexpr uint32_t kOverallocatedBit = 0x80000;
constexpr uint8_t kPlainDelays = 2;

// A name from a table, or " " when the entry has none.
void Name(CellWriter &w, const TextRecord &name) {
    if (!name.allocation) return w.Literal(" ");
    w.Text(name);
}

}  // namespace

void TaskName(CellWriter &w, const AssignmentRecord &a, uint8_t) { Name(w, a.taskName); }
void ResourceName(CellWriter &w, const AssignmentRecord &a, uint8_t) { Name(w, a.resourceName); }

void Priority(CellWriter &w, const AssignmentRecord &a, uint8_t) {
    constexpr int kPriorityNames = 1;
    if (!a.priorityShownAsNumber) return w.ValueName(kPriorityNames, static_cast<uint16_t>(a.taskPriority));
    w.Value(&a.taskPriority);
}

void StartVariance(CellWriter &w, const AssignmentRecord &a, uint8_t) {
    w.Variance(a.start.day, a.start.time, a.baselineStart.day, a.baselineStart.time);
}
void FinishVariance(CellWriter &w, const AssignmentRecord &a, uint8_t) {
    w.Variance(a.finish.day, a.finish.time, a.baselineFinish.day, a.baselineFinish.time);
}

// A letter for each of the five cost rate tables; no other value has one.
void RateTable(CellWriter &w, const AssignmentRecord &a, uint8_t) {
    static constexpr const char *kLetters[] = {"A", "B", "C", "D", "E"};
    if (a.rateTable >= std::size(kLetters)) return w.Empty();
    w.Literal(kLetters[a.rateTable]);
}

void Delay(CellWriter &w, const AssignmentRecord &a, uint8_t) {
    w.Delay(kPlainDelays, a.delay, a.delayUnit);
}
void LevelingDelay(CellWriter &w, const AssignmentRecord &a, uint8_t) {
    w.Delay(kPlainDelays, a.levelingDelay, a.delayUnit);
}

void Overallocated(CellWriter &w, const AssignmentRecord &a, uint8_t) {
    w.YesNo((a.overallocationFlags & kOverallocatedBit) != 0);
}

void AlwaysYes(CellWriter &w, const AssignmentRecord &, uint8_t) { w.YesNo(true); }


}  // namespace mpp::assignment_cells
