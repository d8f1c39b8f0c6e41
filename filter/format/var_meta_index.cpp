#include "format/var_meta_index.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace mpp {

void VarMetaIndex::Build(CharStream &meta) {
    built_ = true;
    entries_ = meta.Whole();
    byKey_.clear();
    if (entries_.Size() > kFirstEntry) byKey_.reserve((entries_.Size() - kFirstEntry) / kEntrySize);
    for (uint64_t at = kFirstEntry; at + kEntrySize <= entries_.Size(); at += kEntrySize)
        byKey_.push_back(static_cast<uint32_t>(at));
    // Offsets ascend already: a stable sort by key keeps each key's entries
    // in stream order.
    std::stable_sort(byKey_.begin(), byKey_.end(),
                     [this](uint32_t a, uint32_t b) { return entries_.U16(a) < entries_.U16(b); });
}

std::span<const uint32_t> VarMetaIndex::Find(uint16_t key) const {
    // Records are read in the order of their keys, mostly: the entries
    // after the last key's are tried first, and taken when they are where
    // the search would have found the key's first entry.
    auto first = byKey_.begin() + static_cast<std::ptrdiff_t>(std::min(next_, byKey_.size()));
    const bool atBound = (first == byKey_.end() || entries_.U16(*first) >= key) &&
                         (first == byKey_.begin() || entries_.U16(*std::prev(first)) < key);
    if (!atBound)
        first = std::lower_bound(byKey_.begin(), byKey_.end(), key,
                                 [this](uint32_t at, uint16_t k) { return entries_.U16(at) < k; });
    auto last = first;
    while (last != byKey_.end() && entries_.U16(*last) == key) ++last;
    next_ = static_cast<std::size_t>(last - byKey_.begin());
    return {first, last};
}

}  // namespace mpp
