#include "tasks/task_reader98.h"

#include "input/custom_field_dispatch.h"
#include "input/stream_length.h"
#include "input/value_decoders.h"
#include "input/variable_data.h"
#include "interface/instance.h"
#include "tasks/outline_number.h"
#include "tasks/task_custom_fields.h"
#include "tasks/task_section.h"
#include "tasks/task_table.h"

namespace mpp {
namespace {

constexpr uint32_t kLayoutWord = 1236;
constexpr uint32_t kStatusFromEnd = 30;
constexpr uint32_t kLiveWord = 272;
constexpr uint32_t kNameReference = 264;
constexpr uint32_t kCustomFlags = 268;
constexpr uint32_t kCustomReference = 312;

void BuildPositions(TaskPositions98 &positions, CharStream &stream) {
    positions.built = true;
    const uint32_t end = StreamLength(stream);
    VwCharSeek(stream, kLayoutWord, MPP_SEEK_SET);
    const RecordLayout98 layout = TaskRecordLayout(fGetWord(stream));
    positions.recordSize = layout.recordSize;
    for (uint64_t p = layout.firstRecord; p < end; p += layout.recordSize) {
        const auto at = static_cast<uint32_t>(p);
        VwCharSeek(stream, at + layout.recordSize - kStatusFromEnd, MPP_SEEK_SET);
        const uint8_t status = fGetByte(stream);
        VwCharSeek(stream, at + 4, MPP_SEEK_SET);
        uint32_t taskId = fGetLong(stream);
        if (status != 0x00 && status != 0xFF) taskId = 0xFFFFFFFF;
        VwCharSeek(stream, at + kLiveWord, MPP_SEEK_SET);
        if (fGetLong(stream) != 0) continue;
        positions.firstById.emplace(taskId, at);
    }
}

uint64_t Amount48(CharStream &stream) { return static_cast<uint64_t>(fGetDouble(stream)); }

void DateAt(CharStream &stream, DateMember &date) {
    date.time = fGetWord(stream);
    date.day = fGetWord(stream);
}

uint32_t Ratio(double part, double whole) {
    if (whole == 0) return 0;
    const float quotient = static_cast<float>(part) * 10000.0f / static_cast<float>(whole);
    return TruncateToWord(quotient);
}

// Reads the record at `p` into the task, in the order of its fields.
void ReadRecord(MppProc &proc, CharStream &s, uint32_t p) {
    TaskRecord &t = proc.doc.currentTask;
    auto at = [&](uint32_t offset) { VwCharSeek(s, p + offset, MPP_SEEK_SET); };
    at(4);
    t.taskId = fGetLong(s);
    t.flagWord = fGetLong(s);
    const uint8_t b12 = fGetByte(s), b13 = fGetByte(s);
    fGetByte(s);
    const uint8_t b15 = fGetByte(s);
    t.yesNo65 = b12 & 1;
    t.yesNo58 = (b12 >> 1) & 1;
    t.yesNo74 = (b12 >> 5) & 1;
    t.yesNo73 = (b12 >> 6) & 1;
    t.yesNo64 = (b13 >> 1) & 1;
    t.yesNo69 = (b15 >> 2) & 1;
    t.yesNo60 = fGetByte(s);
    t.yesNo59 = fGetByte(s);
    fGetByte(s);
    const uint8_t b19 = fGetByte(s);
    t.yesNo61 = (b19 >> 4) & 1;
    t.yesNo62 = (b19 >> 3) & 1;
    for (DateMember *d : {&t.date23, &t.date24, &t.date70, &t.date71}) DateAt(s, *d);
    t.hours26 = fGetLong(s);
    t.hours27 = fGetLong(s);
    at(48);
    t.outlineLevel = fGetWord(s);
    GetOutLineNumber(proc.doc.save, t.outlineLevel, t.outlineNumber);
    at(68);
    t.duration1 = fGetLong(s);
    t.durationUnit1 = fGetWord(s);
    t.duration19 = fGetLong(s);
    t.duration20 = fGetLong(s);
    t.duration18 = fGetLong(s);
    t.durationUnit18 = fGetWord(s);
    t.choice54 = fGetWord(s);
    t.delay28 = fGetLong(s);
    t.delayUnit28 = fGetWord(s);
    for (DateMember *d : {&t.date2, &t.date3, &t.date13, &t.date16, &t.date12, &t.date15, &t.date55})
        DateAt(s, *d);
    at(128);
    t.choice7 = fGetWord(s);
    t.ratio8 = Ratio(t.duration19, t.duration1);
    at(134);
    t.choice76 = fGetWord(s);
    t.choice44 = fGetWord(s);
    DateAt(s, t.date57);
    at(156);
    DateAt(s, t.date22);
    DateAt(s, t.date25);
    at(168);
    for (ValueArea *a : {&t.work5, &t.work29, &t.work30, &t.work31}) SetAmount(*a, Amount48(s));
    t.ratio9 = Ratio(static_cast<double>(Amount(t.work30)), static_cast<double>(Amount(t.work5)));
    for (ValueArea *a : {&t.work33, &t.work34}) SetAmount(*a, Amount48(s));
    SetAmount(t.work32, Amount(t.work33) + Amount(t.work34));
    // A difference: its bits are the two's complement of a negative amount.
    SetAmount(t.work35, Amount(t.work5) - Amount(t.work32));
    for (ValueArea *a : {&t.cost41, &t.cost42, &t.cost43, &t.cost6, &t.cost37, &t.cost39, &t.cost40,
                         &t.cost38})
        SetAmount(*a, Amount48(s));
}

// The bitwise complement of the stored reference; a reference whose top
// byte is set is none.
uint32_t NameReference(CharStream &s, uint32_t p) {
    VwCharSeek(s, p + kNameReference, MPP_SEEK_SET);
    const uint32_t reference = ~fGetLong(s);
    return (reference & 0xFF000000u) != 0 ? 0 : reference;
}

}  // namespace

RecordLayout98 TaskRecordLayout(uint16_t word1236) {
    return (word1236 & 7) == 7 ? RecordLayout98{316, 1264} : RecordLayout98{366, 1464};
}

uint32_t FindNextTaskPos(MppProc &proc, uint32_t previous) {
    ObjectRecord &tasks = proc.doc.objects.at(Stream98::TaskFixed);
    if (!tasks.IsOpen()) return 0;
    TaskPositions98 &positions = proc.doc.taskPositions98;
    if (!positions.built) BuildPositions(positions, *tasks.stream);
    auto found = positions.firstById.find(previous + 1);
    return found == positions.firstById.end() ? 0 : found->second;
}

uint32_t GetTaskInformation(MppProc &proc) {
    const uint32_t p = FindNextTaskPos(proc, proc.doc.save.lastTaskId);
    if (p == 0) return MPP_NO_RECORD;
    CharStream &s = *proc.doc.objects.at(Stream98::TaskFixed).stream;
    TaskRecord &task = proc.doc.currentTask;
    VwCharSeek(s, p, MPP_SEEK_SET);
    task.uniqueId = fGetLong(s);
    if (task.uniqueId == MPP_NO_RECORD) return MPP_NO_RECORD;
    ReadRecord(proc, s, p);

    ObjectRecord &variable = proc.doc.objects.at(Stream98::TaskVar);
    const uint32_t name = NameReference(s, p);
    if (name != 0 && variable.IsOpen()) GetTextString(*variable.stream, task.name, name);
    VwCharSeek(s, p + kCustomFlags, MPP_SEEK_SET);
    task.customFlags = fGetLong(s);
    PushtoTaskTable(proc.doc.taskTable, task);

    VwCharSeek(s, p + kCustomReference, MPP_SEEK_SET);
    uint32_t custom = ~fGetLong(s);
    if (variable.IsOpen()) {
        if (custom > StreamLength(*variable.stream)) custom = 0;
        if (custom != 0 && custom != 0xFFFFFFFF) {
            CharStream &v = *variable.stream;
            GetManualEntryFieldInfo(v, custom, [&](uint32_t id, uint32_t, const ItemData &data) {
                GetTaskFieldData(task, v, id, data);
            });
        }
    }
    return task.taskId;
}

}  // namespace mpp
