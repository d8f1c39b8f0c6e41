#include "input/variable_data.h"

#include "input/stream_length.h"

namespace mpp {
namespace {

constexpr uint32_t kFirstBlockData = 28;
constexpr uint32_t kBlockData = 32;
constexpr uint32_t kNoValue = 0xFFFFFFFF;

// Follows a chain from `offset`, handing each byte of the value to `take`
// until `length` bytes are read. Every step reads at least one byte of the
// value, so the walk ends after `length` bytes whatever the links say.
template <typename Take>
void ReadChain(CharStream &stream, uint32_t firstLink, uint32_t length, Take take) {
    uint32_t link = firstLink;
    uint32_t left = length;
    uint32_t inBlock = kFirstBlockData;
    while (left > 0) {
        const uint32_t n = left < inBlock ? left : inBlock;
        for (uint32_t i = 0; i < n; ++i) take(fGetByte(stream));
        left -= n;
        if (left == 0) break;
        VwCharSeek(stream, link, MPP_SEEK_SET);
        link = fGetLong(stream);
        inBlock = kBlockData;
    }
}

struct ChainStart {
    uint32_t link = 0;
    uint32_t length = 0;
    bool usable = false;
};

// The first block's link and length, when the value can be read at all.
// A text must end within the stream counted from its first block; any
// value must be shorter than the stream that holds it.
ChainStart OpenChain(CharStream &stream, uint32_t offset, bool text) {
    ChainStart start;
    const uint32_t streamLength = StreamLength(stream);
    if (offset > streamLength) return start;
    VwCharSeek(stream, offset, MPP_SEEK_SET);
    start.link = fGetLong(stream);
    start.length = fGetLong(stream);
    const uint64_t end = text ? uint64_t{offset} + start.length : start.length;
    start.usable = start.length != 0 && start.length != kNoValue && end <= streamLength;
    return start;
}

}  // namespace

void GetTextString(CharStream &stream, TextRecord &text, uint32_t offset) {
    const ChainStart start = OpenChain(stream, offset, true);
    if (!start.usable) return;
    const uint32_t characters = (start.length + 1) / 2;
    FreeString(text);
    text.allocation = std::make_unique<uint16_t[]>(characters);
    text.cursor = 0;
    uint32_t bytes = 0;
    // Characters are 16-bit words: a trailing odd byte still costs a word.
    ReadChain(stream, start.link, characters * 2, [&](uint8_t b) {
        uint16_t &c = text.allocation[bytes / 2];
        c = static_cast<uint16_t>(bytes % 2 == 0 ? b : c | (b << 8));
        ++bytes;
    });
    text.count = characters;
}

std::vector<uint8_t> GetTextBuffer(CharStream &stream, uint32_t offset) {
    std::vector<uint8_t> value;
    const ChainStart start = OpenChain(stream, offset, false);
    if (!start.usable) return value;
    value.reserve(start.length);
    ReadChain(stream, start.link, start.length, [&](uint8_t b) { value.push_back(b); });
    return value;
}

void GetTextString2000(CharStream &stream, TextRecord &text, uint32_t offset, uint32_t length) {
    if (offset != kNoValue) VwCharSeek(stream, offset, MPP_SEEK_SET);
    if (length == 0) length = fGetLong(stream);
    // A text longer than what the stream holds from here is no text.
    const uint32_t position = VwCharTell(stream);
    const uint32_t streamLength = StreamLength(stream);
    const uint32_t available = position < streamLength ? streamLength - position : 0;
    if (length > available) return;
    FreeString(text);
    const uint32_t characters = length / 2;
    text.allocation = std::make_unique<uint16_t[]>(characters > 0 ? characters : 1);
    text.cursor = 0;
    for (uint32_t i = 0; i < characters; ++i) text.allocation[i] = fGetWord(stream);
    text.count = characters;
}

}  // namespace mpp
