/*
 * Finds the name of a calendar's base calendar in two file forms. For Project 98, the records are
 * read once into a table, and a lookup goes from the calendar to its base number and on to that
 * entry's name. For Project 2000, two maps are built at the first lookup, from number to name key
 * and from key to text position, and the text itself is read at each call.
 */
#include "resources/calendars.h"

#include "format/variable_data.h"

namespace mpp {
namespace {

constexpr uint32_t kFirstRecord98 = 108;
constexpr uint32_t kRecordSize98 = 36;
constexpr uint32_t kGrowth = 10;
constexpr uint32_t kNoValue = 0xFFFFFFFF;

constexpr uint32_t kIndexStart2000 = 56;
constexpr uint32_t kIndexEntry2000 = 10;
constexpr uint32_t kPassedOver = 0x100;
constexpr uint32_t kVarMetaStart = 24;
constexpr uint32_t kVarMetaEntry = 8;
constexpr uint16_t kNameItem = 0x100;

const Calendar98 kSpareCalendar{};

// The first entry of `number`; a number of 0 meets a spare all-zero entry
// while the table has one.
const Calendar98 *Find(const CalendarTable98 &table, uint32_t number) {
    // Tested before the spare, so a real calendar numbered 0 wins over it.
    if (auto found = table.firstByNumber.find(number); found != table.firstByNumber.end())
        return &table.entries[found->second];
    if (number == 0 && table.entries.size() < table.capacity) return &kSpareCalendar;
    return nullptr;
}

void BuildNames2000(CalendarNames2000 &names, CharStream &meta, CharStream &data,
                    CharStream &varMeta) {
    names.built = true;
    const RecordView index = meta.Whole();
    for (uint64_t at = kIndexStart2000; at < index.Size(); at += kIndexEntry2000) {
        const auto entry = static_cast<uint32_t>(at);
        // A flagged index entry adds no name key, and its data record is never read.
        if (index.U32(entry) & kPassedOver) continue;
        const RecordView record = data.At(index.U32(entry + 4), 8);
        // Emplace keeps the first entry when a number occurs twice; the map of positions below
        // does the same.
        names.nameKeyByNumber.emplace(record.U32(0), record.U32(4));
    }
    const RecordView items = varMeta.Whole();
    for (uint64_t at = kVarMetaStart; at < items.Size(); at += kVarMetaEntry) {
        const auto entry = static_cast<uint32_t>(at);
        if ((items.U16(entry + 2) & kNameItem) == 0) continue;
        names.namePositionByKey.emplace(items.U16(entry), items.U32(entry + 4));
    }
}

}  // namespace

void ReadCalendars98(CalendarTable98 &table, CharStream &fixed, CharStream *variable) {
    const uint32_t end = fixed.Length();
    for (uint64_t at = kFirstRecord98; at < end; at += kRecordSize98) {
        // Capacity is a count that Find compares, not the vector's storage. From 0, ten entries
        // fill it and an eleventh raises it to 20; while it is full, number 0 finds no spare.
        if (!table.exists || table.entries.size() >= table.capacity) table.capacity += kGrowth;
        table.exists = true;
        const RecordView record = fixed.At(static_cast<uint32_t>(at), kRecordSize98);
        Calendar98 calendar;
        calendar.number = record.U32(0);
        calendar.baseNumber = record.U32(4);
        calendar.third = record.U32(8);
        calendar.keptWord = record.U16(28);
        // The position is stored with its bits inverted: 0xFFFFFFEF gives 16. Stored words of all
        // ones or all zeros mean no name.
        const uint32_t name = ~record.U32(20);
        if (name != 0 && name != kNoValue && variable != nullptr)
            ReadChainedText(*variable, calendar.name, name);
        // Must come before push_back, since the size is then still the new entry's own index.
        table.firstByNumber.emplace(calendar.number, table.entries.size());
        table.entries.push_back(std::move(calendar));
    }
}

const TextRecord *BaseCalendarName98(const CalendarTable98 &table, uint32_t calendarNumber) {
    const Calendar98 *own = Find(table, calendarNumber);
    if (own == nullptr) return nullptr;
    const Calendar98 *base = Find(table, own->baseNumber);
    // The result points into the table, so it holds only until the entries change.
    return base != nullptr && base->name.allocation ? &base->name : nullptr;
}

void ReadBaseCalendarName2000(CalendarNames2000 &names, DocumentObjects &objects,
                              uint32_t calendarNumber, TextRecord &name) {
    CharStream *meta = objects.Open(Stream2000::CalendarFixedMeta);
    CharStream *data = objects.Open(Stream2000::CalendarFixedData);
    CharStream *varMeta = objects.Open(Stream2000::CalendarVarMeta);
    CharStream *var2Data = objects.Open(Stream2000::CalendarVar2Data);
    // Checked before building, so a missing stream leaves the maps unbuilt and the name untouched.
    if (meta == nullptr || data == nullptr || varMeta == nullptr || var2Data == nullptr) return;
    if (!names.built) BuildNames2000(names, *meta, *data, *varMeta);
    auto key = names.nameKeyByNumber.find(calendarNumber);
    // Keys are 16 bits: a name key above 65535 names no item.
    if (key == names.nameKeyByNumber.end() || key->second == 0 || key->second > 0xFFFF) return;
    // The range check above matters here: 65537 would be cut to 1 and find another item's text.
    auto position = names.namePositionByKey.find(static_cast<uint16_t>(key->second));
    if (position == names.namePositionByKey.end()) return;
    ReadCountedText2000(*var2Data, name, position->second);
}

}  // namespace mpp
