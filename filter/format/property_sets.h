// The document properties: the text properties of the summary and
// document-summary property sets with the character set each is in, in the
// order the sets hold them, and the project record's texts.
#pragma once

#include <cstdint>
#include <vector>

#include "format/project_record.h"
#include "input/char_stream.h"

namespace mpp {

inline constexpr uint32_t kCodePageProperty = 0xFFFFFFFF;

// The character-set word of a code page.
uint32_t CharacterSetWord(uint32_t codePage);
bool IsLeadByte(uint32_t characterSetWord, uint8_t byte);

struct DocumentProperties {
    struct Item {
        // The property's code, or kCodePageProperty where the document's
        // character set is given.
        uint32_t code = 0;
        uint32_t characterSet = 0;  // the character-set word then in force
        // Single bytes, and a lead byte with its trail byte as one character.
        std::vector<uint16_t> characters;
    };
    std::vector<Item> items;
    ProjectValue projectValues[kProjectValueCount]{};
};

// The summary information's moments, FILETIMEs (hundreds of nanoseconds
// since 1601-01-01, UTC); 0 where the set holds none.
struct SummaryTimes {
    uint64_t created = 0;    // property 12
    uint64_t lastSaved = 0;  // property 13
};
SummaryTimes ReadSummaryTimes(CharStream *summary);

// Either stream may be absent.
DocumentProperties ReadDocumentProperties(CharStream *summary, CharStream *documentSummary);

// The item a property gives at `valueOffset` of the set, under `code`
// (kCodePageProperty: the code page, which becomes the character set in
// force); false when it gives none.
bool ReadProperty(const ByteCursor &set, uint32_t code, uint64_t valueOffset,
                  uint32_t &characterSet, DocumentProperties::Item &item);

}  // namespace mpp
