#include "tasks/task_reader98.h"

#include "format/custom_field_blocks.h"
#include "format/value_decoders.h"
#include "format/variable_data.h"
#include "tasks/task_custom_fields98.h"

namespace mpp {
namespace {

constexpr uint32_t kLayoutWord = 1236;
constexpr uint32_t kStatusFromEnd = 30;
constexpr uint32_t kShortRecord = 316;  // Project 98's own saves
// The word at 272 marks records that are not tasks with 1 or 2. Project 98
// writes 0 there on tasks, Project 2002 and 2003 write 4 on every task of
// the Project 98 files they save.
constexpr uint32_t kRecordKind = 272;
bool IsTask(uint32_t kind) { return kind != 1 && kind != 2; }
constexpr uint32_t kNameReference = 264;
// The longer records of later programs hold 50 bytes more after the word at
// 272; the words after them are where Project 98 keeps them, counted from
// the record's end.
constexpr uint32_t kCustomFlagsFromEnd = 14;     // the flags from bit 8 of the word here
constexpr uint32_t kCustomReferenceFromEnd = 4;  // 312 in Project 98's records
// Bit 15 of the flag word at 8 marks an estimated duration in the records
// of the later programs; Project 98 has no estimated durations.
constexpr uint32_t kEstimatedBit = 0x8000;

void BuildPositions(TaskPositions98 &positions, CharStream &stream) {
    positions.built = true;
    const uint32_t end = stream.Length();
    const RecordLayout98 layout = TaskRecordLayout(stream.At(kLayoutWord, 2).U16(0));
    positions.recordSize = layout.recordSize;
    // Both layouts' records hold the words read here.
    static_assert(kShortRecord >= kRecordKind + 4 && kShortRecord >= kStatusFromEnd);
    uint32_t taskRecords = 0;
    for (uint64_t p = layout.firstRecord; p < end; p += layout.recordSize) {
        const auto at = static_cast<uint32_t>(p);
        uint8_t status;
        uint32_t taskId, kind;
        // Straight from the stream's window where it holds the record, or
        // else through a view of it.
        if (const uint8_t *held = stream.InWindow(at, layout.recordSize)) {
            status = held[layout.recordSize - kStatusFromEnd];
            taskId = LittleEndianAt<uint32_t>(held + 4);
            kind = LittleEndianAt<uint32_t>(held + kRecordKind);
        } else {
            const RecordView record = stream.At(at, layout.recordSize);
            status = record.U8(layout.recordSize - kStatusFromEnd);
            taskId = record.U32(4);
            kind = record.U32(kRecordKind);
        }
        if (status != 0x00 && status != 0xFF) taskId = 0xFFFFFFFF;
        if (!IsTask(kind)) continue;
        ++taskRecords;
        positions.firstById.Add(taskId, at);
    }
    // The tasks are numbered from 1 up, one ID a record (the walk starts
    // at 1): an ID of 0 or above the number of task records is none a task
    // of the file can have.
    positions.firstById.Finish(taskRecords, 1);
}

DateMember DateAt(const RecordView &r, uint32_t offset) { return {r.U16(offset), r.U16(offset + 2)}; }

uint32_t Ratio(double part, double whole) {
    if (whole == 0) return 0;
    const float quotient = static_cast<float>(part) * 10000.0f / static_cast<float>(whole);
    return TruncateToWord(quotient);
}

bool Bit(uint8_t byte, int bit) { return ((byte >> bit) & 1) != 0; }

// The task's ID, the word after its unique ID.
uint32_t TaskId(const RecordView &r) { return r.U32(4); }

// What the task table keeps of the fixed part of the record, and the
// outline level that numbers the tasks: all a task read for the table
// alone needs.
void ReadTableFields(TaskRecord &t, const RecordView &r, OutlineCounters &outline) {
    t.id = TaskId(r);
    t.recordFlags = r.U32(8);
    t.outlineLevel = r.U16(48);
    AdvanceOutline(outline, t.outlineLevel);
    t.baselineStart = DateAt(r, 112);
    t.baselineFinish = DateAt(r, 116);
    t.priority = r.U16(128);
}

// The rest of the fixed part, field by field, for the task's row, and the
// outline number from the counters its table fields advanced.
void ReadRowFields(TaskRecord &t, const RecordView &r, const OutlineCounters &outline) {
    WriteOutlineNumber(outline, t.outlineLevel, t.outlineNumber);
    t.shownAsRollup = Bit(r.U8(12), 0);
    t.shownAsMilestone = Bit(r.U8(12), 0);
    t.shownAsCritical = Bit(r.U8(12), 1);
    t.shownAsUpdateNeeded = Bit(r.U8(12), 5);
    t.shownAsHideBar = Bit(r.U8(12), 6);
    t.shownAsRecurring = Bit(r.U8(13), 1);
    t.shownAsSummary = Bit(r.U8(12), 5);
    t.shownAsConfirmed = Bit(r.U8(16), 0);
    t.shownAsEffortDriven = Bit(r.U8(17), 3);
    t.shownAsMarked = Bit(r.U8(19), 4);
    t.earlyFinish = DateAt(r, 20);
    t.lateStart = DateAt(r, 24);
    t.shownAsResume = DateAt(r, 28);
    t.shownAsStop = DateAt(r, 32);
    t.freeSlack = r.U32(36);
    // The longer records later programs write hold no total slack there:
    // the word at 40 is the same on every task of such a file.
    if (r.Size() == kShortRecord) t.totalSlack = r.U32(40);
    else t.totalSlackStored = false;
    t.duration = r.U32(68);
    t.durationUnit = KeptDurationFormat(r.U16(72));
    if (r.Size() != kShortRecord) t.durationEstimated = (t.recordFlags & kEstimatedBit) != 0;
    t.actualDuration = r.U32(74);
    t.remainingDuration = r.U32(78);
    t.baselineDuration = r.U32(82);
    t.baselineDurationUnit = KeptDurationFormat(r.U16(86));
    t.constraintType = r.U16(88);
    t.levelingDelay = r.U32(90);
    t.levelingDelayUnit = r.U16(94);
    t.start = DateAt(r, 96);
    t.finish = DateAt(r, 100);
    t.actualStart = DateAt(r, 104);
    t.actualFinish = DateAt(r, 108);
    t.constraintDate = DateAt(r, 120);
    t.percentComplete = Ratio(t.actualDuration, t.duration);
    t.type = r.U16(134);
    t.fixedCostAccrual = r.U16(136);
    // Project 98 tasks have no deadline; the date at 138 is the creation date.
    t.earlyStart = DateAt(r, 156);
    t.lateFinish = DateAt(r, 160);
    // Six-byte amounts from 168 on.
    ValueArea *const amounts[] = {&t.work, &t.baselineWork, &t.actualWork, &t.remainingWork,
                                  &t.actualOvertimeWork, &t.remainingOvertimeWork,
                                  &t.overtimeCost, &t.actualOvertimeCost, &t.remainingOvertimeCost,
                                  &t.cost, &t.fixedCost, &t.actualCost, &t.remainingCost,
                                  &t.baselineCost};
    uint32_t at = 168;
    for (ValueArea *amount : amounts) {
        SetAmount(*amount, r.Amount48(at));
        at += 6;
    }
    t.percentWorkComplete =
        Ratio(static_cast<double>(Amount(t.actualWork)), static_cast<double>(Amount(t.work)));
    SetAmount(t.overtimeWork, Amount(t.actualOvertimeWork) + Amount(t.remainingOvertimeWork));
    // A difference: its bits are the two's complement of a negative amount.
    SetAmount(t.regularWork, Amount(t.work) - Amount(t.overtimeWork));
}

// The bitwise complement of the stored reference; a reference whose top
// byte is set is none.
uint32_t NameReference(const RecordView &r) {
    const uint32_t reference = ~r.U32(kNameReference);
    return (reference & 0xFF000000u) != 0 ? 0 : reference;
}

void ReadVariableData(TaskRecord &task, const RecordView &r, CharStream &variable) {
    uint32_t custom = ~r.U32(r.Size() - kCustomReferenceFromEnd);
    if (custom > variable.Length()) custom = 0;
    if (custom == 0 || custom == 0xFFFFFFFF) return;
    ReadCustomFieldBlock(variable, custom, [&](uint32_t id, uint32_t, const RecordView &item) {
        DecodeTaskCustomField98(task, variable, id, item);
    });
}

}  // namespace

RecordLayout98 TaskRecordLayout(uint16_t word1236) {
    return (word1236 & 7) == 7 ? RecordLayout98{kShortRecord, 1264} : RecordLayout98{366, 1464};
}

uint32_t NextTaskPosition98(TaskState &state, DocumentObjects &objects, uint32_t previous) {
    CharStream *tasks = objects.Open(Stream98::TaskFixed);
    if (tasks == nullptr) return 0;
    TaskPositions98 &positions = state.positions98;
    if (!positions.built) BuildPositions(positions, *tasks);
    // The walk goes on past as many missing IDs as records were passed over.
    return positions.firstById.FindNext(previous).value_or(0);
}

uint32_t ReadTask98(TaskState &state, DocumentObjects &objects, uint32_t lastTaskId,
                    OutlineCounters &outline, TaskReading reading) {
    const uint32_t p = NextTaskPosition98(state, objects, lastTaskId);
    if (p == 0) return MPP_NO_RECORD;
    CharStream &s = *objects.Open(Stream98::TaskFixed);
    const RecordView r = s.At(p, state.positions98.recordSize);
    TaskRecord &task = state.current;
    task.uniqueId = r.U32(0);
    if (task.uniqueId == MPP_NO_RECORD) return MPP_NO_RECORD;
    task.nameStyle = NameStyle::OutlineNumberFirst;
    if (reading == TaskReading::PlaceOnly) return task.id = TaskId(r);
    ReadTableFields(task, r, outline);
    const bool row = reading == TaskReading::Row;
    if (row) {
        ReadRowFields(task, r, outline);
        const LinkTable &links = state.links98;
        task.predecessors = {links.exists, PredecessorsOf(links, task.uniqueId)};
        task.successors = {links.exists, SuccessorsOf(links, task.uniqueId)};
    }

    CharStream *variable = objects.Open(Stream98::TaskVar);
    const uint32_t name = NameReference(r);
    // For the table alone the name's characters go to the table from the
    // stream, not through a text of the record's own.
    TableName &tableName = state.tableName;
    tableName.held = false;
    if (name != 0 && variable != nullptr) {
        if (row)
            ReadChainedText(*variable, task.name, name);
        else
            tableName.held = ReadChainedCharacters(*variable, tableName.characters, name);
    }
    // Flag1..20 are twenty bits from the lowest of the byte after the word's
    // start (bit k of the member is Flag k). The word at 268 is no flag
    // word: it is 0x1FFFFF on tasks with and without flags alike.
    task.customFlagBits = ((r.U32(r.Size() - kCustomFlagsFromEnd) >> 8) & 0xFFFFF) << 1;
    if (row)
        AddToTaskTable(state.table, task);
    else
        AddToTaskTable(state.table, task, tableName);
    if (row && variable != nullptr) ReadVariableData(task, r, *variable);
    return task.id;
}

}  // namespace mpp
