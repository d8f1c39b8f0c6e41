#include "tasks/task_reader2000.h"

#include "input/stream_length.h"
#include "input/value_decoders.h"
#include "input/variable_data.h"
#include "interface/instance.h"
#include "tasks/outline_number.h"
#include "tasks/task_section.h"

namespace mpp {
namespace {

constexpr uint32_t kVarMetaStart = 24;
constexpr uint32_t kVarMetaEntry = 8;
constexpr uint32_t kLinkIndexStart = 20;
constexpr uint32_t kLinkIndexEntry = 10;
constexpr uint32_t kPropsStart = 1280;
constexpr uint8_t kSlash = 0x2F;

CharStream *Open(DocumentState &doc, Stream2000 s) {
    ObjectRecord &record = doc.objects.at(s);
    return record.IsOpen() ? record.stream.get() : nullptr;
}

void BuildVarMeta(TaskIndexes2000 &index, CharStream &meta) {
    index.varMetaBuilt = true;
    index.varMetaLength = StreamLength(meta);
    bool haveLast = false;
    uint16_t last = 0;
    for (uint64_t at = kVarMetaStart; at + kVarMetaEntry <= index.varMetaLength; at += kVarMetaEntry) {
        VwCharSeek(meta, static_cast<uint32_t>(at), MPP_SEEK_SET);
        const uint16_t key = fGetWord(meta);
        if (!haveLast || key != last) index.firstEntry.emplace(key, static_cast<uint32_t>(at));
        haveLast = true;
        last = key;
    }
}

void BuildLinks(TaskIndexes2000 &index, CharStream *meta, CharStream *data) {
    index.linksBuilt = true;
    if (meta == nullptr || data == nullptr) return;
    const uint32_t length = StreamLength(*meta);
    for (uint64_t at = kLinkIndexStart; at < length; at += kLinkIndexEntry) {
        VwCharSeek(*meta, static_cast<uint32_t>(at), MPP_SEEK_SET);
        const uint32_t record = fGetLong(*meta);
        VwCharSeek(*data, record, MPP_SEEK_SET);
        fGetLong(*data);
        const uint32_t predecessor = fGetLong(*data);
        const uint32_t successor = fGetLong(*data);
        index.lastSuccessorOf[predecessor] = successor;
        index.lastPredecessorOf[successor] = predecessor;
    }
}

// One walk of "Props" as a search for any task would make it; the first
// entry of each task ID is the one a search for it stops at.
void BuildSubprojects(TaskIndexes2000 &index, CharStream *props) {
    index.subprojectsBuilt = true;
    if (props == nullptr) return;
    CharStream &s = *props;
    const uint64_t end = StreamLength(s);
    auto skip = [&](uint64_t bytes) {
        const uint64_t to = VwCharTell(s) + bytes;
        VwCharSeek(s, static_cast<uint32_t>(to < end ? to : end), MPP_SEEK_SET);
        return to <= end;
    };
    VwCharSeek(s, kPropsStart, MPP_SEEK_SET);
    uint32_t last = 0;
    while (VwCharTell(s) < end) {
        if (last != kSlash) {
            do {
                last = fGetByte(s);
            } while (last != kSlash && VwCharTell(s) < end);
            if (last != kSlash) break;
        }
        last = fGetLong(s);
        if (last == 0) continue;
        const uint32_t taskId = fGetLong(s);
        if (!skip(22)) break;
        const uint32_t length = fGetLong(s);
        last = length;
        if (!skip(length) || !skip(28)) break;
        const uint32_t textLength = fGetLong(s);
        if (!skip(2)) break;
        index.subprojectOf.emplace(taskId, TaskIndexes2000::Text{VwCharTell(s), textLength});
        if (VwCharTell(s) % 2 == 1) skip(1);
    }
}

// The duration rule: 0xFFFF0000 and its kin with the high word all ones
// are no duration. (Zeroing every value with bit 1 set as well would turn
// the 10 tenths of a one-minute task into 0.)
uint32_t DurationRule(uint32_t stored) { return (stored & 0xFFFF0000u) == 0xFFFF0000u ? 0 : stored; }

void ReadDate(CharStream &s, uint32_t q, DateMember &date) {
    VwCharSeek(s, q + 4, MPP_SEEK_SET);
    date.time = fGetWord(s);
    date.day = fGetWord(s);
}

// The hyperlink item: three counted texts, the first at q + 16.
void ReadHyperlink(CharStream &s, uint32_t q, TaskRecord &t) {
    VwCharSeek(s, q + 16, MPP_SEEK_SET);
    uint32_t count = fGetLong(s);
    if (count > 0) {
        GetTextString2000(s, t.hyperlinkText, q + 28, count);
    }
    for (TextRecord *text : {&t.hyperlinkAddress, &t.hyperlinkSubAddress}) {
        count = fGetLong(s);
        if (count > 0) GetTextString2000(s, *text, VwCharTell(s) + 8, count);
    }
}

void ApplyItem(TaskRecord &t, CharStream &s, uint16_t type, uint32_t q) {
    const uint16_t high = type >> 8;
    auto text = [&](TextRecord &target) { GetTextString2000(s, target, q, 0); };
    auto eight = [&](ValueArea &target) {
        VwCharSeek(s, q + 4, MPP_SEEK_SET);
        GetNumber(s, 8, target.bytes);
    };
    auto word32 = [&]() {
        VwCharSeek(s, q + 4, MPP_SEEK_SET);
        return fGetLong(s);
    };
    if (type == 0x0A00) return text(t.codeText);
    if (type == 0x0B00) return text(t.name);
    if (type == 0x0C00) return text(t.text56);
    if (high >= 0x0E && high <= 0x17) return text(t.customText[high - 0x0E]);
    if (high >= 0x18 && high <= 0x2A && (type & 0x100) == 0) {
        DateMember d;
        ReadDate(s, q, d);
        t.pairFirstDate[(type - 0x1800) >> 9] = d.day;
        return;
    }
    if (high >= 0x19 && high <= 0x2B && (type & 0x100) != 0) {
        DateMember d;
        ReadDate(s, q, d);
        t.pairSecondDate[(type - 0x1900) >> 9] = d.day;
        return;
    }
    if (high >= 0x2D && high <= 0x36) return eight(t.customNumber[high - 0x2D]);
    if (high >= 0x37 && high <= 0x49 && (type & 0x100) != 0) {
        t.customDuration[(type - 0x3700) >> 9] = word32();
        return;
    }
    if (type == 0x4D00) {
        t.flagWord = 0x80000;
        return;
    }
    if (type == 0x4E00) {
        VwCharSeek(s, q, MPP_SEEK_SET);
        t.count66 = fGetLong(s) / 12;
        return;
    }
    if (high >= 0x50 && high <= 0x59) {
        DateMember d;
        ReadDate(s, q, d);
        t.customDateTime[high - 0x50] = d.time;
        t.customDateDay[high - 0x50] = d.day;
        return;
    }
    if (high >= 0x5A && high <= 0x6D) return text(t.customText[high - 0x5A + 10]);
    if (high >= 0x6E && high <= 0x77) return eight(t.customNumber[high - 0x6E + 10]);
    if (type == 0x8500) return ReadHyperlink(s, q, t);
    if (high >= 0x86 && high <= 0x8F) return eight(t.customCost[high - 0x86]);
}

// Positions "FixedData" at offset 8 of the wanted task's record and returns
// its ID; for an ID the index does not hold, a blank row; 0 at the end.
uint32_t FindNextTask2000(MppProc &proc, uint32_t wanted) {
    DocumentState &doc = proc.doc;
    IndexList &list = doc.taskList;
    TaskIndexes2000 &index = doc.taskIndexes2000;
    TaskRecord &t = doc.currentTask;
    if (list.Empty()) return 0;
    bool end = false;
    if (doc.save.savedTaskCursor == 0) {
        GotoBeginning(list);
    } else if (!RestorePosition(list, doc.save.savedTaskCursor) || !GotoNextNode(list)) {
        end = true;
    }
    index.beforeFirst = false;
    const IndexEntry &element = list.Current();
    if (element.secondDataWord == wanted) {
        CharStream *data = Open(doc, Stream2000::TaskFixedData);
        if (data != nullptr) VwCharSeek(*data, element.dataOffset + 8, MPP_SEEK_SET);
        t.uniqueId = element.firstDataWord;
        t.customFlags = element.idWord >> 4;
        const uint32_t a = element.metaWord;
        const uint16_t b = element.metaValue;
        if (a & 0x4) t.blankRow = 1;
        if (a & 0x20) t.yesNo65 = 1;
        if (a & 0x400) t.highlightName = 1;
        if (a & 0x4000) t.yesNo64 = 1;
        if (a & 0x8000) t.yesNo61 = t.yesNo69 = 1;
        if (a & 0x800000) t.yesNo60 = 1;
        if (a & 0x10000000) t.yesNo59 = 8;
        if (b & 0x40) t.yesNo73 = 1;
        if (b & 0x200) t.yesNo62 = 1;
        if (b & 0x2000) t.queryMark = 1;
        return element.secondDataWord;
    }
    if (end) return 0;
    if (index.blankRowsLeft < 0) {
        CharStream *meta = Open(doc, Stream2000::TaskFixedMeta);
        const uint32_t length = meta != nullptr ? StreamLength(*meta) : 0;
        index.blankRowsLeft = length > kTaskIndex.startOffset
                                  ? (length - kTaskIndex.startOffset) / kTaskIndex.entrySize + 1
                                  : 0;
    }
    if (index.blankRowsLeft == 0) {
        // No entries left to stand for the missing IDs: the walk goes on
        // with the task the index holds next.
        t.blankRow = 0;
        return FindNextTask2000(proc, element.secondDataWord);
    }
    --index.blankRowsLeft;
    t.blankRow = 1;
    // This element is examined again by the next call; before the first
    // element that means starting from the first element once more.
    if (!GotoPrevNode(list)) index.beforeFirst = true;
    return wanted;
}

void ReadFixedRecord(MppProc &proc, CharStream &s, uint32_t recordStart) {
    TaskRecord &t = proc.doc.currentTask;
    auto at = [&](uint32_t offset) { VwCharSeek(s, recordStart + offset, MPP_SEEK_SET); };
    at(10);
    t.date23.day = fGetWord(s);
    at(14);
    t.date24.day = fGetWord(s);
    at(22);
    t.date70.day = fGetWord(s);
    t.hours26 = fGetLong(s);
    t.hours27 = fGetLong(s);
    at(40);
    t.outlineLevel = fGetWord(s);
    if (t.name.allocation) GetOutLineNumber(proc.doc.save, t.outlineLevel, t.outlineNumber);
    at(60);
    t.duration1 = DurationRule(fGetLong(s));
    at(66);
    t.duration19 = fGetLong(s);
    t.duration20 = DurationRule(fGetLong(s));
    t.duration18 = DurationRule(fGetLong(s));
    at(80);
    t.choice54 = fGetWord(s);
    if (t.choice54 > 7) t.choice54 = 7;
    t.delay28 = fGetLong(s);
    t.delayUnit28 = fGetWord(s);
    for (DateMember *d : {&t.date2, &t.date3, &t.date13, &t.date16, &t.date12, &t.date15, &t.date55}) {
        d->time = fGetWord(s);
        d->day = fGetWord(s);
    }
    at(118);
    t.date71.day = fGetWord(s);
    t.choice7 = fGetWord(s);
    t.ratio8 = fGetByte(s);
    fGetByte(s);
    t.ratio9 = fGetByte(s);
    fGetByte(s);
    t.choice76 = fGetByte(s);
    if (t.choice76 == 1) t.yesNo74 = 1;
    t.choice44 = fGetWord(s);
    t.date57.time = fGetWord(s);
    t.date57.day = fGetWord(s);
    at(150);
    t.date22.day = fGetWord(s);
    at(154);
    t.date25.day = fGetWord(s);
    at(168);
    for (ValueArea *a : {&t.work5, &t.work29, &t.work30, &t.work31, &t.cost6}) GetNumber(s, 8, a->bytes);
    uint32_t difference = 0;
    fOperation(t.work5.bytes, t.work29.bytes, 1.0, difference, 2);
    SetAmount(t.work36, difference);
    at(216);
    for (ValueArea *a : {&t.cost39, &t.cost40, &t.cost38}) GetNumber(s, 8, a->bytes);
    difference = 0;
    fOperation(t.cost6.bytes, t.cost38.bytes, 1.0, difference, 2);
    SetAmount(t.cost45, difference);
}

void GetTaskPredecessor(MppProc &proc) {
    DocumentState &doc = proc.doc;
    TaskIndexes2000 &index = doc.taskIndexes2000;
    if (!index.linksBuilt)
        BuildLinks(index, Open(doc, Stream2000::ConstraintFixedMeta),
                   Open(doc, Stream2000::ConstraintFixedData));
    TaskRecord &t = doc.currentTask;
    if (auto s = index.lastSuccessorOf.find(t.uniqueId); s != index.lastSuccessorOf.end())
        t.successorUid = s->second;
    if (auto p = index.lastPredecessorOf.find(t.uniqueId); p != index.lastPredecessorOf.end())
        t.predecessorUid = p->second;
}

void GetSubproject(MppProc &proc) {
    DocumentState &doc = proc.doc;
    TaskIndexes2000 &index = doc.taskIndexes2000;
    CharStream *props = Open(doc, Stream2000::Props);
    if (!index.subprojectsBuilt) BuildSubprojects(index, props);
    auto found = index.subprojectOf.find(doc.currentTask.taskId);
    if (found == index.subprojectOf.end() || props == nullptr || found->second.length == 0) return;
    GetTextString2000(*props, doc.currentTask.subprojectText, found->second.position,
                      found->second.length);
}

}  // namespace

uint32_t TaskWalkPosition(MppProc &proc) {
    return proc.doc.taskIndexes2000.beforeFirst ? 0 : SavedPosition(proc.doc.taskList);
}

void GetTaskMeta(MppProc &proc, uint32_t uniqueId) {
    DocumentState &doc = proc.doc;
    CharStream *meta = Open(doc, Stream2000::TaskVarMeta);
    CharStream *data = Open(doc, Stream2000::TaskVar2Data);
    if (meta == nullptr || data == nullptr) return;
    TaskIndexes2000 &index = doc.taskIndexes2000;
    if (!index.varMetaBuilt) BuildVarMeta(index, *meta);
    const auto key = static_cast<uint16_t>(uniqueId);
    auto first = index.firstEntry.find(key);
    if (first == index.firstEntry.end()) return;
    for (uint64_t at = first->second; at + kVarMetaEntry <= index.varMetaLength; at += kVarMetaEntry) {
        VwCharSeek(*meta, static_cast<uint32_t>(at), MPP_SEEK_SET);
        if (fGetWord(*meta) != key) break;
        const uint16_t type = fGetWord(*meta);
        const uint32_t position = fGetLong(*meta);
        ApplyItem(doc.currentTask, *data, type, position);
    }
}

uint32_t GetTaskInfo2000(MppProc &proc) {
    const uint32_t id = FindNextTask2000(proc, proc.doc.save.lastTaskId + 1);
    if (id == 0) return MPP_NO_RECORD;
    DocumentState &doc = proc.doc;
    TaskRecord &t = doc.currentTask;
    t.taskId = id;
    GetTaskMeta(proc, t.uniqueId);
    CharStream *data = Open(doc, Stream2000::TaskFixedData);
    if (!t.blankRow && data != nullptr) {
        const uint32_t recordStart = VwCharTell(*data) - 8;
        fGetWord(*data);
        ReadFixedRecord(proc, *data, recordStart);
        GetTaskPredecessor(proc);
        PushtoTaskTable(doc.taskTable, t);
    }
    GetSubproject(proc);
    return id;
}

}  // namespace mpp
