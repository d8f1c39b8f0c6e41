#include "input/char_stream.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "input/host_io.h"

namespace mpp {
namespace {

constexpr uint8_t kEndOfStreamByte = 255;

// Puts the stream at its end after a failed read at `position`: nothing
// more is asked of the host from there on.
void EndAtFailure(CharStream &stream, uint32_t position) {
    if (!stream.failedAt || position < *stream.failedAt) stream.failedAt = position;
    const uint32_t end = stream.End();
    stream.base = end;
    stream.count = 0;
    stream.remaining = 0;
    stream.next = 0;
}

uint8_t *AsideBuffer(CharStream &stream) {
    return stream.buffer == stream.windows[0] ? stream.windows[1] : stream.windows[0];
}

bool AsideHolds(const CharStream &stream, uint32_t position) {
    return position >= stream.asideBase && position - stream.asideBase < stream.asideCount;
}

// The window kept aside becomes the stream's, and the stream's is kept
// aside; the position is `position`, which the new window holds.
void TakeAside(CharStream &stream, uint32_t position) {
    uint8_t *const aside = AsideBuffer(stream);
    std::swap(stream.base, stream.asideBase);
    std::swap(stream.count, stream.asideCount);
    stream.buffer = aside;
    stream.next = position - stream.base;
    stream.remaining = static_cast<int16_t>(stream.count - stream.next);
}

// Moves the window past the bytes just used up and reads the next one.
// Returns false at the end of the stream, with the window empty there.
bool Refill(CharStream &stream) {
    stream.base += stream.count;
    stream.count = 0;
    stream.remaining = 0;
    stream.next = 0;
    if (stream.failedAt && stream.base >= *stream.failedAt) {
        EndAtFailure(stream, *stream.failedAt);
        return false;
    }
    const uint32_t length = stream.Length();
    if (length != 0 && stream.base >= length) return false;
    if (AsideHolds(stream, stream.base)) {
        TakeAside(stream, stream.base);
        return true;
    }
    const uint32_t from = stream.base;
    uint32_t position = 0;
    if (!HostTell(stream.handle, position) || position != stream.base) {
        // A window whose position the host cannot reach would deliver the
        // wrong bytes; treat it as the end instead.
        if (!HostSeek(stream.handle, MPP_SEEK_SET, stream.base)) return false;
    }
    uint32_t wanted = kCharStreamWindow;
    if (stream.failedAt && *stream.failedAt - from < wanted) wanted = *stream.failedAt - from;
    stream.count = HostRead(stream.handle, stream.buffer, wanted);
    if (stream.count == 0) {
        // Nothing where the stream still holds bytes: the host failed.
        if (length != 0 && from < length) EndAtFailure(stream, from);
        return false;
    }
    stream.remaining = static_cast<int16_t>(stream.count);
    return true;
}

}  // namespace

uint32_t CharStream::AskLength() {
    // Asked of the host directly, so that the window stays as it is; a
    // refill puts the host back where the window needs it.
    uint32_t end = 0;
    if (!HostSeek(handle, MPP_SEEK_END, 0) || !HostTell(handle, end)) end = 0;
    length = end;
    return end;
}

uint32_t CharStream::End() {
    const uint32_t end = Length();
    if (end == 0 && failedAt) return *failedAt;
    return end;
}

RecordView CharStream::At(uint32_t position, uint32_t size) {
    const uint32_t end = Length();
    const uint32_t held = position < end ? std::min(size, end - position) : 0;
    RecordView view(position, size, held);
    uint8_t *const room = view.Room();
    uint32_t got = 0;
    const bool inWindow = position >= base && held <= count && position - base <= count - held;
    if (held > 0 && !failedAt && inWindow) {
        // All in the window: what the seek and the reading below do, in one copy.
        const uint32_t inside = position - base;
        std::memcpy(room, buffer + inside, held);
        next = inside + held;
        remaining = static_cast<int16_t>(count - next);
        got = held;
    } else if (held > 0 && VwCharSeek(*this, position, MPP_SEEK_SET) == 0) {
        while (got < held) {
            if (remaining <= 0 && !Refill(*this)) break;
            const uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(remaining), held - got);
            std::memcpy(room + got, buffer + next, n);
            got += n;
            next += n;
            remaining = static_cast<int16_t>(remaining - static_cast<int16_t>(n));
        }
    }
    // Past the stream's end, and from the first byte the host could not
    // deliver, the view reads as the end-of-stream fill.
    const uint64_t fillFrom = got < held ? got : (position < end ? end - position : 0);
    view.Settle(got, fillFrom, kEndOfStreamByte);
    // What the stream holds and the host did not deliver is lost, not absent.
    if (got < held) view.MarkLost(got, held);
    return view;
}

CharStreamPtr VwBlockToChar(MppHandle handle) {
    CharStreamPtr stream(new (std::nothrow) CharStream);
    if (stream) stream->handle = handle;
    return stream;
}

MppHandle VwCharToBlock(CharStreamPtr stream) {
    return stream ? stream->handle : nullptr;
}

uint32_t VwCharTell(const CharStream &stream) {
    const uint32_t left = stream.remaining > 0 ? static_cast<uint32_t>(stream.remaining) : 0u;
    return stream.base + stream.count - left;
}

int VwCharSeek(CharStream &stream, uint32_t offset, uint16_t mode) {
    if (mode == MPP_SEEK_CUR) {
        offset += VwCharTell(stream);
    } else if (mode == MPP_SEEK_END) {
        if (!HostSeek(stream.handle, MPP_SEEK_END, offset)) return -1;
        if (!HostTell(stream.handle, offset)) return -1;
    }
    if (stream.failedAt && offset >= *stream.failedAt) {
        // Past a failed read the stream is at its end.
        EndAtFailure(stream, *stream.failedAt);
        return 0;
    }
    if (offset >= stream.base && offset - stream.base < stream.count) {
        const uint32_t inside = offset - stream.base;
        stream.remaining = static_cast<int16_t>(stream.count - inside);
        stream.next = inside;
        return 0;
    }
    if (AsideHolds(stream, offset)) {
        TakeAside(stream, offset);
        return 0;
    }
    if (stream.count != 0) {
        // The window is kept aside, and the one aside gives its room.
        uint8_t *const aside = AsideBuffer(stream);
        stream.asideBase = stream.base;
        stream.asideCount = stream.count;
        stream.buffer = aside;
    }
    stream.count = 0;
    stream.remaining = 0;
    stream.next = 0;
    stream.base = offset;
    return HostSeek(stream.handle, MPP_SEEK_SET, offset) ? 0 : -1;
}

uint8_t fGetByte(CharStream &stream) {
    if (stream.remaining <= 0 && !Refill(stream)) return kEndOfStreamByte;
    --stream.remaining;
    return stream.buffer[stream.next++];
}

uint16_t fGetWord(CharStream &stream) {
    const uint16_t low = fGetByte(stream);
    const uint16_t high = fGetByte(stream);
    return static_cast<uint16_t>(low | (high << 8));
}

uint32_t fGetLong(CharStream &stream) {
    const uint32_t low = fGetWord(stream);
    const uint32_t high = fGetWord(stream);
    return low | (high << 16);
}


}  // namespace mpp
