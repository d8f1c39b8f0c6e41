// Texts kept for the whole document (the names of the task and resource
// tables), each with a terminating 0, side by side in blocks of 32,768
// characters: one allocation for many texts, and blocks that never move
// once written, so that a table grows without copying what it holds.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace mpp {

// Where a kept text lies; a size of 0 is no text at all (a kept text has
// at least its terminating 0).
struct KeptText {
    uint32_t block = 0;
    uint32_t start = 0;
    uint32_t size = 0;  // characters with the terminating 0
};

class KeptTexts {
public:
    // Keeps `text` and a 0 after it.
    KeptText Keep(std::span<const uint16_t> text);
    // The text with its terminating 0; empty for no text.
    std::span<const uint16_t> Text(const KeptText &kept) const;

private:
    std::vector<std::vector<uint16_t>> blocks_;
};

}  // namespace mpp
