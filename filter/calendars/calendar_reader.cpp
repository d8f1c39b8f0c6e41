/*
 * Reads the calendars of either version into one list of FileCalendar entries. Each reader walks
 * fixed-size records, takes the IDs with TakeIds, then follows references into the variable data
 * for the name, which is read for base calendars alone, and for the block of working times.
 * Missing variable data costs a calendar its name or its own times, not its place in the list: the
 * times fall back to DefaultTimes. BaseFirst finally drops repeated IDs and orders the result.
 */
#include "calendars/calendar_reader.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "format/variable_data.h"

namespace mpp {
namespace {

// Project 98: the records and the index of a calendar's working times.
enum : uint32_t { kFirstRecord98 = 108, kRecordSize98 = 36, kTimesIndexSize98 = 12 };
// Project 2000: "FixedMeta" entries, "FixedData" records, "VarMeta" entries.
enum : uint32_t {
    kIndexStart2000 = 16, kIndexEntry2000 = 10, kRecordSize2000 = 12,
    kVarMetaStart = 24, kVarMetaEntry = 8
};
enum : uint16_t { kNameItem = 0x0100, kTimesItem = 0x0300 };
// The "FixedMeta" entry's last word marks the members its record holds; an
// entry without the base calendar's is a calendar left empty, which the
// program's exports do not list.
enum : uint16_t { kHoldsBase = 0x0002 };
// A block of working times is never longer: the week and kMostExceptions
// exceptions of the longer layout.
constexpr uint32_t kMostTimesBytes = 4 + 7 * 60 + kMostExceptions * (4 + 60);

// The IDs at the start of both versions' records; false for a reserved
// record (a negative ID) or none.
bool TakeIds(const RecordView &record, FileCalendar &c) {
    // A record that could not be read is turned away before its IDs are looked at.
    if (record.Lost()) return false;
    c.uniqueId = record.U32(0);
    // Later programs mark a base calendar with a base of 0.
    c.baseUniqueId = record.U32(4) == 0 ? kNoCalendar : record.U32(4);
    c.resourceUniqueId = record.U32(8);
    // The upper half of the u32 range is the negative IDs, so 0xFFFFFFFF (-1) is refused, and so
    // is 0.
    return c.uniqueId != 0 && c.uniqueId < 0x80000000u;
}

bool Usable(uint32_t reference) { return reference != 0 && reference != kNoCalendar; }

// Expects a code point that is no surrogate; Utf8Of replaces those first. U+00E9 takes the
// two-byte branch and gives C3 A9, U+20AC the three-byte one and gives E2 82 AC.
void AppendUtf8(std::string &out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Base calendars first, each group in the order read; a unique ID met
// again is passed over.
std::vector<FileCalendar> BaseFirst(std::vector<FileCalendar> read) {
    std::unordered_set<uint32_t> seen;
    std::vector<FileCalendar> kept;
    // Repeats are dropped before the sorting, so the first calendar read under an ID wins, whether
    // or not it is a base calendar.
    for (FileCalendar &c : read)
        if (seen.insert(c.uniqueId).second) kept.push_back(std::move(c));
    // The partition has to be a stable one to keep the order read within each group.
    std::stable_partition(kept.begin(), kept.end(), [](const FileCalendar &c) { return c.IsBase(); });
    return kept;
}

// Two steps lead to the times: the reference gives a small index, and the complement of the
// index's word at 8 refers to the block itself. A short index or an unusable block reference gives
// the default times.
CalendarTimes Times98(CharStream &variable, uint32_t reference, bool base) {
    const std::vector<uint8_t> index = ReadChainedValue(variable, reference);
    if (index.size() < kTimesIndexSize98) return DefaultTimes(base);
    const uint32_t block = ~RecordView::Over(index).U32(8);
    if (!Usable(block)) return DefaultTimes(base);
    const std::vector<uint8_t> bytes = ReadChainedValue(variable, block);
    return ReadCalendarTimes(RecordView::Over(bytes), kDays98, base);
}

struct Items2000 {
    std::unordered_map<uint32_t, uint32_t> names, times;  // by unique ID: the item's position
};

// Gathers the positions in one pass, so that each calendar needs just a lookup. An entry is the ID
// (u16), the item type (u16) and the position (u32). emplace keeps the first entry when an ID has
// several of one type.
Items2000 ReadItems2000(CharStream &varMeta) {
    Items2000 items;
    const RecordView meta = varMeta.Whole();
    for (uint64_t at = kVarMetaStart; at + kVarMetaEntry <= meta.Size(); at += kVarMetaEntry) {
        const auto entry = static_cast<uint32_t>(at);
        const uint16_t type = meta.U16(entry + 2);
        if (type == kNameItem) items.names.emplace(meta.U16(entry), meta.U32(entry + 4));
        if (type == kTimesItem) items.times.emplace(meta.U16(entry), meta.U32(entry + 4));
    }
    return items;
}

CalendarTimes Times2000(CharStream &var2Data, const Items2000 &items, uint32_t id, bool base) {
    const auto found = items.times.find(id);
    if (found == items.times.end()) return DefaultTimes(base);
    // The block lies wholly inside the stream, or it is not read.
    const uint32_t length = var2Data.At(found->second, 4).U32(0);
    // The length comes from the file, so it is limited before any block of that size is asked for.
    // The sum is made in 64 bits, as a large position would wrap in 32.
    if (length > kMostTimesBytes || uint64_t{found->second} + 4 + length > var2Data.Length())
        return DefaultTimes(base);
    const RecordView block = var2Data.At(found->second + 4, length);
    if (block.Lost()) return DefaultTimes(base);
    return ReadCalendarTimes(block, kDays2000, base);
}

}  // namespace

std::string Utf8Of(const std::vector<uint16_t> &characters) {
    std::string out;
    // The text ends at the first 0 character or at the end of the vector, whichever comes first.
    for (std::size_t i = 0; i < characters.size() && characters[i] != 0; ++i) {
        uint32_t c = characters[i];
        const bool high = c >= 0xD800 && c < 0xDC00;
        const bool nextLow = i + 1 < characters.size() && characters[i + 1] >= 0xDC00 &&
                             characters[i + 1] < 0xE000;
        if (high && nextLow) {
            // A pair makes one character, and ++i consumes its second half: D83D DE00 gives
            // 0x10000 + 0xF400 + 0x200 = U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (characters[++i] - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            // Half a pair on its own has no UTF-8 form and becomes the replacement character.
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::vector<FileCalendar> ReadFileCalendars98(DocumentObjects &objects) {
    std::vector<FileCalendar> read;
    CharStream *fixed = objects.Open(Stream98::CalendarFixed);
    CharStream *variable = objects.Open(Stream98::CalendarVar);
    if (fixed == nullptr) return read;
    const uint32_t end = fixed->Length();
    // The limit counts calendars kept so far, before BaseFirst drops repeats; records that TakeIds
    // refuses do not count. The 64-bit position keeps the end check from wrapping.
    for (uint64_t at = kFirstRecord98; at + kRecordSize98 <= end && read.size() < kMostCalendars;
         at += kRecordSize98) {
        const RecordView record = fixed->At(static_cast<uint32_t>(at), kRecordSize98);
        FileCalendar c;
        if (!TakeIds(record, c)) continue;
        // References are stored complemented: a stored 0xFFFFFFFF becomes 0, which Usable turns
        // away.
        const uint32_t name = ~record.U32(20), times = ~record.U32(32);
        std::vector<uint16_t> characters;
        if (c.IsBase() && variable != nullptr && Usable(name) &&
            ReadChainedCharacters(*variable, characters, name))
            c.name = Utf8Of(characters);
        c.times = variable != nullptr && Usable(times) ? Times98(*variable, times, c.IsBase())
                                                       : DefaultTimes(c.IsBase());
        read.push_back(std::move(c));
    }
    return BaseFirst(std::move(read));
}

std::vector<FileCalendar> ReadFileCalendars2000(DocumentObjects &objects) {
    std::vector<FileCalendar> read;
    CharStream *meta = objects.Open(Stream2000::CalendarFixedMeta);
    CharStream *data = objects.Open(Stream2000::CalendarFixedData);
    CharStream *varMeta = objects.Open(Stream2000::CalendarVarMeta);
    CharStream *var2Data = objects.Open(Stream2000::CalendarVar2Data);
    if (meta == nullptr || data == nullptr) return read;
    const Items2000 items = varMeta != nullptr ? ReadItems2000(*varMeta) : Items2000{};
    const RecordView index = meta->Whole();
    for (uint64_t at = kIndexStart2000; at + kIndexEntry2000 <= index.Size() && read.size() < kMostCalendars;
         at += kIndexEntry2000) {
        const auto entry = static_cast<uint32_t>(at);
        FileCalendar c;
        // The entry's word at 8 is tested first, so the record at the position in its word at 4 is
        // read only for entries that hold a base.
        if ((index.U16(entry + 8) & kHoldsBase) == 0 ||
            !TakeIds(data->At(index.U32(entry + 4), kRecordSize2000), c))
            continue;
        std::vector<uint16_t> characters;
        // The name is looked up by the unique ID that TakeIds has just set, so this must follow
        // it.
        if (const auto name = items.names.find(c.uniqueId); c.IsBase() && var2Data != nullptr &&
            name != items.names.end() && ReadCountedCharacters2000(*var2Data, characters, name->second))
            c.name = Utf8Of(characters);
        c.times = var2Data != nullptr ? Times2000(*var2Data, items, c.uniqueId, c.IsBase())
                                      : DefaultTimes(c.IsBase());
        read.push_back(std::move(c));
    }
    return BaseFirst(std::move(read));
}

}  // namespace mpp
