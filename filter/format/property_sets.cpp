/*
 * Turns a document's two property-set streams into a list of text items, and separately takes two
 * timestamps from the summary stream. Both jobs go through ForEachPair, which hands each (id,
 * offset) pair to a visitor; the code tables pick the ids that become items, and Add appends what
 * ReadProperty can decode. One character-set word is passed by reference through the whole read: a
 * code page property sets it, and texts visited afterwards are decoded under it. The summary is
 * walked first because the document-summary table has no code page entry, so its texts use the
 * word the summary left.
 */
#include "format/property_sets.h"

#include <algorithm>

namespace mpp {
namespace {

constexpr uint32_t kTypeText = 30;  // VT_LPSTR
constexpr uint32_t kTypeFileTime = 64;  // VT_FILETIME
constexpr uint32_t kCreatedId = 12;
constexpr uint32_t kLastSavedId = 13;
constexpr uint32_t kSummarySectionStart = 48;
constexpr uint32_t kDocumentSummaryStartWord = 44;
constexpr uint32_t kPairSize = 8;
constexpr uint64_t kVectorHeader = 8;  // type and element count

struct SummaryCode {
    uint32_t id;
    uint32_t code;
};
constexpr SummaryCode kSummaryCodes[] = {
    {1, kCodePageProperty}, {2, 6}, {3, 5}, {4, 4}, {5, 2}, {6, 1},
};
constexpr SummaryCode kDocumentSummaryCodes[] = {{2, 16}, {3, 54}};

struct LeadRange {
    uint8_t first;
    uint8_t last;
};
struct LeadBytes {
    uint32_t codePage;
    LeadRange ranges[3];
};
// Lead byte ranges, inclusive, with {0, 0} filling unused slots. A code page listed here also
// loses the 0x100 flag in CharacterSetWord, so a new row changes both the word and the decoding.
constexpr LeadBytes kLeadBytes[] = {
    {932, {{129, 159}, {224, 252}, {0, 0}}},
    {936, {{161, 169}, {176, 247}, {0, 0}}},
    {949, {{161, 172}, {176, 200}, {202, 253}}},
    {950, {{161, 198}, {201, 249}, {0, 0}}},
};

bool IsDoubleByteCodePage(uint32_t codePage) {
    return std::any_of(std::begin(kLeadBytes), std::end(kLeadBytes),
                       [&](const LeadBytes &l) { return l.codePage == codePage; });
}

template <std::size_t N>
const SummaryCode *Find(const SummaryCode (&codes)[N], uint32_t id) {
    for (const SummaryCode &entry : codes)
        if (entry.id == id) return &entry;
    return nullptr;
}

// The number of (id, offset) pairs the section claims at the cursor, but
// no more than the set can hold from there.
uint32_t PairCount(ByteCursor &set) {
    const uint32_t claimed = set.Long();
    const uint64_t position = set.Tell();
    // Bounds the loop by the bytes left: a claim of 1000 pairs with 80 bytes remaining gives 10.
    const uint64_t room = position < set.End() ? (set.End() - position) / kPairSize : 0;
    return static_cast<uint32_t>(std::min<uint64_t>(claimed, room));
}

// Calls `visit(id, valueOffset)` for every (id, offset) pair of the
// section that starts at `start`; offsets count from the section's start.
template <typename Visit>
void ForEachPair(ByteCursor set, uint64_t start, Visit visit) {
    set.Seek(start);
    set.Long();  // section size
    const uint32_t pairs = PairCount(set);
    for (uint32_t i = 0; i < pairs; ++i) {
        const uint32_t id = set.Long();
        // Summed in 64 bits, so a large stored offset cannot wrap round to a small one that would
        // pass the later bounds checks.
        const uint64_t offset = start + set.Long();
        visit(set, id, offset);
    }
}

void Add(DocumentProperties &properties, const ByteCursor &set, uint32_t code,
         uint64_t valueOffset, uint32_t &characterSet) {
    DocumentProperties::Item item;
    if (ReadProperty(set, code, valueOffset, characterSet, item))
        properties.items.push_back(std::move(item));
}

void WalkSummary(DocumentProperties &properties, const ByteCursor &set, uint32_t &characterSet) {
    ForEachPair(set, kSummarySectionStart, [&](const ByteCursor &at, uint32_t id, uint64_t offset) {
        if (const SummaryCode *entry = Find(kSummaryCodes, id))
            Add(properties, at, entry->code, offset, characterSet);
    });
}

void WalkDocumentSummary(DocumentProperties &properties, ByteCursor set, uint32_t &characterSet) {
    // The section's start is read from the header here, where the summary walk takes it as fixed
    // at 48.
    set.Seek(kDocumentSummaryStartWord);
    const uint32_t start = set.Long();
    ForEachPair(set, start, [&](const ByteCursor &at, uint32_t id, uint64_t offset) {
        if (const SummaryCode *entry = Find(kDocumentSummaryCodes, id))
            Add(properties, at, entry->code, offset, characterSet);
        else if (id == kHeadingPairsId || id == kDocumentPartsId)
            ReadProjectTexts(at, id, offset + kVectorHeader, properties.projectValues);
    });
}

// A text property: its stored length counts a terminating NUL, which is
// not kept, and the text ends at its first NUL (many files pad the text
// with NULs that the length counts); no more is read than the set holds.
void ReadText(ByteCursor &set, uint32_t characterSet, DocumentProperties::Item &item) {
    const uint32_t storedLength = set.Long();
    const uint64_t position = set.Tell();
    const uint64_t available = position < set.End() ? set.End() - position : 0;
    // Leaves out the counted NUL; a stored length of 0 stays 0 instead of wrapping to a huge
    // count.
    const auto count =
        static_cast<uint32_t>(std::min<uint64_t>(storedLength > 0 ? storedLength - 1 : 0u, available));
    int pendingLead = -1;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t byte = set.Byte();
        // A zero byte ends the text only when no lead byte is waiting; after a lead byte it is
        // taken as the trail byte.
        if (byte == 0 && pendingLead < 0) break;
        if (pendingLead >= 0) {
            // Under code page 932 the bytes 0x83 0x41 become the one character 0x8341. A lead byte
            // left without a trail byte when the count runs out is dropped.
            item.characters.push_back(static_cast<uint16_t>(pendingLead * 256 + byte));
            pendingLead = -1;
        } else if (IsLeadByte(characterSet, byte)) {
            pendingLead = byte;
        } else {
            item.characters.push_back(byte);
        }
    }
}

}  // namespace

// Code page 1252 gives 0x14E40100; the double-byte page 932 gives 0x13A40000, without the 0x100
// flag.
uint32_t CharacterSetWord(uint32_t codePage) {
    uint32_t word = (codePage << 16) | 0x10000000u;
    if (!IsDoubleByteCodePage(codePage)) word |= 0x100u;
    return word;
}

bool IsLeadByte(uint32_t characterSetWord, uint8_t byte) {
    for (const LeadBytes &entry : kLeadBytes) {
        if (CharacterSetWord(entry.codePage) != characterSetWord) continue;
        // The test on last keeps a zero byte from matching an unused {0, 0} slot. A word of 0, in
        // force before any code page is read, matches no entry, so every byte then stands alone.
        for (const LeadRange &range : entry.ranges)
            if (range.last != 0 && byte >= range.first && byte <= range.last) return true;
    }
    return false;
}

bool ReadProperty(const ByteCursor &setAt, uint32_t code, uint64_t valueOffset,
                  uint32_t &characterSet, DocumentProperties::Item &item) {
    ByteCursor set = setAt;
    if (valueOffset + 4 > set.End()) return false;
    set.Seek(valueOffset);
    const uint32_t type = set.Long();
    item.code = code;
    // Handled before the text check, since a code page is not stored as text. Its item has no
    // characters and marks where the new character set takes effect.
    if (code == kCodePageProperty) {
        characterSet = CharacterSetWord(set.Long());
        item.characterSet = characterSet;
        return true;
    }
    if (type != kTypeText) return false;
    item.characterSet = characterSet;
    ReadText(set, characterSet, item);
    return true;
}

SummaryTimes ReadSummaryTimes(CharStream *summary) {
    SummaryTimes times;
    if (summary == nullptr) return times;
    const RecordView whole = summary->Whole();
    ForEachPair(ByteCursor(whole), kSummarySectionStart,
                [&](const ByteCursor &at, uint32_t id, uint64_t offset) {
                    // Twelve bytes are the type word and the two halves of the time.
                    if ((id != kCreatedId && id != kLastSavedId) || offset + 12 > at.End()) return;
                    ByteCursor value = at;
                    value.Seek(offset);
                    if (value.Long() != kTypeFileTime) return;
                    // The low half is read in its own statement because the operands of | have no
                    // fixed evaluation order, and each read moves the cursor.
                    const uint64_t low = value.Long();
                    (id == kCreatedId ? times.created : times.lastSaved) =
                        low | (uint64_t{value.Long()} << 32);
                });
    return times;
}

DocumentProperties ReadDocumentProperties(CharStream *summary, CharStream *documentSummary) {
    DocumentProperties properties;
    uint32_t characterSet = 0;
    if (summary != nullptr) {
        const RecordView set = summary->Whole();
        WalkSummary(properties, ByteCursor(set), characterSet);
    }
    if (documentSummary != nullptr) {
        const RecordView set = documentSummary->Whole();
        WalkDocumentSummary(properties, ByteCursor(set), characterSet);
    }
    return properties;
}

}  // namespace mpp
