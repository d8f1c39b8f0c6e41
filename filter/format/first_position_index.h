// Where the first record of each ID lies in a Project 98 stream of fixed
// records: the pairs are gathered in stream order, then sorted by ID once,
// each ID keeping the position it had first. 8 bytes an ID.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "format/passed_record.h"

namespace mpp {

class FirstPositionIndex {
public:
    // In stream order, before Finish.
    void Add(uint32_t id, uint32_t position) { entries_.push_back({id, position}); }
    // Sorts the pairs by ID and keeps the first of each ID; the later ones
    // are passed over (MPP_PASSED_ID_REPEATED). With `highestId`, the IDs
    // above it or below `lowestId`, none of the stream's records can have,
    // are passed over too (MPP_PASSED_ID_OUT_OF_RANGE); an ID of all bits
    // set marks a record that is none, and is never passed over.
    void Finish();
    void Finish(uint32_t highestId, uint32_t lowestId = 0);
    // What Finish passed over, in stream order.
    PassedRecords &Passed() { return passed_; }
    // Readers ask for the IDs in order: the entry after the last one
    // found is tried before the search.
    std::optional<uint32_t> Find(uint32_t id) const;
    // The record after the ID `previous`: that of ID previous + 1 or, as
    // each record passed over may have been one of the IDs that follow,
    // of the first ID found up to as many IDs further.
    std::optional<uint32_t> FindNext(uint32_t previous) const;

private:
    struct Entry {
        uint32_t id;
        uint32_t position;
    };
    std::vector<Entry> entries_;
    PassedRecords passed_;
    mutable std::size_t next_ = 0;  // after the last entry found
};

}  // namespace mpp
