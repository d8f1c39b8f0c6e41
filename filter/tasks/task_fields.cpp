// The task table's cells that show more than one member, or a member in a
// way of their own.
#include "tasks/task_fields.h"

#include "output/duration_format.h"
#include "output/text_output.h"
#include "tasks/link_text.h"

namespace mpp::task_cells {
namespace {

constexpr uint16_t kMinutes = 3;

// One level's indentation of a task's name: MPP_NAME_INDENT spaces.
struct Indent {
    char text[MPP_NAME_INDENT + 1] = {};
    constexpr Indent() {
        for (int i = 0; i < MPP_NAME_INDENT; ++i) text[i] = ' ';
    }
};
constexpr Indent kIndent;

// A file without links gets a single space in the cell; a task without links in a file that has
// some gets no text at all.
void Links(CellWriter &w, const TaskLinks &links) {
    SOBeginTextCell(w.Out());
    if (!links.fileHasLinks) return PutOutText(w.Out(), " ");
    PutOutLinks(w.Out(), links.items);
}

}  // namespace

void Name(CellWriter &w, const TaskRecord &t, uint8_t) {
    HostOutput &out = w.Out();
    SOBeginTextCell(out);
    // One indent per level below the first, for the twenty levels counted.
    for (uint32_t level = 2; level <= t.outlineLevel && level <= MPP_NAME_INDENTED_LEVELS; ++level)
        PutOutText(out, kIndent.text);
    if (t.nameStyle == NameStyle::OutlineNumberFirst) {
        PutOutText(out, t.outlineNumber);
        PutOutText(out, " ");
        PutOutStringKept(out, t.name);
        return;
    }
    if (t.nameHighlighted) SOSetAttribute(out, 8, 2, 1, 0);
    PutOutStringKept(out, t.name);
    SOSetAttribute(out, 8, 2, 0, 0);
}

// The unit the duration cells' values are counted in.
uint16_t ValueUnit(const TaskRecord &t) { return t.durationValuesInHours ? 0 : t.durationUnit; }

void Duration(CellWriter &w, const TaskRecord &t, uint8_t) {
    w.Duration(ValueUnit(t), t.duration, t.durationEstimated);
    w.ShownAs(t.durationUnit, t.durationEstimated);
}
void BaselineDuration(CellWriter &w, const TaskRecord &t, uint8_t) {
    w.Duration(t.baselineDurationUnit, t.baselineDuration, t.durationEstimated);
    w.ShownAs(t.baselineDurationUnit != 0 ? t.baselineDurationUnit : t.durationUnit);
}
// Actual and remaining durations, the variances and the slack are shown
// in the duration's unit; only the duration itself carries the estimate.
void ActualDuration(CellWriter &w, const TaskRecord &t, uint8_t) {
    w.Duration(ValueUnit(t), t.actualDuration, t.durationEstimated);
    w.ShownAs(t.durationUnit);
}
void RemainingDuration(CellWriter &w, const TaskRecord &t, uint8_t) {
    w.Duration(ValueUnit(t), t.remainingDuration, t.durationEstimated);
    w.ShownAs(t.durationUnit);
}
// A custom duration is not marked by the task's estimated duration: the
// program shows Duration1 of an estimated task as "1 day".
void CustomDuration(CellWriter &w, const TaskRecord &t, uint8_t slot) {
    w.Duration(t.custom.durationUnit[slot], t.custom.duration[slot], false);
    w.ShownAs(t.custom.durationUnit[slot]);
}
void FreeSlack(CellWriter &w, const TaskRecord &t, uint8_t) {
    w.Value(&t.freeSlack, HoursWords());
    w.ShownAs(t.durationUnit);
}
void TotalSlack(CellWriter &w, const TaskRecord &t, uint8_t) {
    if (!t.totalSlackStored) return w.Empty();
    w.Value(&t.totalSlack, HoursWords());
    w.ShownAs(t.durationUnit);
}

void DurationVariance(CellWriter &w, const TaskRecord &t, uint8_t) {
    float difference = static_cast<float>(t.duration) - static_cast<float>(t.baselineDuration);
    const TimeUnit unit = t.durationUnit == kMinutes ? TimeUnit::Minutes : TimeUnit::Hours;
    difference /= static_cast<float>(TenthsOf(unit));
    w.Value(&difference, unit == TimeUnit::Minutes ? WordsOf(unit).capitalised.c_str()
                                                   : WordsOf(unit).plain.c_str());
    w.ShownAs(t.durationUnit);
}

void StartVariance(CellWriter &w, const TaskRecord &t, uint8_t) {
    w.Variance(t.start.day, t.start.time, t.baselineStart.day, t.baselineStart.time);
    w.ShownAs(t.durationUnit);
}
void FinishVariance(CellWriter &w, const TaskRecord &t, uint8_t) {
    w.Variance(t.finish.day, t.finish.time, t.baselineFinish.day, t.baselineFinish.time);
    w.ShownAs(t.durationUnit);
}
void LevelingDelay(CellWriter &w, const TaskRecord &t, uint8_t) {
    w.Delay(0, t.levelingDelay, t.levelingDelayUnit);
}

void Predecessors(CellWriter &w, const TaskRecord &t, uint8_t) { Links(w, t.predecessors); }
void Successors(CellWriter &w, const TaskRecord &t, uint8_t) { Links(w, t.successors); }

void Priority(CellWriter &w, const TaskRecord &t, uint8_t) {
    constexpr uint8_t kTextKind = 5;
    constexpr int kPriorityNames = 1;
    // The field table declares this field as text for one file version and as an integer for the
    // other, so the cell's kind decides. The 5 must stay equal to kText in that table.
    if (w.kind == kTextKind) return w.ValueName(kPriorityNames, t.priority);
    // The field is declared as an unsigned 32-bit value and is passed by address, so the priority
    // is first copied into a variable of that width.
    const uint32_t value = t.priority;
    w.Value(&value);
}

// The stored code, or the outline number when there is none.
void Wbs(CellWriter &w, const TaskRecord &t, uint8_t) {
    // Both tests are needed: a text can be allocated and still have no characters, and then the
    // outline number is shown.
    if (t.wbsCode.allocation && t.wbsCode.count > 0) return w.Text(t.wbsCode);
    w.Literal(t.outlineNumber);
}

}  // namespace mpp::task_cells
