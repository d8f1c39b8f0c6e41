#include "assignments/assignment_reader2000.h"

#include <algorithm>
#include <utility>

#include "assignments/assignment_custom_fields2000.h"
#include "assignments/assignment_join.h"
#include "format/value_decoders.h"
#include "tasks/task_reader2000.h"

namespace mpp {
namespace {

// The fixed record as far as the reader looks: its last field ends at 134.
constexpr uint32_t kFixedRecordRead = 134;
constexpr uint16_t kDelayUnit = 6;
// The assignment's custom flags are two words of its index entry: Flag1..9
// in bits 23..31 and Flag10 in bit 22 of the word at 26, Flag11..20 in bits
// 0..9 of the word at 30.
constexpr uint32_t kFlagWords = 26;
constexpr uint32_t kFlagWordsShift = 10;  // to the record's layout of the first word

// The entries of an assignment are consecutive: its first run of entries,
// which hold its own custom fields and its hyperlink.
void ReadVariableData(AssignmentState &state, DocumentObjects &objects) {
    CharStream *meta = objects.Open(Stream2000::AssignmentVarMeta);
    CharStream *data = objects.Open(Stream2000::AssignmentVar2Data);
    if (meta == nullptr || data == nullptr) return;
    VarMetaIndex &index = state.indexes2000.varMeta;
    if (!index.Built()) index.Build(*meta);
    AssignmentRecord &a = state.current;
    index.ForEachInFirstRun(static_cast<uint16_t>(a.uniqueId), [&](uint16_t type, uint32_t q) {
        DecodeAssignmentItem2000(a, *data, type, q);
    });
}

void ReadCustomFlags(AssignmentRecord &a, DocumentObjects &objects, const IndexEntry &element) {
    CharStream *meta = objects.Open(Stream2000::AssignmentFixedMeta);
    if (meta == nullptr) return;
    const RecordView words = meta->At(element.metaOffset + kFlagWords, 8);
    a.customFlagsA = words.U32(0) >> kFlagWordsShift;
    a.customFlagsB = words.U32(4);
}

DateMember DateAt(const RecordView &r, uint32_t offset) { return {r.U16(offset), r.U16(offset + 2)}; }

// The record as real files lay it out: dates from 12 on, the eight-byte
// values from 54 on.
void ReadFixedRecord(AssignmentRecord &a, const RecordView &r) {
    a.taskUniqueId = r.U32(4);
    // A whole u32: the placeholder assignments the program keeps for tasks
    // without resources hold 0xFFFF0001 here, and resource unique IDs above
    // 65535 keep their high half.
    a.resourceUniqueId = r.U32(8);
    // Each date is a time word (tenths of a minute after midnight) and then
    // its day word.
    a.start = DateAt(r, 12);
    a.finish = DateAt(r, 16);
    // The date at 20 is where work stopped or resumes, not the actual start.
    a.delay = r.U16(24);
    a.levelingDelay = r.U32(30);
    a.delayUnit = kDelayUnit;
    a.rateTable = r.U8(34);
    a.baselineStart = DateAt(r, 36);
    a.baselineFinish = DateAt(r, 40);
    ValueArea *const doubles[] = {&a.units,        &a.work,        &a.actualWork,
                                  &a.regularWork,  &a.remainingWork, &a.baselineWork,
                                  &a.cost,         &a.actualCost,  &a.remainingCost,
                                  &a.baselineCost};
    uint32_t at = 54;
    for (ValueArea *value : doubles) {
        r.Bytes(at, std::span(value->bytes, 8));
        at += 8;
    }
    // No work, no percentage of it done.
    const double work = StoredDouble(a.work.bytes);
    const double actualWork = StoredDouble(a.actualWork.bytes);
    a.percentWorkComplete = work == 0 ? 0 : TruncateToWord(actualWork / work * 100.0);
    // The record keeps no actual dates: the program shows the start once
    // work on the assignment has begun, the finish once all of it is done.
    if (actualWork > 0) a.shownAsActualStart = a.start;
    if (work > 0 && actualWork >= work) a.shownAsActualFinish = a.finish;
    a.workVariance = StoredDifference(a.work.bytes, a.baselineWork.bytes);
    a.costVariance = StoredDifference(a.cost.bytes, a.baselineCost.bytes);
}

// The project's summary task is no row of the task table: its name is in
// the task variable data, under unique ID 0.
void TakeSummaryName(AssignmentRecord &a, TaskState &tasks, DocumentObjects &objects) {
    TaskRecord summary;
    ReadTaskVariableData(tasks, objects, 0, summary);
    if (!summary.name.allocation) return;
    FreeString(a.taskName);
    a.taskName = std::move(summary.name);
}

}  // namespace

uint32_t ReadAssignment2000(AssignmentState &state, DocumentObjects &objects,
                            uint32_t lastAssignmentId, TaskState &tasks,
                            const ResourceTable &resources) {
    // The element with the smallest key above the last one delivered.
    const std::vector<IndexEntry> &elements = state.list.elements;
    auto next = std::upper_bound(elements.begin(), elements.end(), lastAssignmentId,
                                 [](uint32_t key, const IndexEntry &e) { return key < e.key; });
    if (next == elements.end()) return MPP_NO_RECORD;
    AssignmentRecord &a = state.current;
    a.uniqueId = next->key;
    CharStream *data = objects.Open(Stream2000::AssignmentFixedData);
    if (data != nullptr) ReadFixedRecord(a, data->At(next->dataOffset, kFixedRecordRead));
    ReadVariableData(state, objects);
    ReadCustomFlags(a, objects, *next);

    const TaskTableEntry *taskEntry = nullptr;
    if (const ResourceTableEntry *resource =
            JoinTaskAndResource(a, tasks.table, resources, &taskEntry)) {
        if (a.taskUniqueId == 0) TakeSummaryName(a, tasks, objects);
        a.priorityShownAsNumber = true;
        a.baselineStartShown = taskEntry->baselineStartDay;
        a.baselineFinishShown = taskEntry->baselineFinishDay;
        a.overallocationFlags = taskEntry->recordFlags;
        a.overtimeWork = resource->overtimeWork;
        a.actualOvertimeWork = resource->actualOvertimeWork;
        a.remainingOvertimeWork = resource->remainingOvertimeWork;
        a.overtimeCost = resource->overtimeCost;
        a.actualOvertimeCost = resource->actualOvertimeCost;
        a.remainingOvertimeCost = resource->remainingOvertimeCost;
    }
    return a.uniqueId;
}

}  // namespace mpp
