// Chained variable data, custom-field blocks and the value decoders, over
// streams whose lengths and links may lie.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "format/custom_field_blocks.h"
#include "format/value_decoders.h"
#include "format/variable_data.h"
#include "input/host_io.h"
#include "le_bytes.h"
#include "project98_builder.h"
#include "test_support.h"

namespace {

using mppfixtures::ChainedData;
using mppfixtures::LeBytes;

struct Stream {
    explicit Stream(std::vector<uint8_t> bytes) {
        mpphost::TreeEntry root = mpphost::TreeEntry::Root();
        root.AddStream("s", std::move(bytes));
        handles = mpptest::Handles(std::move(root));
        stream = mpp::VwBlockToChar(mpp::HostOpen(handles->Root(), MPP_OBJECT_STREAM, "s"));
    }
    std::unique_ptr<mpphost::HandleTable> handles;
    mpp::CharStreamPtr stream;
};

std::u16string Read(const mpp::TextRecord &text) {
    if (!text.allocation) return u"<none>";
    return std::u16string(text.allocation.get(), text.allocation.get() + text.count);
}

TEST(ChainedText, ShortAndLongTextsAcrossBlocks) {
    for (std::size_t length : {1u, 14u, 15u, 16u, 100u, 1000u}) {
        SCOPED_TRACE(length);
        std::u16string text;
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char16_t>(u'a' + i % 26);
        for (bool scatter : {false, true}) {
            ChainedData data;
            LeBytes value;
            value.Utf16(text, false);
            const uint32_t at = data.Add(value.Take(), scatter);
            Stream s(data.Take());
            mpp::TextRecord record;
            mpp::ReadChainedText(*s.stream, record, at);
            EXPECT_EQ(Read(record), text);
        }
    }
}

TEST(ChainedText, OddLengthCostsAWholeCharacter) {
    ChainedData data;
    const uint32_t at = data.Add({'a', 0, 'b', 0, 'c', 0, 'd'});  // 7 bytes, then a 0 pad
    Stream s(data.Take());
    mpp::TextRecord record;
    mpp::ReadChainedText(*s.stream, record, at);
    EXPECT_EQ(Read(record), std::u16string(u"abcd"));
}

TEST(ChainedText, UnusableChainsLeaveTheRecordAsItWas) {
    ChainedData data;
    const uint32_t good = data.AddText(u"ok");
    const uint32_t zero = data.AddRaw(LeBytes().U32(0).U32(0).Zeros(28).Take());
    const uint32_t ones = data.AddRaw(LeBytes().U32(0).U32(0xFFFFFFFF).Zeros(28).Take());
    const uint32_t tooLong = data.AddRaw(LeBytes().U32(0).U32(100000).Zeros(28).Take());
    Stream s(data.Take());
    for (uint32_t at : {zero, ones, tooLong, 0x7FFFFFFFu}) {
        SCOPED_TRACE(at);
        mpp::TextRecord record;
        mpp::ReadChainedText(*s.stream, record, good);
        mpp::ReadChainedText(*s.stream, record, at);
        EXPECT_EQ(Read(record), std::u16string(u"ok"));
    }
}

TEST(ChainedText, LinksBackToItselfOrPastTheEndStillEndAfterTheLength) {
    // A 100-byte value whose second block links to itself, and one whose
    // link points far past the stream.
    for (uint32_t link : {8u + 36u, 0x7FFFFFF0u}) {
        SCOPED_TRACE(link);
        LeBytes bytes;
        bytes.Zeros(8).U32(8 + 36).U32(100).Zeros(28);   // first block at 8
        bytes.U32(link).Zeros(32);                        // second block at 44
        bytes.Zeros(200);
        Stream s(bytes.Take());
        mpp::TextRecord record;
        mpp::ReadChainedText(*s.stream, record, 8);
        EXPECT_EQ(record.count, 50u);
        const std::vector<uint8_t> raw = mpp::ReadChainedValue(*s.stream, 8);
        EXPECT_EQ(raw.size(), 100u);
    }
}

// A text whose second block the stream holds only in part: the bytes held
// are its characters, low byte first, and each byte past the stream's end
// reads as 255, whether the held part ends inside a character or after one.
TEST(ChainedText, CutShortByTheStreamItReadsTheFillForWhatIsMissing) {
    for (uint32_t end : {53u, 54u}) {
        SCOPED_TRACE(end);
        LeBytes bytes;
        bytes.Zeros(8).U32(44).U32(40);  // first block at 8: 20 characters
        for (int i = 0; i < 14; ++i) bytes.U8(static_cast<uint8_t>('a' + i)).U8(0x01);
        bytes.U32(0);  // second block at 44, its data from 48
        for (int i = 14; i < 20; ++i) bytes.U8(static_cast<uint8_t>('a' + i)).U8(0x02);
        std::vector<uint8_t> cut = bytes.Take();
        cut.resize(end);
        Stream s(std::move(cut));
        mpp::TextRecord record;
        mpp::ReadChainedText(*s.stream, record, 8);
        std::u16string expected;
        for (uint32_t i = 0; i < 20; ++i) {
            const uint32_t at = 48 + 2 * (i - 14);  // of the character's low byte, from the 15th on
            const uint16_t low = i < 14 || at < end ? 'a' + i : 0xFF;
            const uint16_t high = i < 14 ? 0x01 : at + 1 < end ? 0x02 : 0xFF;
            expected += static_cast<char16_t>(low | (high << 8));
        }
        EXPECT_EQ(Read(record), expected);
    }
}

TEST(ChainedText, ReadingIntoAFilledRecordReplacesItsText) {
    ChainedData data;
    const uint32_t first = data.AddText(u"first");
    const uint32_t second = data.AddText(u"2nd");
    Stream s(data.Take());
    mpp::TextRecord record;
    mpp::ReadChainedText(*s.stream, record, first);
    mpp::ReadChainedText(*s.stream, record, second);
    EXPECT_EQ(Read(record), std::u16string(u"2nd"));
}

struct ChainCase {
    std::string name;
    std::vector<uint8_t> bytes;
    uint32_t at;
};

// Chained texts of every shape: short and long, gathered and scattered, an
// odd length, unusable chains, links to themselves and past the end, texts
// ending at the stream's end or past it, and streams cut inside a block.
std::vector<ChainCase> ChainCases() {
    using Case = ChainCase;
    std::vector<Case> cases;
    for (std::size_t length : {1u, 14u, 15u, 16u, 30u, 100u, 1000u})
        for (bool scatter : {false, true}) {
            std::u16string text;
            for (std::size_t i = 0; i < length; ++i) text += static_cast<char16_t>(u'a' + i % 26);
            ChainedData data;
            data.AddText(u"before");
            LeBytes value;
            value.Utf16(text, false);
            const uint32_t at = data.Add(value.Take(), scatter);
            data.AddText(u"after");
            cases.push_back({std::to_string(length) + (scatter ? " scattered" : ""), data.Take(), at});
        }
    {
        ChainedData data;
        const uint32_t at = data.Add({'a', 0, 'b', 0, 'c', 0, 'd'});
        cases.push_back({"odd", data.Take(), at});
    }
    for (const auto &[name, length] : {std::pair{"zero", 0u}, {"no value", 0xFFFFFFFFu}, {"too long", 100000u}}) {
        ChainedData data;
        const uint32_t at = data.AddRaw(LeBytes().U32(0).U32(length).Zeros(28).Take());
        cases.push_back({name, data.Take(), at});
    }
    for (uint32_t link : {8u + 36u, 0x7FFFFFF0u}) {
        LeBytes bytes;
        bytes.Zeros(8).U32(8 + 36).U32(100).Zeros(28);
        bytes.U32(link).Zeros(32);
        bytes.Zeros(200);
        cases.push_back({"link " + std::to_string(link), bytes.Take(), 8});
    }
    // A text that ends where the stream does, and one a byte past it.
    for (uint32_t length : {72u, 73u}) {
        LeBytes bytes;
        bytes.Zeros(8).U32(44).U32(length);
        for (int i = 0; i < 14; ++i) bytes.U8(static_cast<uint8_t>('a' + i)).U8(0);
        bytes.U32(0);
        for (int i = 0; i < 16; ++i) bytes.U8(static_cast<uint8_t>('A' + i)).U8(0);
        cases.push_back({"length " + std::to_string(length), bytes.Take(), 8});
    }
    for (uint32_t end : {53u, 54u}) {
        LeBytes bytes;
        bytes.Zeros(8).U32(44).U32(40);
        for (int i = 0; i < 20; ++i) bytes.U8(static_cast<uint8_t>('a' + i)).U8(0x01);
        std::vector<uint8_t> cut = bytes.Take();
        cut.resize(end);
        cases.push_back({"cut at " + std::to_string(end), std::move(cut), 8});
    }
    return cases;
}

// A chained text whose blocks the stream's window already holds is read
// from there; it must read as through views on a stream that has not read
// it yet: the same characters, or the same refusal, and the stream left at
// the same place. Short and long texts, gathered and scattered, an odd
// length, unusable chains, links to themselves and past the end, and a
// stream cut inside a block; each text read from a stream whose window
// starts at the stream's start, and again after it was read once.
TEST(ChainedText, ReadFromTheWindowAsThroughViews) {
    using Case = ChainCase;
    const std::vector<Case> cases = ChainCases();
    struct Outcome {
        std::u16string text;
        uint32_t textTell = 0;
        uint8_t textNext = 0;
        bool read = false;
        std::vector<uint16_t> characters;
        uint32_t tell = 0;
        uint8_t next = 0;
        bool operator==(const Outcome &) const = default;
    };
    // How each stream is prepared before the text is read: not at all, its
    // window filled from the start, or the text read once already.
    const auto prepare = [](const Case &c, int prepared) {
        auto s = std::make_unique<Stream>(c.bytes);
        std::vector<uint16_t> scratch;
        if (prepared == 1) mpp::fGetByte(*s->stream);
        if (prepared == 2) mpp::ReadChainedCharacters(*s->stream, scratch, c.at);
        return s;
    };
    const auto outcome = [&](const Case &c, int prepared) {
        Outcome o;
        const auto forText = prepare(c, prepared);
        mpp::TextRecord record;
        mpp::ReadChainedText(*forText->stream, record, c.at);
        o.text = Read(record);
        o.textTell = mpp::VwCharTell(*forText->stream);
        o.textNext = mpp::fGetByte(*forText->stream);
        const auto forCharacters = prepare(c, prepared);
        o.read = mpp::ReadChainedCharacters(*forCharacters->stream, o.characters, c.at);
        o.tell = mpp::VwCharTell(*forCharacters->stream);
        o.next = mpp::fGetByte(*forCharacters->stream);
        return o;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome throughViews = outcome(c, 0);
        EXPECT_EQ(outcome(c, 1), throughViews);
        EXPECT_EQ(outcome(c, 2), throughViews);
    }
}

TEST(Text2000, LengthGivenOrStoredAndBoundedByTheStream) {
    LeBytes bytes;
    bytes.U32(7).Utf16(u"abcd", false).U32(0xFFFFFF00).Utf16(u"xy", false);
    Stream s(bytes.Take());
    mpp::TextRecord record;
    mpp::ReadCountedText2000(*s.stream, record, 0);
    EXPECT_EQ(Read(record), std::u16string(u"abc")) << "length 7 gives 3 characters";
    EXPECT_EQ(mpp::ReadText2000(*s.stream, record, 4, 4), 8u) << "the position after the text";
    EXPECT_EQ(Read(record), std::u16string(u"ab"));
    EXPECT_EQ(mpp::ReadText2000(*s.stream, record, 4, 5), 8u) << "an odd last byte is not read";
    mpp::TextRecord beyond;
    mpp::ReadCountedText2000(*s.stream, beyond, 12);
    EXPECT_EQ(Read(beyond), std::u16string(u"<none>")) << "a length past the stream is no text";
}

TEST(CustomFieldBlock, EntriesInStoredOrderUntilOneClaimsTooMuch) {
    const std::vector<uint8_t> block = mppfixtures::CustomFieldBlock(
        {{106, {1, 2, 3, 4, 5, 6, 7, 8}}, {150, {7, 0, 0, 0}}});
    ASSERT_EQ(block.size(), 28u);
    std::vector<std::pair<uint32_t, uint32_t>> seen;
    mpp::WalkCustomFieldBlock(block, [&](uint32_t id, uint32_t length, const mpp::RecordView &) {
        seen.emplace_back(id, length);
    });
    EXPECT_EQ(seen, (std::vector<std::pair<uint32_t, uint32_t>>{{106, 8}, {150, 4}}));

    std::vector<uint8_t> lying = block;
    lying[16] = 200;  // the second entry claims 200 bytes
    seen.clear();
    mpp::WalkCustomFieldBlock(lying, [&](uint32_t id, uint32_t length, const mpp::RecordView &) {
        seen.emplace_back(id, length);
    });
    EXPECT_EQ(seen, (std::vector<std::pair<uint32_t, uint32_t>>{{106, 8}}));
}

TEST(CustomFieldBlock, TooLargeForItsStreamDispatchesNothing) {
    LeBytes bytes;
    bytes.Zeros(8).U32(0).U32(0x7FFFFFFF).Zeros(28);
    Stream s(bytes.Take());
    int calls = 0;
    mpp::ReadCustomFieldBlock(*s.stream, 8, [&](uint32_t, uint32_t, const mpp::RecordView &) { ++calls; });
    EXPECT_EQ(calls, 0);
}

std::vector<uint8_t> Stored(double value) { return LeBytes().F64(value).Take(); }

TEST(ValueDecoders, DifferencesTruncateTowardsZeroIntoADefinedWord) {
    struct Case {
        double a, b;
        uint32_t expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {10.0, 2.5, 7},
        {2.0, 202.0, static_cast<uint32_t>(-200)},  // two's complement
        {-0.9, 0.0, 0},                              // towards zero
        {4294967295.5, 0.0, 0xFFFFFFFF},
        {1e12, 0.0, 0xFFFFFFFF},
        {-1e12, 0.0, 0x80000000},
        {inf, 1.0, 0xFFFFFFFF},
        {inf, inf, 0},                               // NaN
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(mpp::StoredDifference(Stored(c.a).data(), Stored(c.b).data()), c.expected);
    }
}

}  // namespace
