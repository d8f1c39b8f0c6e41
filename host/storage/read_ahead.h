// Bytes of one stream fetched ahead of its reader. The filter reads its
// streams a window of 2048 bytes at a time, most often just after the last
// one, and each read through libgsf is a seek and a read of its own that
// ask the system for the file's bytes again. A read that goes on from the
// last fetch here (from its end, or a little before or after it) fetches
// twice as much as that one did (up to kMostAhead), so that the reads after
// it are copied from what was fetched and a stream read from start to end,
// whole or with gaps, costs libgsf a call every 64 KB; a read anywhere else
// fetches only what it asks for, so that reads here and there in a stream
// fetch no more than they use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace mpphost {

class ReadAhead {
public:
    static constexpr std::size_t kMostAhead = 64 * 1024;

    // Copies the `count` bytes from `offset` into `to` when they were fetched.
    bool Take(uint64_t offset, void *to, std::size_t count) const;
    // How many bytes to fetch from `offset` for a read of `count`, at most
    // `left` (what the stream holds from there). Where this is more than
    // `count`, the fetch goes to Room and is kept with Hold.
    std::size_t Extent(uint64_t offset, std::size_t count, uint64_t left);
    // Room for `size` bytes (at most kMostAhead); what was held is no longer.
    uint8_t *Room(std::size_t size);
    // The Room holds the `size` bytes from `offset`.
    void Hold(uint64_t offset, std::size_t size);
    // `size` bytes from `offset` were fetched straight for their reader.
    void Fetched(uint64_t offset, std::size_t size);

private:
    std::unique_ptr<uint8_t[]> bytes_;
    std::size_t room_ = 0;  // bytes_ can hold
    uint64_t start_ = 0;    // stream offset of the first byte held
    std::size_t held_ = 0;
    uint64_t fetchEnd_ = 0;     // where the last fetch ended
    std::size_t lastFetch_ = 0;  // its size
};

}  // namespace mpphost
