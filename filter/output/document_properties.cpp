/*
 * Walks the two property-set streams and hands their text properties to the host. The summary
 * stream goes first, because its code page property sets proc.doc.characterSetWord, which
 * DeliverText then uses to tag texts and to join double-byte characters; a text met before the
 * code page still gets the earlier word. The document summary walk reuses that word and passes
 * heading pairs and document parts to GetProjectInfo. Each value is reached by a jump and the
 * stream position is restored afterwards, so the walks can go on reading pairs in sequence.
 */
#include "output/document_properties.h"

#include <algorithm>

#include "input/stream_length.h"
#include "interface/instance.h"
#include "interface/output_slots.h"
#include "output/project_record.h"

namespace mpp {
namespace {

constexpr uint32_t kTypeText = 30;  // VT_LPSTR
constexpr uint32_t kSummarySectionStart = 48;
constexpr uint32_t kDocumentSummaryStartWord = 44;
constexpr uint32_t kPairSize = 8;
constexpr uint64_t kVectorHeader = 8;  // type and element count

struct SummaryCode {
    uint32_t id;
    uint32_t code;
};
// Maps property ids to the codes given to the host; ids not listed are skipped. Id 1 maps to a
// marker that ProcessDocumentProperty takes as a setting, so it is not delivered as text.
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

// The number of (id, offset) pairs the section claims, but no more than the
// stream can hold from here.
uint32_t PairCount(CharStream &stream, uint32_t length) {
    const uint32_t claimed = fGetLong(stream);
    const uint32_t position = VwCharTell(stream);
    // Bounds the walk when the claimed count is too large: with length 100 and position 56, room
    // is 44 / 8 = 5 whole pairs. The test before the subtraction keeps a position past the end
    // from wrapping to a huge value.
    const uint32_t room = position < length ? (length - position) / kPairSize : 0;
    return std::min(claimed, room);
}

template <std::size_t N>
const SummaryCode *Find(const SummaryCode (&codes)[N], uint32_t id) {
    for (const SummaryCode &entry : codes)
        if (entry.id == id) return &entry;
    return nullptr;
}

void WalkSummary(MppProc &proc, CharStream &stream) {
    const uint32_t length = StreamLength(stream);
    VwCharSeek(stream, kSummarySectionStart, MPP_SEEK_SET);
    // The size is not used, but reading it moves the stream on to the pair count.
    fGetLong(stream);  // section size
    const uint32_t pairs = PairCount(stream, length);
    for (uint32_t i = 0; i < pairs; ++i) {
        const uint32_t id = fGetLong(stream);
        // Counted from the section start. The sum below is made in 64 bits so that an offset such
        // as 0xFFFFFFF0 stays beyond the stream and is refused, where 32 bits would wrap it to 32.
        const uint32_t offset = fGetLong(stream);
        if (const SummaryCode *entry = Find(kSummaryCodes, id))
            ProcessDocumentProperty(proc, stream, entry->code,
                                    uint64_t{kSummarySectionStart} + offset);
    }
}

void WalkDocumentSummary(MppProc &proc, CharStream &stream) {
    const uint32_t length = StreamLength(stream);
    VwCharSeek(stream, kDocumentSummaryStartWord, MPP_SEEK_SET);
    // Unlike in the summary stream, the section start is read from the stream, and the value
    // offsets below are relative to it.
    const uint32_t start = fGetLong(stream);
    VwCharSeek(stream, start, MPP_SEEK_SET);
    fGetLong(stream);  // section size
    const uint32_t pairs = PairCount(stream, length);
    for (uint32_t i = 0; i < pairs; ++i) {
        const uint32_t id = fGetLong(stream);
        const uint64_t offset = uint64_t{start} + fGetLong(stream);
        // Heading pairs and document parts are vectors, so GetProjectInfo is pointed past the
        // eight header bytes, at the first element.
        if (const SummaryCode *entry = Find(kDocumentSummaryCodes, id))
            ProcessDocumentProperty(proc, stream, entry->code, offset);
        else if (id == kHeadingPairsId || id == kDocumentPartsId)
            GetProjectInfo(proc, stream, id, offset + kVectorHeader);
    }
}

void DeliverText(MppProc &proc, CharStream &stream, uint32_t code, uint32_t length) {
    const uint32_t storedLength = fGetLong(stream);
    const uint32_t position = VwCharTell(stream);
    // With a stored length of 6 and only 3 bytes left, count becomes min(5, 3) = 3. A stored
    // length of 0 is handled apart because 0 - 1 would wrap.
    const uint32_t available = position < length ? length - position : 0;
    // The terminating NUL is not delivered; no more is read than is there.
    const uint32_t count = std::min(storedLength > 0 ? storedLength - 1 : 0u, available);
    const uint32_t characterSet = proc.doc.characterSetWord;
    SOBeginProperty(proc, code, &code);
    SOSetPropertyCharSet(proc, characterSet);
    // Holds a lead byte until its second byte arrives; -1 lies outside the byte range and so means
    // none is waiting. A lead byte that ends the text is not delivered.
    int pendingLead = -1;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t byte = fGetByte(stream);
        if (pendingLead >= 0) {
            // The lead byte becomes the high half: under code page 932, bytes 130 and 160 give 130
            // * 256 + 160 = 33440, sent as one character.
            SOAppendChar(proc, static_cast<uint16_t>(pendingLead * 256 + byte));
            pendingLead = -1;
        } else if (IsLeadByte(characterSet, byte)) {
            pendingLead = byte;
        } else {
            SOAppendChar(proc, byte);
        }
    }
    SOEndProperty(proc);
}

}  // namespace

// Puts the code page in the upper 16 bits and marks single-byte pages with 0x100: 1252 gives
// 0x14E40100, while the double-byte 932 gives 0x13A40000.
uint32_t CharacterSetWord(uint32_t codePage) {
    uint32_t word = (codePage << 16) | 0x10000000u;
    if (!IsDoubleByteCodePage(codePage)) word |= 0x100u;
    return word;
}

bool IsLeadByte(uint32_t characterSetWord, uint8_t byte) {
    for (const LeadBytes &entry : kLeadBytes) {
        // Compares whole words, so a single-byte page matches no entry and none of its bytes
        // counts as a lead byte.
        if (CharacterSetWord(entry.codePage) != characterSetWord) continue;
        // Unused ranges are filled with {0, 0}; without the test on last, a zero byte would match
        // them.
        for (const LeadRange &range : entry.ranges)
            if (range.last != 0 && byte >= range.first && byte <= range.last) return true;
    }
    return false;
}

void ProcessDocumentProperty(MppProc &proc, CharStream &stream, uint32_t code,
                             uint64_t valueOffset) {
    const uint32_t saved = VwCharTell(stream);
    const uint32_t length = StreamLength(stream);
    // The type word must lie wholly inside the stream. Passing this test also means that the
    // offset fits the 32-bit cast below.
    if (valueOffset + 4 <= length) {
        VwCharSeek(stream, static_cast<uint32_t>(valueOffset), MPP_SEEK_SET);
        const uint32_t type = fGetLong(stream);
        if (code == kCodePageProperty) {
            proc.doc.characterSetWord = CharacterSetWord(fGetLong(stream));
            SOSetDocumentCharSet(proc, proc.doc.characterSetWord);
        } else if (type == kTypeText) {
            DeliverText(proc, stream, code, length);
        }
    }
    VwCharSeek(stream, saved, MPP_SEEK_SET);
}

void SetupDocumentProperties(MppProc &proc) {
    ObjectRecord &summary = proc.doc.objects.at(PropertySet::Summary);
    if (summary.IsOpen()) WalkSummary(proc, *summary.stream);
    ObjectRecord &documentSummary = proc.doc.objects.at(PropertySet::DocumentSummary);
    if (documentSummary.IsOpen()) WalkDocumentSummary(proc, *documentSummary.stream);
}

}  // namespace mpp
