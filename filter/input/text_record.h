// A document text read from the file: 16-bit characters in native order.
#pragma once

#include <cstdint>
#include <memory>

namespace mpp {

struct TextRecord {
    std::unique_ptr<uint16_t[]> allocation;  // null: no text
    uint32_t cursor = 0;                     // index of the next character
    uint32_t count = 0;                      // characters held
};

// Releases the buffer and clears the count; the cursor stays as it was.
// Inline: a record's every text is released after its row.
inline void FreeString(TextRecord &text) {
    if (!text.allocation) return;
    text.allocation.reset();
    text.count = 0;
}

// Makes `copy` hold the characters of `text` in a buffer of its own (an
// absent text gives an absent copy).
void CopyText(const TextRecord &text, TextRecord &copy);

}  // namespace mpp
