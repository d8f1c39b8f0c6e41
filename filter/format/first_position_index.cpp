#include "format/first_position_index.h"

#include <algorithm>

namespace mpp {

void FirstPositionIndex::Finish() {
    const auto byId = [](const Entry &a, const Entry &b) { return a.id < b.id; };
    // Files keep their records in ID order; a stable sort keeps equal IDs
    // in stream order where they do not.
    if (!std::is_sorted(entries_.begin(), entries_.end(), byId))
        std::stable_sort(entries_.begin(), entries_.end(), byId);
    const auto sameId = [](const Entry &a, const Entry &b) { return a.id == b.id; };
    entries_.erase(std::unique(entries_.begin(), entries_.end(), sameId), entries_.end());
    entries_.shrink_to_fit();
}

std::optional<uint32_t> FirstPositionIndex::Find(uint32_t id) const {
    // The IDs are unique and sorted: an entry of the ID is the one the
    // search would find.
    if (next_ < entries_.size() && entries_[next_].id == id) return entries_[next_++].position;
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), id,
                                        [](const Entry &e, uint32_t key) { return e.id < key; });
    if (found == entries_.end() || found->id != id) return std::nullopt;
    next_ = static_cast<std::size_t>(found - entries_.begin()) + 1;
    return found->position;
}

}  // namespace mpp
