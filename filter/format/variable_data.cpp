#include "format/variable_data.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <span>

namespace mpp {
namespace {

constexpr uint32_t kBlockSize = 36;
constexpr uint32_t kFirstBlockData = 28;  // after the link and the length
constexpr uint32_t kBlockData = 32;       // after the link
constexpr uint32_t kNoValue = 0xFFFFFFFF;

// Characters from pairs of bytes, low byte first, as many as `bytes` holds
// whole pairs; returns how many were written to `to`.
std::size_t CharactersOf(std::span<const uint8_t> bytes, uint16_t *to) {
    const std::size_t characters = bytes.size() / 2;
    // On a little-endian machine the pairs are the characters' own bytes.
    if constexpr (std::endian::native == std::endian::little) {
        if (characters > 0) std::memcpy(to, bytes.data(), 2 * characters);
    } else {
        for (std::size_t i = 0; i < characters; ++i)
            to[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return characters;
}

// Follows a chain whose first block is `first`, handing the bytes of the
// value to `take`, a span at a time, until `length` bytes are read. Every
// block gives at least one byte of the value, so the walk ends after
// `length` bytes whatever the links say.
template <typename Take>
void ReadChain(CharStream &stream, const RecordView &first, uint32_t length, Take take) {
    uint32_t left = length;
    // The block's bytes of the value, those it holds directly, then one by
    // one any past the stream's end as the view reads them; then its link.
    const auto takeFrom = [&](const RecordView &block, uint32_t dataAt, uint32_t inBlock) {
        const uint32_t n = std::min(left, inBlock);
        const std::span<const uint8_t> held = block.Held(dataAt, n);
        if (!held.empty()) take(held);
        for (uint32_t i = static_cast<uint32_t>(held.size()); i < n; ++i) {
            const uint8_t b = block.U8(dataAt + i);
            take(std::span<const uint8_t>(&b, 1));
        }
        left -= n;
        return block.U32(0);
    };
    // Each block is read into a view of its own, not copied from one view to
    // the next.
    uint32_t next = takeFrom(first, kBlockSize - kFirstBlockData, kFirstBlockData);
    while (left > 0) next = takeFrom(stream.At(next, kBlockSize), kBlockSize - kBlockData, kBlockData);
}

// Hands `read` the first block of the value at `offset` and its length,
// when the value can be read at all. A text must end within the stream
// counted from its first block; any value must be shorter than the stream
// that holds it.
template <typename Read>
void OpenChain(CharStream &stream, uint32_t offset, bool text, Read read) {
    const uint32_t streamLength = stream.Length();
    if (offset > streamLength) return;
    const RecordView first = stream.At(offset, kBlockSize);
    const uint32_t length = first.U32(4);
    const uint64_t end = text ? uint64_t{offset} + length : length;
    if (length != 0 && length != kNoValue && end <= streamLength) read(first, length);
}

// A chained text whose blocks all lie in the stream's window is read from
// there: what the views of ReadChainCharacters would read, the stream left
// where they would leave it (just past its last block). False, when some
// block lies elsewhere, for those views to read it; otherwise `read` tells
// whether the chain was usable, as theirs does.
template <class RoomFor>
bool ReadChainInWindow(CharStream &stream, uint32_t offset, RoomFor &roomFor, bool &read) {
    const uint8_t *first = stream.InWindow(offset, kBlockSize);
    if (first == nullptr) return false;
    const uint32_t length = LittleEndianAt<uint32_t>(first + 4);
    if (length == 0 || length == kNoValue || uint64_t{offset} + length > stream.Length()) {
        read = false;
        return true;
    }
    // Characters are 16-bit words: a trailing odd byte still costs one.
    const uint32_t total = 2 * ((length + 1) / 2);
    // A window holds no more blocks than this; a chain that seems to is
    // left to the views.
    constexpr uint32_t kMostBlocks = kCharStreamWindow / kBlockSize + 1;
    const uint8_t *blocks[kMostBlocks] = {first};
    uint32_t count = 1;
    uint32_t covered = std::min(total, kFirstBlockData);
    for (uint32_t link = LittleEndianAt<uint32_t>(first); covered < total;) {
        const uint8_t *block = count < kMostBlocks ? stream.InWindow(link, kBlockSize) : nullptr;
        if (block == nullptr) return false;
        blocks[count++] = block;
        covered += std::min(total - covered, kBlockData);
        link = LittleEndianAt<uint32_t>(block);
    }
    uint16_t *to = roomFor(total / 2);
    uint32_t left = total;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t data = i == 0 ? kBlockSize - kFirstBlockData : kBlockSize - kBlockData;
        const uint32_t n = std::min(left, i == 0 ? kFirstBlockData : kBlockData);
        to += CharactersOf(std::span(blocks[i] + data, n), to);
        left -= n;
    }
    read = true;
    return true;
}

// The characters of the chained text at `offset` into the room
// `roomFor(characters)` gives; false, with no room asked for, when the
// chain is unusable.
template <class RoomFor>
bool ReadChainCharacters(CharStream &stream, uint32_t offset, RoomFor roomFor) {
    bool read = false;
    if (ReadChainInWindow(stream, offset, roomFor, read)) return read;
    OpenChain(stream, offset, true, [&](const RecordView &first, uint32_t length) {
        read = true;
        const uint32_t characters = (length + 1) / 2;
        uint16_t *const to = roomFor(characters);
        uint32_t bytes = 0;
        // Characters are 16-bit words, low byte first: a trailing odd byte
        // still costs a word. A piece may begin with the high byte of the
        // character the last one began.
        ReadChain(stream, first, characters * 2, [&](std::span<const uint8_t> piece) {
            std::size_t i = 0;
            if (bytes % 2 == 1) {
                to[bytes / 2] = static_cast<uint16_t>(to[bytes / 2] | (piece[0] << 8));
                ++bytes;
                i = 1;
            }
            const std::size_t whole = CharactersOf(piece.subspan(i), to + bytes / 2);
            i += 2 * whole;
            bytes += static_cast<uint32_t>(2 * whole);
            if (i < piece.size()) {
                to[bytes / 2] = piece[i];
                ++bytes;
            }
        });
    });
    return read;
}

// The characters of a text of `length` bytes at `offset` (an odd last byte
// is not read) into the room `roomFor(characters)` gives; false, with no
// room asked for, when the stream does not hold them all.
template <class RoomFor>
bool ReadCharacters2000(CharStream &stream, uint32_t offset, uint32_t length, RoomFor roomFor) {
    const uint32_t streamLength = stream.Length();
    const uint32_t available = offset < streamLength ? streamLength - offset : 0;
    if (length > available) return false;
    const uint32_t characters = length / 2;
    if (const uint8_t *held = stream.InWindow(offset, length)) {
        CharactersOf(std::span(held, 2 * std::size_t{characters}), roomFor(characters));
        return true;
    }
    const RecordView bytes = stream.At(offset, length);
    uint16_t *const to = roomFor(characters);
    // The characters the view holds come straight from its bytes, any
    // others (past what the stream delivered) through its checks.
    const auto direct = static_cast<uint32_t>(CharactersOf(bytes.Held(0, 2 * characters), to));
    for (uint32_t i = direct; i < characters; ++i) to[i] = bytes.U16(2 * i);
    return true;
}

// The u32 at `position` as a view of its four bytes reads it.
uint32_t Word32At(CharStream &stream, uint32_t position) {
    if (const uint8_t *held = stream.InWindow(position, 4)) return LittleEndianAt<uint32_t>(held);
    return stream.At(position, 4).U32(0);
}

}  // namespace

void ReadChainedText(CharStream &stream, TextRecord &text, uint32_t offset) {
    ReadChainCharacters(stream, offset, [&](uint32_t characters) {
        FreeString(text);
        text.allocation = std::make_unique<uint16_t[]>(characters);
        text.cursor = 0;
        text.count = characters;
        return text.allocation.get();
    });
}

bool ReadChainedCharacters(CharStream &stream, std::vector<uint16_t> &characters, uint32_t offset) {
    return ReadChainCharacters(stream, offset, [&](uint32_t count) {
        characters.resize(count);
        return characters.data();
    });
}

std::vector<uint8_t> ReadChainedValue(CharStream &stream, uint32_t offset) {
    std::vector<uint8_t> value;
    OpenChain(stream, offset, false, [&](const RecordView &first, uint32_t length) {
        value.reserve(length);
        ReadChain(stream, first, length, [&](std::span<const uint8_t> piece) {
            value.insert(value.end(), piece.begin(), piece.end());
        });
    });
    return value;
}

uint32_t AfterWord32(CharStream &stream, uint32_t position) {
    const uint32_t end = stream.Length();
    if (position >= end) return position;
    return static_cast<uint32_t>(std::min<uint64_t>(uint64_t{position} + 4, end));
}

uint32_t ReadText2000(CharStream &stream, TextRecord &text, uint32_t offset, uint32_t length) {
    const bool read = ReadCharacters2000(stream, offset, length, [&](uint32_t characters) {
        FreeString(text);
        // Every character is written; a text of none keeps one 0.
        text.allocation = std::make_unique_for_overwrite<uint16_t[]>(characters > 0 ? characters : 1);
        text.allocation[0] = 0;
        text.cursor = 0;
        text.count = characters;
        return text.allocation.get();
    });
    return read ? offset + 2 * (length / 2) : offset;
}

bool ReadCountedCharacters2000(CharStream &stream, std::vector<uint16_t> &characters, uint32_t offset) {
    const uint32_t length = Word32At(stream, offset);
    return ReadCharacters2000(stream, AfterWord32(stream, offset), length, [&](uint32_t count) {
        characters.resize(count);
        return characters.data();
    });
}

void ReadCountedText2000(CharStream &stream, TextRecord &text, uint32_t offset) {
    const uint32_t length = Word32At(stream, offset);
    ReadText2000(stream, text, AfterWord32(stream, offset), length);
}

}  // namespace mpp
