#include "tasks/task_reader2000.h"

#include "format/hyperlinks.h"
#include "format/value_decoders.h"
#include "format/variable_data.h"
#include "input/byte_cursor.h"

namespace mpp {
namespace {

constexpr uint32_t kLinkIndexStart = 20;
constexpr uint32_t kLinkIndexEntry = 10;
constexpr uint32_t kLinkRecordRead = 20;
constexpr uint32_t kPropsStart = 1280;
constexpr uint8_t kSlash = 0x2F;
// The fixed record as far as the reader looks: its last field ends at 240.
constexpr uint32_t kFixedRecordRead = 240;

// The link records of "TBkndCons": 20 bytes each {u32 link unique ID, u32
// predecessor, u32 successor, u16 type (0 FF, 1 FS, 2 SF, 3 SS), u16 lag
// unit, u32 lag in tenths of a minute}, found through "FixedMeta".
void BuildLinks(TaskIndexes2000 &index, CharStream *meta, CharStream *data) {
    index.linksBuilt = true;
    if (meta == nullptr || data == nullptr) return;
    index.fileHasLinks = true;
    const RecordView entries = meta->Whole();
    if (entries.Size() > kLinkIndexStart) {
        const std::size_t records = (entries.Size() - kLinkIndexStart) / kLinkIndexEntry + 1;
        index.predecessorsOf.Reserve(records);
        index.successorsOf.Reserve(records);
    }
    for (uint64_t at = kLinkIndexStart; at < entries.Size(); at += kLinkIndexEntry) {
        const RecordView link = data->At(entries.U32(static_cast<uint32_t>(at)), kLinkRecordRead);
        const uint32_t predecessor = link.U32(4);
        const uint32_t successor = link.U32(8);
        const uint16_t type = link.U16(12);
        const uint16_t lagUnit = link.U16(14);
        const auto lag = static_cast<int32_t>(link.U32(16));
        index.predecessorsOf.Add(successor, {predecessor, type, lagUnit, lag});
        index.successorsOf.Add(predecessor, {successor, type, lagUnit, lag});
    }
    index.predecessorsOf.Finish();
    index.successorsOf.Finish();
}

// One walk of "Props" as a search for any task would make it; the first
// entry of each task ID is the one a search for it stops at.
void BuildSubprojects(TaskIndexes2000 &index, CharStream *props) {
    index.subprojectsBuilt = true;
    if (props == nullptr) return;
    const RecordView bytes = props->Whole();
    ByteCursor s(bytes);
    s.Seek(kPropsStart);
    uint32_t last = 0;
    while (!s.AtEnd()) {
        if (last != kSlash) {
            do {
                last = s.Byte();
            } while (last != kSlash && !s.AtEnd());
            if (last != kSlash) break;
        }
        last = s.Long();
        if (last == 0) continue;
        const uint32_t taskId = s.Long();
        if (!s.Skip(22)) break;
        const uint32_t length = s.Long();
        last = length;
        if (!s.Skip(length) || !s.Skip(28)) break;
        const uint32_t textLength = s.Long();
        if (!s.Skip(2)) break;
        index.subprojectOf.emplace(
            taskId, TaskIndexes2000::Text{static_cast<uint32_t>(s.Tell()), textLength});
        if (s.Tell() % 2 == 1) s.Skip(1);
    }
}

// The duration rule: 0xFFFF0000 and its kin with the high word all ones
// are no duration. (Zeroing every value with bit 1 set as well would turn
// the 10 tenths of a one-minute task into 0.)
uint16_t DurationFormatOf(uint16_t stored) {
    return KeptDurationFormat(stored >= 32 ? static_cast<uint16_t>(stored - 32) : stored);
}

uint32_t DurationRule(uint32_t stored) { return (stored & 0xFFFF0000u) == 0xFFFF0000u ? 0 : stored; }

// The items of the task table's entry: the name and the overallocation.
constexpr uint16_t kNameItem = 0x0B00, kOverallocationItem = 0x4D00;

void ApplyItem(TaskRecord &t, CharStream &s, uint16_t type, uint32_t q) {
    const uint16_t high = type >> 8;
    auto text = [&](TextRecord &target) { ReadCountedText2000(s, target, q); };
    auto eight = [&](ValueArea &target) { s.At(q + 4, 8).Bytes(0, std::span(target.bytes, 8)); };
    auto word32 = [&]() { return s.At(q + 4, 4).U32(0); };
    auto date = [&]() {
        const RecordView v = s.At(q + 4, 4);
        return DateMember{v.U16(0), v.U16(2)};
    };
    if (type == 0x0A00) return text(t.wbsCode);
    if (type == kNameItem) return text(t.name);
    if (type == 0x0C00) return text(t.contact);
    if (high >= 0x0E && high <= 0x17) return text(t.custom.text[high - 0x0E]);
    if (high >= 0x18 && high <= 0x2A && (type & 0x100) == 0) {
        t.custom.start[(type - 0x1800) >> 9] = date();
        return;
    }
    if (high >= 0x19 && high <= 0x2B && (type & 0x100) != 0) {
        t.custom.finish[(type - 0x1900) >> 9] = date();
        return;
    }
    if (high >= 0x2D && high <= 0x36) return eight(t.custom.number[high - 0x2D]);
    if (high >= 0x37 && high <= 0x49 && (type & 0x100) != 0) {
        t.custom.duration[(type - 0x3700) >> 9] = word32();
        return;
    }
    // Each custom duration's format is the u16 of the item right after its
    // value's: types 0x3800, 0x3A00, … 0x4A00.
    if (high >= 0x38 && high <= 0x4A && (type & 0x1FF) == 0) {
        t.custom.durationUnit[(type - 0x3800) >> 9] = DurationFormatOf(s.At(q + 4, 2).U16(0));
        return;
    }
    if (type == kOverallocationItem) {
        t.recordFlags = 0x80000;
        return;
    }
    if (type == 0x4E00) {
        t.objects = s.At(q, 4).U32(0) / 12;
        return;
    }
    if (high >= 0x50 && high <= 0x59) {
        t.custom.date[high - 0x50] = date();
        return;
    }
    if (high >= 0x5A && high <= 0x6D) return text(t.custom.text[high - 0x5A + 10]);
    if (high >= 0x6E && high <= 0x77) return eight(t.custom.number[high - 0x6E + 10]);
    if (type == 0x8500)
        return ReadHyperlink2000(s, q, {t.hyperlinkText, t.hyperlinkAddress, t.hyperlinkSubAddress});
    if (high >= 0x86 && high <= 0x8F) return eight(t.custom.cost[high - 0x86]);
}

// The bytes from 14 of a task's index entry: all ones in every entry
// Project 98, 2000 and 2003 write, with bits cleared (0xFFFFE07F in their
// first four) in the entries Project 2010 and 2013 write. Those programs
// schedule tasks by hand as well: flag word A's bit 6 is set on the tasks
// they show as not critical, and the file does not say which tasks these
// are. Deleted entries hold zeros here.
bool WrittenByLaterProgram(uint32_t fieldMask) { return fieldMask != 0 && fieldMask != 0xFFFFFFFFu; }

// Project 2010 and 2013 keep a task scheduled by hand, in this format, as
// one scheduled from its start with the constraint Start No Earlier Than
// that start; they show it As Soon As Possible.
void ShowHandScheduledTask(TaskRecord &t) {
    constexpr uint16_t kStartNoEarlierThan = 4;
    if (!t.writtenByLaterProgram || t.constraintType != kStartNoEarlierThan) return;
    if (t.constraintDate.day != t.start.day || t.constraintDate.time != t.start.time) return;
    t.constraintType = 0;
    t.constraintDate = {};
}

// The flags of the index entry of a task.
void ApplyEntryFlags(TaskRecord &t, const IndexEntry &element) {
    t.customFlagBits = element.idWord >> 4;
    t.writtenByLaterProgram = WrittenByLaterProgram(element.fieldMask);
    const uint32_t a = element.metaWord;
    const uint16_t b = element.metaValue;
    if (a & 0x4) t.blankRow = true;
    // Bits 5 to 10 of this word are the flags Project 98 keeps in bits 0 to
    // 5 of the byte at 12: milestone, critical, ..., summary.
    if (a & 0x20) t.shownAsRollup = t.shownAsMilestone = true;
    if (a & 0x40) t.shownAsCritical = true;
    // The bit that sets a summary's name in bold is the summary flag.
    if (a & 0x400) t.nameHighlighted = t.shownAsSummary = true;
    if (a & 0x4000) t.shownAsRecurring = true;
    if (a & 0x8000) t.shownAsMarked = true;
    if (a & 0x800000) t.shownAsConfirmed = true;
    if (a & 0x10000000) t.shownAsEffortDriven = true;
    if (b & 0x40) t.shownAsHideBar = true;
    if (b & 0x2000) t.durationEstimated = true;
}

// Finds the row of `wanted`: the index element that holds it, with the
// offset of its fixed record, or a blank row for an ID the index lacks;
// 0 at the end.
uint32_t FindNextTask2000(TaskState &state, DocumentObjects &objects, uint32_t wanted,
                          uint32_t savedCursor, uint32_t &recordOffset) {
    IndexList &list = state.list;
    TaskIndexes2000 &index = state.indexes2000;
    TaskRecord &t = state.current;
    if (list.Empty()) return 0;
    bool end = false;
    if (savedCursor == 0) {
        GotoBeginning(list);
    } else if (!RestorePosition(list, savedCursor) || !GotoNextNode(list)) {
        end = true;
    }
    index.beforeFirst = false;
    const IndexEntry &element = list.Current();
    if (element.secondDataWord == wanted) {
        recordOffset = element.dataOffset;
        t.uniqueId = element.firstDataWord;
        ApplyEntryFlags(t, element);
        return element.secondDataWord;
    }
    if (end) return 0;
    if (index.blankRowsLeft < 0) {
        CharStream *meta = objects.Open(Stream2000::TaskFixedMeta);
        const uint32_t length = meta != nullptr ? meta->Length() : 0;
        index.blankRowsLeft = length > kTaskIndex.startOffset
                                  ? (length - kTaskIndex.startOffset) / kTaskIndex.entrySize + 1
                                  : 0;
    }
    if (index.blankRowsLeft == 0) {
        // No entries left to stand for the missing IDs: the walk goes on
        // with the task the index holds next.
        t.blankRow = false;
        return FindNextTask2000(state, objects, element.secondDataWord, savedCursor, recordOffset);
    }
    --index.blankRowsLeft;
    t.blankRow = true;
    // This element is examined again by the next call; before the first
    // element that means starting from the first element once more.
    if (!GotoPrevNode(list)) index.beforeFirst = true;
    return wanted;
}

// The fixed record's bytes where the stream's window holds all of it, read
// as a view of them reads them (the offsets lie within the record).
struct HeldRecord {
    const uint8_t *bytes;
    uint16_t U16(uint32_t offset) const { return LittleEndianAt<uint16_t>(bytes + offset); }
};

// What the task table keeps of the fixed record, and the outline level
// that numbers the named tasks: all a task read for the table alone needs.
template <class Record>
void ReadTableFields(TaskRecord &t, const Record &r, OutlineCounters &outline, bool named) {
    static_assert(kFixedRecordRead >= 122, "the fields read lie within the record read");
    t.outlineLevel = r.U16(40);
    if (named) AdvanceOutline(outline, t.outlineLevel);
    t.baselineStart = {r.U16(104), r.U16(106)};
    t.baselineFinish = {r.U16(108), r.U16(110)};
    t.priority = r.U16(120);
}

// The rest of the fixed record, for the task's row, and the outline number
// of a named task from the counters its table fields advanced.
void ReadRowFields(TaskRecord &t, const RecordView &r, const OutlineCounters &outline) {
    if (t.name.allocation) WriteOutlineNumber(outline, t.outlineLevel, t.outlineNumber);
    // Dates are {u16 time, u16 day} pairs.
    t.earlyFinish = {r.U16(8), r.U16(10)};
    t.lateStart = {r.U16(12), r.U16(14)};
    t.shownAsResume = {r.U16(20), r.U16(22)};
    t.freeSlack = r.U32(24);
    t.totalSlack = r.U32(28);
    t.duration = DurationRule(r.U32(60));
    // The format Duration is shown in (MPP_DURATION_...), 32 added for an
    // estimate; a code the program does not have keeps none.
    t.durationUnit = DurationFormatOf(r.U16(64));
    t.durationValuesInHours = true;
    t.actualDuration = r.U32(66);
    t.remainingDuration = DurationRule(r.U32(70));
    t.baselineDuration = DurationRule(r.U32(74));
    t.constraintType = r.U16(80);
    if (t.constraintType > 7) t.constraintType = 7;
    t.levelingDelay = r.U32(82);
    t.levelingDelayUnit = r.U16(86);
    DateMember *const dates[] = {&t.start, &t.finish, &t.actualStart, &t.actualFinish};
    uint32_t at = 88;
    for (DateMember *date : dates) {
        *date = {r.U16(at), r.U16(at + 2)};
        at += 4;
    }
    t.constraintDate = {r.U16(112), r.U16(114)};
    t.shownAsStop = {r.U16(116), r.U16(118)};
    t.percentComplete = r.U8(122);
    t.percentWorkComplete = r.U8(124);
    t.type = r.U8(126);
    if (t.type == 1) t.shownAsUpdateNeeded = true;
    t.fixedCostAccrual = r.U8(128);
    t.earlyStart = {r.U16(148), r.U16(150)};
    t.lateFinish = {r.U16(152), r.U16(154)};
    t.shownAsDeadline = {r.U16(164), r.U16(166)};
    // Stored doubles from 168 on.
    ValueArea *const amounts[] = {&t.work, &t.baselineWork, &t.actualWork, &t.remainingWork,
                                  &t.cost};
    at = 168;
    for (ValueArea *amount : amounts) {
        r.Bytes(at, std::span(amount->bytes, 8));
        at += 8;
    }
    SetAmount(t.workVariance, StoredDifference(t.work.bytes, t.baselineWork.bytes));
    // The regular work is the work less the overtime work, and these records
    // keep no overtime work of a task's own: the program shows the work.
    t.regularWork = t.work;
    at = 216;
    r.Bytes(208, std::span(t.fixedCost.bytes, 8));
    for (ValueArea *amount : {&t.actualCost, &t.remainingCost, &t.baselineCost}) {
        r.Bytes(at, std::span(amount->bytes, 8));
        at += 8;
    }
    SetAmount(t.costVariance, StoredDifference(t.cost.bytes, t.baselineCost.bytes));
}

// Every link of the task, in both directions.
void ReadLinks(TaskState &state, DocumentObjects &objects) {
    TaskIndexes2000 &index = state.indexes2000;
    if (!index.linksBuilt)
        BuildLinks(index, objects.Open(Stream2000::ConstraintFixedMeta),
                   objects.Open(Stream2000::ConstraintFixedData));
    TaskRecord &t = state.current;
    t.predecessors = {index.fileHasLinks, index.predecessorsOf.Of(t.uniqueId)};
    t.successors = {index.fileHasLinks, index.successorsOf.Of(t.uniqueId)};
}

void ReadSubproject(TaskState &state, DocumentObjects &objects) {
    TaskIndexes2000 &index = state.indexes2000;
    CharStream *props = objects.Open(Stream2000::Props);
    if (!index.subprojectsBuilt) BuildSubprojects(index, props);
    auto found = index.subprojectOf.find(state.current.id);
    if (found == index.subprojectOf.end() || props == nullptr || found->second.length == 0) return;
    ReadText2000(*props, state.current.subprojectFile, found->second.position,
                 found->second.length);
}

}  // namespace

uint32_t TaskWalkPosition(const TaskState &state) {
    return state.indexes2000.beforeFirst ? 0 : SavedPosition(state.list);
}

void ReadTaskVariableData(TaskState &state, DocumentObjects &objects, uint32_t uniqueId,
                          TaskRecord &task, TaskReading reading) {
    CharStream *meta = objects.Open(Stream2000::TaskVarMeta);
    CharStream *data = objects.Open(Stream2000::TaskVar2Data);
    if (meta == nullptr || data == nullptr) return;
    VarMetaIndex &index = state.indexes2000.varMeta;
    if (!index.Built()) index.Build(*meta);
    // The first run of the key: unique IDs 5 and 65541 share their entries
    // where those follow each other.
    // For the table alone the name's characters go to the table from the
    // stream, not through a text of the record's own.
    index.ForEachInFirstRun(static_cast<uint16_t>(uniqueId), [&](uint16_t type, uint32_t q) {
        if (reading == TaskReading::Row || type == kOverallocationItem)
            ApplyItem(task, *data, type, q);
        else if (type == kNameItem && ReadCountedCharacters2000(*data, state.tableName.characters, q))
            state.tableName.held = true;
    });
}

uint32_t ReadTask2000(TaskState &state, DocumentObjects &objects, uint32_t lastTaskId,
                      uint32_t savedCursor, OutlineCounters &outline, TaskReading reading) {
    uint32_t recordOffset = 0;
    const uint32_t id = FindNextTask2000(state, objects, lastTaskId + 1, savedCursor, recordOffset);
    if (id == 0) return MPP_NO_RECORD;
    TaskRecord &t = state.current;
    t.id = id;
    t.nameStyle = NameStyle::Attributed;
    if (reading == TaskReading::PlaceOnly) return id;
    state.tableName.held = false;
    ReadTaskVariableData(state, objects, t.uniqueId, t, reading);
    CharStream *data = objects.Open(Stream2000::TaskFixedData);
    const bool row = reading == TaskReading::Row;
    if (!t.blankRow && data != nullptr) {
        if (row) {
            const RecordView fixed = data->At(recordOffset, kFixedRecordRead);
            ReadTableFields(t, fixed, outline, bool(t.name.allocation));
            ReadRowFields(t, fixed, outline);
            ShowHandScheduledTask(t);
            ReadLinks(state, objects);
            AddToTaskTable(state.table, t);
        } else {
            // For the table alone, straight from the window where it holds
            // the record, or else through a view of it.
            if (const uint8_t *held = data->InWindow(recordOffset, kFixedRecordRead))
                ReadTableFields(t, HeldRecord{held}, outline, state.tableName.held);
            else
                ReadTableFields(t, data->At(recordOffset, kFixedRecordRead), outline,
                                state.tableName.held);
            AddToTaskTable(state.table, t, state.tableName);
        }
    }
    if (row) ReadSubproject(state, objects);
    return id;
}

}  // namespace mpp

