#include "storage/read_ahead.h"

#include <algorithm>
#include <cstring>

namespace mpphost {

bool ReadAhead::Take(uint64_t offset, void *to, std::size_t count) const {
    if (offset < start_ || offset - start_ > held_ || count > held_ - (offset - start_)) return false;
    std::memcpy(to, bytes_.get() + (offset - start_), count);
    return true;
}

std::size_t ReadAhead::Extent(uint64_t offset, std::size_t count, uint64_t left) {
    std::size_t extent = count;
    // A read goes on through the stream when it ends past the last fetch
    // and starts no more than that fetch's size before or after its end:
    // a reader that skips what it does not need between its reads, or
    // reads again the last bytes of the one before, goes on as well.
    const bool onward = offset + count > fetchEnd_ && offset + lastFetch_ >= fetchEnd_ &&
                        offset - std::min(offset, fetchEnd_) <= lastFetch_;
    if (lastFetch_ > 0 && onward) extent = std::max(count, std::min(kMostAhead, 2 * lastFetch_));
    return static_cast<std::size_t>(std::min<uint64_t>(extent, left));
}

uint8_t *ReadAhead::Room(std::size_t size) {
    held_ = 0;
    if (room_ < size) {
        // Grown once to the largest fetch, which kMostAhead bounds.
        bytes_ = std::make_unique_for_overwrite<uint8_t[]>(kMostAhead);
        room_ = kMostAhead;
    }
    return bytes_.get();
}

void ReadAhead::Hold(uint64_t offset, std::size_t size) {
    start_ = offset;
    held_ = size;
    Fetched(offset, size);
}

void ReadAhead::Fetched(uint64_t offset, std::size_t size) {
    fetchEnd_ = offset + size;
    lastFetch_ = size;
}

}  // namespace mpphost
