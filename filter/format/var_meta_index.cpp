#include "format/var_meta_index.h"

namespace mpp {

void VarMetaIndex::Build(CharStream &meta) {
    built_ = true;
    entries_ = meta.Whole();
    for (uint64_t at = kFirstEntry; at + kEntrySize <= entries_.Size(); at += kEntrySize) {
        const auto entry = static_cast<uint32_t>(at);
        byKey_[entries_.U16(entry)].push_back(entry);
    }
}

const std::vector<uint32_t> *VarMetaIndex::Find(uint16_t key) const {
    auto found = byKey_.find(key);
    return found == byKey_.end() ? nullptr : &found->second;
}

}  // namespace mpp
