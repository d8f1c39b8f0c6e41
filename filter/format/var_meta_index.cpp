#include "format/var_meta_index.h"

#include <algorithm>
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
    const auto [first, last] = std::equal_range(
        byKey_.begin(), byKey_.end(), key, [this](auto a, auto b) {
            if constexpr (std::is_same_v<decltype(a), uint16_t>) return a < entries_.U16(b);
            else return entries_.U16(a) < b;
        });
    return {first, last};
}

}  // namespace mpp
