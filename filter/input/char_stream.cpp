#include "input/char_stream.h"

#include <new>

#include "input/host_io.h"

namespace mpp {
namespace {

constexpr uint8_t kEndOfStreamByte = 255;

// Moves the window past the bytes just used up and reads the next one.
// Returns false at the end of the stream, with the window empty there.
bool Refill(CharStream &stream) {
    stream.base += stream.count;
    stream.count = 0;
    stream.remaining = 0;
    stream.next = 0;
    uint32_t position = 0;
    if (!HostTell(stream.handle, position) || position != stream.base) {
        // A window whose position the host cannot reach would deliver the
        // wrong bytes; treat it as the end instead.
        if (!HostSeek(stream.handle, MPP_SEEK_SET, stream.base)) return false;
    }
    stream.count = HostRead(stream.handle, stream.buffer, kCharStreamWindow);
    if (stream.count == 0) return false;
    stream.remaining = static_cast<int16_t>(stream.count);
    return true;
}

}  // namespace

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
    if (offset >= stream.base && offset - stream.base < stream.count) {
        const uint32_t inside = offset - stream.base;
        stream.remaining = static_cast<int16_t>(stream.count - inside);
        stream.next = inside;
        return 0;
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

double fGetDouble(CharStream &stream) {
    const uint64_t low = fGetLong(stream);
    const uint64_t high = fGetWord(stream);
    return static_cast<double>(low + (high << 32));
}

}  // namespace mpp
