#include "resources/resource_reader2000.h"

#include "format/hyperlinks.h"
#include "format/value_decoders.h"
#include "format/variable_data.h"

namespace mpp {
namespace {

// The fixed record as far as the reader looks: its last field ends at 188.
constexpr uint32_t kFixedRecordRead = 188;
// Bits of the index entry's flag word A. The scheduling program's own
// exports of real files show the resources marked overallocated where bit 5
// is set, and only there (bit 14 of flag word B is set on most resources,
// overallocated or not).
constexpr uint32_t kCanLevel = 0x1000;
constexpr uint32_t kOverallocated = 0x20;

// The custom flags, in the index entry's word at offset 28: Flag10 in bit 5,
// Flag1 to Flag9 in bits 6 to 14, Flag11 to Flag20 in bits 15 to 24 (the
// order of the program's field numbers). The record keeps them as Project
// 98 does: Flag1 to Flag10 in bits 6 to 15, Flag11 to Flag20 in bits 21 to 30.
uint32_t CustomFlagBits(uint32_t word) {
    const uint32_t flag1To9 = word & (0x1FFu << 6);
    const uint32_t flag10 = ((word >> 5) & 1u) << 15;
    const uint32_t flag11To20 = ((word >> 15) & 0x3FFu) << 21;
    return flag1To9 | flag10 | flag11To20;
}

// The later programs give every resource a field map item: {u32 length,
// the same length again, u32 count, count x {u32 resource field id, u32
// offset}}. Project 2002 to 2010 keep it under type 0x8F00, Project 2013
// under 0x9100, and the types of all its other items lie as far above those
// of Project 2000 (name 0x0300, initials 0x0500): the map's type gives the
// file's distance from the numbering ApplyItem reads. Project 2000 files
// have no map and the distance 0.
constexpr uint16_t kFieldMapType = 0x8F00;
constexpr uint16_t kLargestTypeShift = 0x1000;
constexpr uint32_t kResourceFieldIdBase = 0x0C400000;  // resource field 0 of the program

bool IsFieldMap(CharStream &s, uint32_t q) {
    const RecordView head = s.At(q, 20);
    if (head.Lost()) return false;
    const uint32_t length = head.U32(0);
    const uint32_t count = head.U32(8);
    return length >= 20 && length == head.U32(4) && count >= 1 && count <= (length - 12) / 8 &&
           (head.U32(12) & 0xFFFF0000u) == kResourceFieldIdBase;
}

// The distance of this resource's types from Project 2000's, when its items
// say it; else `known`.
uint16_t TypeShift(const VarMetaIndex &index, CharStream &s, uint16_t key, uint16_t known) {
    uint16_t shift = known;
    index.ForEachEntry(key, [&](uint16_t type, uint32_t q) {
        if ((type & 0xFF) != 0 || type < kFieldMapType || type - kFieldMapType > kLargestTypeShift)
            return;
        if (IsFieldMap(s, q)) shift = static_cast<uint16_t>(type - kFieldMapType);
    });
    return shift;
}

bool In(uint16_t type, uint16_t first, uint16_t last) { return type >= first && type <= last; }

void ApplyItem(ResourceRecord &r, CharStream &s, uint16_t type, uint32_t q) {
    const int k = (type >> 8);  // the custom entry, counted from each range's first type
    auto text = [&](TextRecord &target) { ReadCountedText2000(s, target, q); };
    auto eight = [&](ValueArea &target) { s.At(q + 4, 8).Bytes(0, std::span(target.bytes, 8)); };
    auto date = [&]() {
        const RecordView v = s.At(q + 4, 4);
        return DateMember{v.U16(0), v.U16(2)};
    };
    if (type == 0x0100) return text(r.name);
    if (type == 0x0300) return text(r.initials);
    if (type == 0x0400) return text(r.group);
    if (type == 0x0500) return text(r.code);
    if (type == 0x0600) return text(r.emailAddress);
    if (In(type, 0x0A00, 0x2700)) return text(r.custom.text[k - 0x0A]);
    if (In(type, 0x2800, 0x3100)) {
        r.custom.start[k - 0x28] = date();
        return;
    }
    if (In(type, 0x3200, 0x3B00)) {
        r.custom.finish[k - 0x32] = date();
        return;
    }
    if (In(type, 0x3C00, 0x4F00)) return eight(r.custom.number[k - 0x3C]);
    if (In(type, 0x5000, 0x5900)) {
        r.custom.duration[k - 0x50] = s.At(q + 4, 4).U32(0);
        return;
    }
    if (type == 0x6500) {
        r.objects = s.At(q, 4).U32(0) / 12;
        return;
    }
    if (In(type, 0x6700, 0x7000)) {
        r.custom.date[k - 0x67] = date();
        return;
    }
    if (type == 0x7B00)
        return ReadHyperlink2000(s, q, {r.hyperlinkText, r.hyperlinkAddress, r.hyperlinkSubAddress});
    if (In(type, 0x7D00, 0x8600)) return eight(r.custom.cost[k - 0x7D]);
}

void ReadVariableData(ResourceState &state, DocumentObjects &objects) {
    CharStream *meta = objects.Open(Stream2000::ResourceVarMeta);
    CharStream *data = objects.Open(Stream2000::ResourceVar2Data);
    if (meta == nullptr || data == nullptr) return;
    VarMetaIndex &index = state.indexes2000.varMeta;
    if (!index.Built()) index.Build(*meta);
    const auto key = static_cast<uint16_t>(state.current.uniqueId);
    // Once a resource has shown the file's numbering, a resource without a
    // map of its own is read by it too.
    const uint16_t shift = TypeShift(index, *data, key, state.indexes2000.typeShift);
    state.indexes2000.typeShift = shift;
    // Every entry of the key, in stream order: unique IDs with the same low
    // 16 bits share their entries.
    index.ForEachEntry(key, [&](uint16_t type, uint32_t q) {
        if (type >= shift) ApplyItem(state.current, *data, static_cast<uint16_t>(type - shift), q);
    });
}

void ReadFixedRecord(ResourceRecord &res, const RecordView &r) {
    res.accrueAt = r.U8(12);
    res.workgroup = r.U8(14);
    res.calendarNumber = r.U32(16);
    res.availableFrom = {r.U16(20), r.U16(22)};
    res.availableTo = {r.U16(24), r.U16(26)};
    ValueArea *const doubles[] = {&res.standardRate, &res.overtimeRate, &res.maxUnits,
                                  &res.work, &res.actualWork, &res.baselineWork,
                                  &res.overtimeWork, &res.costPerUse, &res.remainingWork,
                                  &res.regularWork, &res.actualOvertimeWork,
                                  &res.remainingOvertimeWork, &res.tableValue, &res.actualCost,
                                  &res.cost, &res.baselineCost, &res.remainingCost,
                                  &res.overtimeCost, &res.actualOvertimeCost,
                                  &res.remainingOvertimeCost};
    uint32_t at = 28;
    for (ValueArea *value : doubles) {
        r.Bytes(at, std::span(value->bytes, 8));
        at += 8;
    }
    // No work, no percentage of it done.
    const double work = StoredDouble(res.work.bytes);
    res.percentWorkComplete =
        work == 0 ? 0 : TruncateToWord(StoredDouble(res.actualWork.bytes) / work * 100.0);
    res.workVariance = StoredDifference(res.work.bytes, res.baselineWork.bytes);
    res.costVariance = StoredDifference(res.cost.bytes, res.baselineCost.bytes);
}

// Finds the row of `wanted` from the walk position: the element that holds
// it, or a blank row for an ID the index lacks (no more of those than the
// index has entries; after them the walk goes on with the element's own
// ID); 0 at the end.
uint32_t FindNextResource2000(ResourceState &state, DocumentObjects &objects, uint32_t wanted,
                              uint32_t &savedCursor, uint32_t &recordOffset) {
    IndexList &list = state.list;
    if (list.Empty()) return 0;
    if (savedCursor == 0) {
        GotoBeginning(list);
    } else if (!RestorePosition(list, savedCursor) || !GotoNextNode(list)) {
        return 0;
    }
    const IndexEntry &element = list.Current();
    ResourceIndexes2000 &index = state.indexes2000;
    if (index.blankRowsLeft < 0) {
        CharStream *meta = objects.Open(Stream2000::ResourceFixedMeta);
        const uint32_t length = meta != nullptr ? meta->Length() : 0;
        index.blankRowsLeft = length > kResourceIndex.startOffset
                                  ? (length - kResourceIndex.startOffset) / kResourceIndex.entrySize + 1
                                  : 0;
    }
    if (element.key != wanted && index.blankRowsLeft > 0) {
        --index.blankRowsLeft;
        state.current.blankRow = true;
        return wanted;
    }
    ResourceRecord &r = state.current;
    recordOffset = element.dataOffset;
    r.uniqueId = element.firstDataWord;
    r.canLevel = (element.metaWord & kCanLevel) != 0;
    r.overallocated = (element.metaWord & kOverallocated) != 0;
    r.customFlagBits = CustomFlagBits(element.idWord);
    savedCursor = SavedPosition(list);
    return element.key;
}

}  // namespace

bool ResourceFollows2000(const ResourceState &state, uint32_t savedCursor) {
    if (state.list.Empty()) return false;
    return savedCursor == 0 || savedCursor < state.list.elements.size();
}

uint32_t ReadResource2000(ResourceState &state, DocumentObjects &objects, uint32_t lastResourceId,
                          uint32_t &savedCursor) {
    uint32_t recordOffset = 0;
    const uint32_t id =
        FindNextResource2000(state, objects, lastResourceId + 1, savedCursor, recordOffset);
    if (id == 0) return MPP_NO_RECORD;
    ResourceRecord &r = state.current;
    r.id = id;
    if (r.blankRow) return id;
    CharStream *data = objects.Open(Stream2000::ResourceFixedData);
    if (data != nullptr) ReadFixedRecord(r, data->At(recordOffset, kFixedRecordRead));
    ReadBaseCalendarName2000(state.calendars2000, objects, r.calendarNumber, r.baseCalendarName);
    r.baseCalendarNotAvailable = !r.baseCalendarName.allocation;
    ReadVariableData(state, objects);
    AddToResourceTable(state.table, r);
    return id;
}

}  // namespace mpp
