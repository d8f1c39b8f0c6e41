#include "resources/resource_reader98.h"

#include "format/custom_field_blocks.h"
#include "format/value_decoders.h"
#include "format/variable_data.h"
#include "resources/resource_custom_fields98.h"

namespace mpp {
namespace {

constexpr uint32_t kEndMarker = 0xFFFFFFFF;
constexpr uint32_t kNameReference = 156;
constexpr uint32_t kInitialsReference = 160;
constexpr uint32_t kCustomReference = 192;
constexpr uint32_t kCanLevelBit = 0x800;

// One pass over the records, up to the first end marker (a record read
// past the end of the stream is one). The first record of each ID is the
// resource's. The word at 192 is the custom-field reference: a stored 0
// means the resource has no custom fields, not that the record is unused
// (real files hold 0 there for every resource without custom fields,
// resources that assignments are made to among them).
void BuildPositions(ResourcePositions98 &positions, CharStream &stream) {
    positions.built = true;
    uint32_t records = 0;
    for (uint64_t p = kFirstResourceRecord98;; p += kResourceRecordSize98, ++records) {
        const auto at = static_cast<uint32_t>(p);
        const RecordView record = stream.At(at, kResourceRecordSize98);
        if (p > UINT32_MAX || record.U32(0) == kEndMarker) {
            positions.end = at;
            // An ID above the number of records is none a resource can have.
            positions.firstById.Finish(records);
            return;
        }
        positions.firstById.Add(record.U32(4), at);
    }
}

uint32_t Ratio(uint64_t part, uint64_t whole) {
    if (whole == 0) return 0;
    const float quotient = static_cast<float>(part) * 10000.0f / static_cast<float>(whole);
    return TruncateToWord(quotient);
}

// A text reference stored complemented; one whose top byte is set is none.
uint32_t TextReference(const RecordView &r, uint32_t offset) {
    const uint32_t reference = ~r.U32(offset);
    return (reference & 0xFF000000u) != 0 ? 0 : reference;
}

void ReadRecord(ResourceRecord &res, const RecordView &r) {
    res.id = r.U32(4);
    res.overallocated = (r.U32(8) & 0x80000u) != 0;
    const uint32_t flags = r.U32(12);
    res.canLevel = (flags & kCanLevelBit) != 0;
    res.customFlagBits = flags;
    res.standardRateUnit = r.U16(16);
    res.overtimeRateUnit = r.U16(18);
    res.accrueAt = r.U8(20);
    res.workgroup = r.U8(22);
    res.calendarNumber = r.U32(24);
    res.availableFrom = {r.U16(28), r.U16(30)};
    res.availableTo = {r.U16(32), r.U16(34)};
    r.Bytes(36, std::span(res.standardRate.bytes, 8));
    r.Bytes(44, std::span(res.overtimeRate.bytes, 8));
    // Hundredths of a percent, as Project 2000 keeps them: 50% stays 5000.
    SetAmount(res.maxUnits, r.U32(52));
    // Six-byte amounts.
    ValueArea *const amounts[] = {&res.work, &res.actualWork, &res.baselineWork,
                                  &res.overtimeWork, &res.costPerUse, &res.remainingWork,
                                  &res.regularWork, &res.actualOvertimeWork,
                                  &res.remainingOvertimeWork};
    uint32_t at = 56;
    for (ValueArea *amount : amounts) {
        SetAmount(*amount, r.Amount48(at));
        at += 6;
    }
    res.percentWorkComplete = Ratio(Amount(res.actualWork), Amount(res.work));
    SetAmount(res.tableValue, r.U32(110));
    ValueArea *const costs[] = {&res.actualCost, &res.cost, &res.baselineCost,
                                &res.remainingCost, &res.overtimeCost, &res.actualOvertimeCost,
                                &res.remainingOvertimeCost};
    at = 114;
    for (ValueArea *amount : costs) {
        SetAmount(*amount, r.Amount48(at));
        at += 6;
    }
}

}  // namespace

uint32_t NextResourcePosition98(ResourceState &state, DocumentObjects &objects,
                                uint32_t previous) {
    CharStream *stream = objects.Open(Stream98::ResourceFixed);
    if (stream == nullptr) return 0;
    ResourcePositions98 &positions = state.positions98;
    if (!positions.built) BuildPositions(positions, *stream);
    // The walk goes on past as many missing IDs as records were passed over.
    return positions.firstById.FindNext(previous).value_or(positions.end);
}

uint32_t ReadResource98(ResourceState &state, DocumentObjects &objects, uint32_t lastResourceId) {
    const uint32_t p = NextResourcePosition98(state, objects, lastResourceId);
    if (p == 0) return MPP_NO_RECORD;
    const RecordView r = objects.Open(Stream98::ResourceFixed)->At(p, kResourceRecordSize98);
    ResourceRecord &res = state.current;
    res.uniqueId = r.U32(0);
    if (res.uniqueId == MPP_NO_RECORD) return MPP_NO_RECORD;
    ReadRecord(res, r);
    if (!state.calendars98.exists)
        res.baseCalendarNotAvailable = true;
    else if (const TextRecord *name = BaseCalendarName98(state.calendars98, res.calendarNumber))
        CopyText(*name, res.baseCalendarName);
    CharStream *variable = objects.Open(Stream98::ResourceVar);
    if (variable != nullptr) {
        for (auto [offset, text] : {std::pair{kNameReference, &res.name},
                                    std::pair{kInitialsReference, &res.initials}}) {
            const uint32_t reference = TextReference(r, offset);
            if (reference != 0) ReadChainedText(*variable, *text, reference);
        }
        const uint32_t custom = ~r.U32(kCustomReference);
        if (custom != 0 && custom != kEndMarker)
            ReadCustomFieldBlock(*variable, custom, [&](uint32_t id, uint32_t, const RecordView &item) {
                DecodeResourceCustomField98(res, *variable, id, item);
            });
    }
    AddToResourceTable(state.table, res);
    return res.id;
}

}  // namespace mpp
