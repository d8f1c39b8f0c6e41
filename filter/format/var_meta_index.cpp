#include "format/var_meta_index.h"

#include "format/run_of_key.h"
#include "format/stable_key_sort.h"

namespace mpp {

void VarMetaIndex::Build(CharStream &meta) {
    built_ = true;
    entries_ = meta.Whole();
    byKey_.clear();
    // Each entry's key, read once: the sort asks for every key several times.
    std::vector<uint16_t> keys;
    if (entries_.Size() > kFirstEntry) {
        byKey_.reserve((entries_.Size() - kFirstEntry) / kEntrySize);
        keys.reserve(byKey_.capacity());
    }
    for (uint64_t at = kFirstEntry; at + kEntrySize <= entries_.Size(); at += kEntrySize) {
        byKey_.push_back(static_cast<uint32_t>(at));
        keys.push_back(entries_.U16(static_cast<uint32_t>(at)));
    }
    // Offsets ascend already: a stable sort by key keeps each key's entries
    // in stream order.
    const auto keyOf = [&keys](uint32_t at) { return keys[(at - kFirstEntry) / kEntrySize]; };
    StableSortByKey(byKey_, keyOf);
    // The keys in the order of the sorted entries, which finding a key
    // searches without going back to the stream's bytes.
    keys_.clear();
    keys_.reserve(byKey_.size());
    for (uint32_t at : byKey_) keys_.push_back(keyOf(at));
}

std::span<const uint32_t> VarMetaIndex::Find(uint16_t key) const {
    // Records are read in the order of their keys, mostly.
    const auto [first, last] =
        RunOfKey(keys_.begin(), keys_.end(), next_, key, [](uint16_t k) { return k; });
    return std::span<const uint32_t>(byKey_).subspan(static_cast<std::size_t>(first - keys_.begin()),
                                                     static_cast<std::size_t>(last - first));
}

}  // namespace mpp
