/*
 * Appends each text to the last block and returns its position, which Text turns back into a span.
 */
#include "data/kept_texts.h"

#include <algorithm>

namespace mpp {
namespace {

constexpr std::size_t kBlockCharacters = 32768;

}  // namespace

KeptText KeptTexts::Keep(std::span<const uint16_t> text) {
    const std::size_t size = text.size() + 1;
    // Appending within the reserved capacity never reallocates, so spans handed out earlier stay
    // valid. A text of 32,768 characters needs 32,769 with its 0 and gets a block of that size.
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < size) {
        blocks_.emplace_back();
        blocks_.back().reserve(std::max(kBlockCharacters, size));
    }
    std::vector<uint16_t> &block = blocks_.back();
    KeptText kept;
    kept.block = static_cast<uint32_t>(blocks_.size() - 1);
    kept.start = static_cast<uint32_t>(block.size());
    kept.size = static_cast<uint32_t>(size);
    block.insert(block.end(), text.begin(), text.end());
    block.push_back(0);
    return kept;
}

std::span<const uint16_t> KeptTexts::Text(const KeptText &kept) const {
    if (kept.size == 0 || kept.block >= blocks_.size()) return {};
    const std::vector<uint16_t> &block = blocks_[kept.block];
    // Added in 64 bits, since a 32-bit sum could wrap and pass.
    if (kept.start + uint64_t{kept.size} > block.size()) return {};
    return {block.data() + kept.start, kept.size};
}

}  // namespace mpp
