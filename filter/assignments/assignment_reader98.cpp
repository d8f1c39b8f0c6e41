#include "assignments/assignment_reader98.h"

#include <algorithm>

#include "assignments/assignment_custom_fields98.h"
#include "assignments/assignment_join.h"
#include "format/custom_field_blocks.h"
#include "format/value_decoders.h"

namespace mpp {
namespace {

constexpr uint32_t kLongReference = 234;
constexpr uint32_t kConfirmedBit = 0x1;

DateMember DateAt(const RecordView &r, uint32_t offset) { return {r.U16(offset), r.U16(offset + 2)}; }

uint32_t Ratio(uint64_t part, uint64_t whole) {
    if (whole == 0) return 0;
    const float quotient = static_cast<float>(part) * 10000.0f / static_cast<float>(whole);
    return TruncateToWord(quotient);
}

void ReadRecord(AssignmentRecord &a, const RecordView &r) {
    a.overallocationFlags = r.U32(4);
    a.customFlagsA = r.U32(8);
    a.shownAsConfirmed = (a.customFlagsA & kConfirmedBit) != 0;
    a.customFlagsB = r.U32(12);
    a.taskUniqueId = r.U32(16);
    // The resource's unique ID is a whole u32: the placeholder assignments
    // the program keeps for tasks without resources hold 0xFFFF0001 here.
    a.resourceUniqueId = r.U32(20);
    a.start = DateAt(r, 24);
    a.finish = DateAt(r, 28);
    a.delay = r.U32(36);
    a.delayUnit = r.U16(40);
    a.levelingDelay = r.U32(42);
    a.rateTable = r.U16(62);
    a.baselineStart = DateAt(r, 64);
    a.baselineFinish = DateAt(r, 68);
    a.baselineStartShown = a.baselineStart.day;
    a.baselineFinishShown = a.baselineFinish.day;
    SetAmount(a.units, r.U32(80) / 100);
    // Six-byte amounts from 84 on.
    ValueArea *const amounts[] = {&a.work,           &a.overtimeWork, &a.actualWork,
                                  &a.actualOvertimeWork, &a.regularWork, &a.remainingWork,
                                  &a.remainingOvertimeWork, &a.baselineWork, &a.cost,
                                  &a.actualCost,     &a.remainingCost, &a.overtimeCost,
                                  &a.remainingOvertimeCost, &a.baselineCost};
    uint32_t at = 84;
    for (ValueArea *amount : amounts) {
        SetAmount(*amount, r.Amount48(at));
        at += 6;
    }
    const uint64_t work = Amount(a.work), actualWork = Amount(a.actualWork);
    a.percentWorkComplete = Ratio(actualWork, work);
    // The record keeps no actual dates: the program shows the start once
    // work on the assignment has begun, the finish once all of it is done.
    if (actualWork > 0) a.shownAsActualStart = a.start;
    if (work > 0 && actualWork >= work) a.shownAsActualFinish = a.finish;
    // The difference's low 32 bits: two's complement when negative.
    a.workVariance = static_cast<uint32_t>(work - Amount(a.baselineWork));
}

}  // namespace

uint32_t ReadAssignment98(AssignmentState &state, DocumentObjects &objects, uint32_t &position,
                          const TaskTable &tasks, const ResourceTable &resources) {
    CharStream *fixed = objects.Open(Stream98::AssignmentFixed);
    CharStream *variable = objects.Open(Stream98::AssignmentVar);
    if (fixed == nullptr || variable == nullptr) return MPP_NO_RECORD;
    const uint32_t variableLength = variable->Length();
    const uint32_t fixedLength = fixed->Length();
    // Records whose word at 200 is 0 are not in use. Past the end of the
    // stream that word reads as all ones, so the passing over ends there.
    uint64_t p = position;
    while (p + kAssignmentInUse98 < fixedLength &&
           fixed->At(static_cast<uint32_t>(p + kAssignmentInUse98), 4).U32(0) == 0)
        p += kAssignmentRecord98;
    position = static_cast<uint32_t>(std::min<uint64_t>(p, UINT32_MAX));
    const RecordView r = fixed->At(position, kAssignmentLongRecord98);
    AssignmentRecord &a = state.current;
    a.uniqueId = r.U32(0);
    if (a.uniqueId == MPP_NO_RECORD) return MPP_NO_RECORD;
    ReadRecord(a, r);
    uint32_t size = kAssignmentRecord98;
    uint32_t custom = ~r.U32(kAssignmentInUse98);
    if (custom > variableLength) {
        custom = ~r.U32(kLongReference);
        size = kAssignmentLongRecord98;
    }
    if (custom != 0 && custom != 0xFFFFFFFF)
        ReadCustomFieldBlock(*variable, custom, [&](uint32_t id, uint32_t, const RecordView &item) {
            DecodeAssignmentCustomField98(a, *variable, id, item);
        });
    position = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{position} + size, UINT32_MAX));
    JoinTaskAndResource(a, tasks, resources, nullptr);
    return a.uniqueId;
}

}  // namespace mpp
