// The buffered character stream: a 2048-byte window over one host handle.
// All file bytes the filter reads pass through here, and all numbers are
// assembled from little-endian bytes. Reading past the end yields 255 for
// every missing byte; the stream stays at its end however often it is read.
// A host read that fails, or delivers nothing before the stream's length,
// ends the stream there: the position goes to the end, every later read of a
// byte from that point on gives the fill without asking the host again, and
// the tell says end. Bytes before that point can still be had (by seeking
// back or through `At`), so a damaged stream is read as far as it can be and
// no loop over it waits for a position that never comes.
// The window a seek leaves is kept aside: readers that go through two
// places of one stream by turns (an item's index entry and its data) find
// each in its own window instead of asking the host at every turn.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "input/record_view.h"
#include "mppfilter/mppfilter.h"

namespace mpp {

inline constexpr uint32_t kCharStreamWindow = 2048;

struct CharStream {
    CharStream() = default;
    // `buffer` points into the stream itself.
    CharStream(const CharStream &) = delete;
    CharStream &operator=(const CharStream &) = delete;

    int16_t remaining = 0;  // bytes left after the one last delivered; < 0: used up
    uint32_t count = 0;     // bytes held by the window (result of the last refill)
    uint32_t base = 0;      // stream position of the window's first byte
    uint32_t next = 0;      // index in `buffer` of the next byte to deliver
    MppHandle handle = nullptr;
    uint8_t *buffer = windows[0];  // the window's bytes: one of `windows`
    // The window before the last seek that left it: `asideCount` bytes
    // from `asideBase`, in the other of `windows`.
    uint32_t asideBase = 0;
    uint32_t asideCount = 0;
    uint8_t windows[2][kCharStreamWindow];
    std::optional<uint32_t> length;  // once asked for
    // The first position the host could not deliver, once a read failed.
    std::optional<uint32_t> failedAt;

    // The stream's length, 0 when the host cannot tell; asked of the host
    // once, the position kept.
    uint32_t Length() { return length ? *length : AskLength(); }
    // The `size` bytes from `position` as a bounded view; what lies past
    // the stream's end reads as 255.
    RecordView At(uint32_t position, uint32_t size);
    // Where the stream ends for its reader: its length, or where the host
    // failed when it cannot tell the length.
    uint32_t End();
    // The whole stream as one view.
    RecordView Whole() { return At(0, Length()); }
    // The `size` bytes from `position` where the window holds them all and
    // the stream has them (none failed, none past its end), the stream then
    // left just past them as At would leave it: a reader that only looks at
    // the bytes is spared the view's copy. Null, with nothing changed,
    // otherwise (and for no bytes), where At reads them.
    const uint8_t *InWindow(uint32_t position, uint32_t size) {
        if (size == 0 || failedAt || position < base || size > count || position - base > count - size)
            return nullptr;
        if (uint64_t{position} + size > Length()) return nullptr;
        next = position - base + size;
        remaining = static_cast<int16_t>(count - next);
        return buffer + (position - base);
    }

private:
    uint32_t AskLength();
};

using CharStreamPtr = std::unique_ptr<CharStream>;

// A new stream over `handle`, or null when memory is short.
CharStreamPtr VwBlockToChar(MppHandle handle);
// Releases the stream and returns its handle, which stays open.
MppHandle VwCharToBlock(CharStreamPtr stream);

uint32_t VwCharTell(const CharStream &stream);
// Mode 0 absolute, 1 relative to the current position, 2 relative to the
// end; any other mode is absolute. Returns 0, or -1 when a host call failed.
int VwCharSeek(CharStream &stream, uint32_t offset, uint16_t mode);

uint8_t fGetByte(CharStream &stream);
uint16_t fGetWord(CharStream &stream);
uint32_t fGetLong(CharStream &stream);

}  // namespace mpp
