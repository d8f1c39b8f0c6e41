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
    StableSortByKey(byKey_, [&keys](uint32_t at) { return keys[(at - kFirstEntry) / kEntrySize]; });
}

std::span<const uint32_t> VarMetaIndex::Find(uint16_t key) const {
    // Records are read in the order of their keys, mostly.
    const auto [first, last] = RunOfKey(byKey_.begin(), byKey_.end(), next_, key,
                                        [this](uint32_t at) { return entries_.U16(at); });
    return {first, last};
}

}  // namespace mpp
