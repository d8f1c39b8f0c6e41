/*
 * Turns the gathered pairs into an array sorted by ID without repeats, then answers lookups in it.
 * Finish must run after the last Add and before any lookup, since Find relies on the order. The
 * list of passed-over records it builds also sets how far FindNext searches. Lookups are const but
 * move next_, so each hit changes where the following call looks first.
 */
#include "format/first_position_index.h"

#include <algorithm>

#include "mppfilter/mppfilter.h"

namespace mpp {

// All bits set switches the range check off.
void FirstPositionIndex::Finish() { Finish(0xFFFFFFFF); }

void FirstPositionIndex::Finish(uint32_t highestId, uint32_t lowestId) {
    constexpr uint32_t kNone = 0xFFFFFFFF;
    const auto pass = [&](const Entry &e, uint16_t reason) {
        passed_.records.push_back({e.position, e.id, reason});
    };
    if (highestId != kNone) {
        const auto outOfRange = [&](const Entry &e) {
            return (e.id > highestId || e.id < lowestId) && e.id != kNone;
        };
        // Logged before the erase, as remove_if leaves the tail's values unspecified.
        for (const Entry &e : entries_)
            if (outOfRange(e)) pass(e, MPP_PASSED_ID_OUT_OF_RANGE);
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), outOfRange), entries_.end());
    }
    const auto byId = [](const Entry &a, const Entry &b) { return a.id < b.id; };
    // Files keep their records in ID order; a stable sort keeps equal IDs
    // in stream order where they do not.
    if (!std::is_sorted(entries_.begin(), entries_.end(), byId))
        std::stable_sort(entries_.begin(), entries_.end(), byId);
    // Of ID 5 at positions 36 and 72, the one at 72 is logged and then dropped; repeats of the
    // all-ones ID are dropped without a log.
    for (std::size_t k = 1; k < entries_.size(); ++k)
        if (entries_[k].id == entries_[k - 1].id && entries_[k].id != kNone)
            pass(entries_[k], MPP_PASSED_ID_REPEATED);
    const auto sameId = [](const Entry &a, const Entry &b) { return a.id == b.id; };
    entries_.erase(std::unique(entries_.begin(), entries_.end(), sameId), entries_.end());
    entries_.shrink_to_fit();
    std::sort(passed_.records.begin(), passed_.records.end(),
              [](const PassedRecord &a, const PassedRecord &b) { return a.position < b.position; });
}

std::optional<uint32_t> FirstPositionIndex::FindNext(uint32_t previous) const {
    const std::size_t passed = passed_.records.size();
    for (std::size_t skipped = 0; skipped <= passed; ++skipped) {
        // After 7, with two records passed over, 8, 9 and 10 are tried. The 64-bit sum keeps
        // 0xFFFFFFFF + 1 from wrapping to 0.
        const uint64_t id = uint64_t{previous} + 1 + skipped;
        if (id > 0xFFFFFFFF) break;
        if (const auto found = Find(static_cast<uint32_t>(id))) return found;
    }
    return std::nullopt;
}

std::optional<uint32_t> FirstPositionIndex::Find(uint32_t id) const {
    // The IDs are unique and sorted: an entry of the ID is the one the
    // search would find.
    if (next_ < entries_.size() && entries_[next_].id == id) return entries_[next_++].position;
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), id,
                                        [](const Entry &e, uint32_t key) { return e.id < key; });
    if (found == entries_.end() || found->id != id) return std::nullopt;
    // Equals the size after the last entry, hence the bounds test above; a miss leaves it
    // unchanged.
    next_ = static_cast<std::size_t>(found - entries_.begin()) + 1;
    return found->position;
}

}  // namespace mpp
