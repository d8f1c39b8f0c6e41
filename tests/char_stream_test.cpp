// The character stream over host handles: window, seeks, the end of the
// stream and failing hosts.
#include <gtest/gtest.h>

#include "input/char_stream.h"
#include "input/host_io.h"
#include "le_bytes.h"
#include "test_support.h"

namespace {

using mpp::CharStream;
using mpp::fGetByte;
using mpp::fGetLong;
using mpp::fGetWord;
using mpp::VwCharSeek;
using mpp::VwCharTell;

uint8_t PatternByte(uint32_t position) { return static_cast<uint8_t>(position * 7 + 3); }

std::vector<uint8_t> Pattern(std::size_t size) {
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = PatternByte(static_cast<uint32_t>(i));
    return bytes;
}

// One stream "s" below the root, opened through the host's handles.
struct StreamOver {
    explicit StreamOver(std::vector<uint8_t> bytes) {
        mpphost::TreeEntry root = mpphost::TreeEntry::Root();
        root.AddStream("s", std::move(bytes));
        handles = mpptest::Handles(std::move(root));
        handle = mpp::HostOpen(handles->Root(), MPP_OBJECT_STREAM, "s");
        stream = mpp::VwBlockToChar(handle);
    }
    ~StreamOver() { mpp::HostClose(mpp::VwCharToBlock(std::move(stream))); }

    std::unique_ptr<mpphost::HandleTable> handles;
    MppHandle handle = nullptr;
    mpp::CharStreamPtr stream;
    CharStream &s() { return *stream; }
};

TEST(CharStream, AssemblesLittleEndianNumbers) {
    StreamOver f(mppfixtures::LeBytes()
                     .U8(0x34).U8(0x12)
                     .U8(0x78).U8(0x56).U8(0x34).U8(0x12)
                     .Take());
    EXPECT_EQ(fGetWord(f.s()), 0x1234);
    EXPECT_EQ(fGetLong(f.s()), 0x12345678u);
}

TEST(CharStream, ReadsEveryByteAcrossWindowsWhateverTheHostDeliversAtOnce) {
    for (uint32_t chunk : {0u, 1u, 100u, 2047u}) {
        SCOPED_TRACE(chunk);
        StreamOver f(Pattern(5000));
        f.handles->faults.maxReadBytes = chunk;
        for (uint32_t i = 0; i < 5000; ++i) ASSERT_EQ(fGetByte(f.s()), PatternByte(i)) << i;
        EXPECT_EQ(VwCharTell(f.s()), 5000u);
        EXPECT_EQ(fGetByte(f.s()), 255);
    }
}

TEST(CharStream, WordAndLongReadAcrossTheWindowEdge) {
    StreamOver f(Pattern(4096));
    ASSERT_EQ(VwCharSeek(f.s(), 2047, MPP_SEEK_SET), 0);
    const uint16_t word = fGetWord(f.s());
    EXPECT_EQ(word, PatternByte(2047) | (PatternByte(2048) << 8));
    ASSERT_EQ(VwCharSeek(f.s(), 2046, MPP_SEEK_SET), 0);
    const uint32_t expected = PatternByte(2046) | (PatternByte(2047) << 8) |
                              (PatternByte(2048) << 16) | (uint32_t{PatternByte(2049)} << 24);
    EXPECT_EQ(fGetLong(f.s()), expected);
}

TEST(CharStream, SeeksInsideTheWindowWithoutCallingTheHost) {
    StreamOver f(Pattern(3000));
    fGetByte(f.s());  // fills the window 0..2047
    const std::size_t seeks = f.handles->SeekCalls();
    for (uint32_t at : {0u, 100u, 2047u, 5u}) {
        ASSERT_EQ(VwCharSeek(f.s(), at, MPP_SEEK_SET), 0);
        EXPECT_EQ(VwCharTell(f.s()), at);
        EXPECT_EQ(fGetByte(f.s()), PatternByte(at));
    }
    ASSERT_EQ(VwCharSeek(f.s(), 10, MPP_SEEK_CUR), 0);  // from 6 to 16
    EXPECT_EQ(fGetByte(f.s()), PatternByte(16));
    EXPECT_EQ(f.handles->SeekCalls(), seeks);

    // The first byte past the window is outside it.
    ASSERT_EQ(VwCharSeek(f.s(), 2048, MPP_SEEK_SET), 0);
    EXPECT_EQ(f.handles->SeekCalls(), seeks + 1);
    EXPECT_EQ(fGetByte(f.s()), PatternByte(2048));
}

// Two places of one stream read by turns, as an item's index entry and
// its data are: each stays in a window of its own, so that the host is
// asked once a window and not at every turn; a third place takes the room
// of the one left longest ago, and every byte reads as the stream holds it.
TEST(CharStream, TwoPlacesReadByTurnsKeepAWindowEach) {
    StreamOver f(Pattern(20000));
    const std::size_t reads = f.handles->ReadCalls();
    for (uint32_t i = 0; i < 200; ++i) {
        for (uint32_t at : {100 + 4 * i, 10000 + 16 * i}) {
            ASSERT_EQ(VwCharSeek(f.s(), at, MPP_SEEK_SET), 0);
            ASSERT_EQ(VwCharTell(f.s()), at);
            const uint32_t expected = PatternByte(at) | (PatternByte(at + 1) << 8) |
                                      (PatternByte(at + 2) << 16) | (uint32_t{PatternByte(at + 3)} << 24);
            ASSERT_EQ(fGetLong(f.s()), expected) << at;
        }
    }
    // 100..900 and 10000..13200: one window and two windows.
    EXPECT_EQ(f.handles->ReadCalls() - reads, 3u);
    for (uint32_t at : {15000u, 100u, 10000u, 15004u, 2047u, 2048u}) {
        SCOPED_TRACE(at);
        ASSERT_EQ(VwCharSeek(f.s(), at, MPP_SEEK_SET), 0);
        EXPECT_EQ(fGetByte(f.s()), PatternByte(at));
        EXPECT_EQ(VwCharTell(f.s()), at + 1);
    }
    // Reading on across the end of a window, from one kept aside.
    ASSERT_EQ(VwCharSeek(f.s(), 2040, MPP_SEEK_SET), 0);
    for (uint32_t at = 2040; at < 4200; ++at) ASSERT_EQ(fGetByte(f.s()), PatternByte(at)) << at;
}

// A view of bytes at a place holds them as the stream does, and reading
// goes on right after it, whether the window holds them all (then the host
// is not asked), only some, or none, or the window kept aside does.
// Views, and the bytes a reader takes straight from the window (InWindow),
// which it gives only where the window holds them all.
TEST(CharStream, ViewsReadAsTheStreamAndLeaveItJustPastThem) {
    struct Case {
        uint32_t position, size;
        bool hostAsked;
        bool inWindow;
    };
    // The window holds 0..2047 and the one aside 4096..6143 when each view is taken.
    const Case cases[] = {{0, 16, false, true},     {100, 240, false, true}, {2040, 8, false, true},
                          {2047, 1, false, true},   {0, 2048, false, true},  {2040, 16, true, false},
                          {3000, 20, true, false},  {4100, 36, false, false}, {6140, 8, true, false},
                          {7990, 20, true, false},  {100, 0, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << "+" << c.size);
        auto prepared = [] {
            auto f = std::make_unique<StreamOver>(Pattern(8000));
            EXPECT_EQ(VwCharSeek(f->s(), 4096, MPP_SEEK_SET), 0);
            fGetByte(f->s());
            EXPECT_EQ(VwCharSeek(f->s(), 0, MPP_SEEK_SET), 0);
            fGetByte(f->s());
            return f;
        };
        const auto f = prepared();
        const std::size_t reads = f->handles->ReadCalls() + f->handles->SeekCalls();
        const mpp::RecordView view = f->s().At(c.position, c.size);
        const bool asked = f->handles->ReadCalls() + f->handles->SeekCalls() != reads;
        EXPECT_EQ(asked, c.hostAsked);
        for (uint32_t i = 0; i < c.size; ++i) {
            const uint32_t at = c.position + i;
            ASSERT_EQ(view.U8(i), at < 8000 ? PatternByte(at) : 255) << i;
        }
        const uint32_t after = c.size == 0 ? 1 : std::min<uint32_t>(c.position + c.size, 8000);
        EXPECT_EQ(VwCharTell(f->s()), after);
        EXPECT_EQ(fGetByte(f->s()), after < 8000 ? PatternByte(after) : 255);

        const auto g = prepared();
        const std::size_t before = g->handles->ReadCalls() + g->handles->SeekCalls();
        const uint8_t *held = g->s().InWindow(c.position, c.size);
        EXPECT_EQ(g->handles->ReadCalls() + g->handles->SeekCalls(), before);
        ASSERT_EQ(held != nullptr, c.inWindow);
        for (uint32_t i = 0; held != nullptr && i < c.size; ++i)
            ASSERT_EQ(held[i], PatternByte(c.position + i)) << i;
        // Left as the view leaves it, or untouched.
        const uint32_t then = held != nullptr ? after : 1;
        EXPECT_EQ(VwCharTell(g->s()), then);
        EXPECT_EQ(fGetByte(g->s()), PatternByte(then));
    }
}

TEST(CharStream, UnknownSeekModeIsAbsolute) {
    StreamOver f(Pattern(100));
    ASSERT_EQ(VwCharSeek(f.s(), 40, 7), 0);
    EXPECT_EQ(fGetByte(f.s()), PatternByte(40));
}

TEST(CharStream, SeekFromTheEndGivesTheLengthAndThenTheEnd) {
    StreamOver f(Pattern(3000));
    ASSERT_EQ(VwCharSeek(f.s(), 0, MPP_SEEK_END), 0);
    EXPECT_EQ(VwCharTell(f.s()), 3000u);
    EXPECT_EQ(fGetByte(f.s()), 255);
    ASSERT_EQ(VwCharSeek(f.s(), static_cast<uint32_t>(-4), MPP_SEEK_END), 0);
    EXPECT_EQ(VwCharTell(f.s()), 2996u);
    EXPECT_EQ(fGetByte(f.s()), PatternByte(2996));
}

TEST(CharStream, StaysAtItsEndHoweverOftenItIsRead) {
    StreamOver f(Pattern(2048));
    for (uint32_t i = 0; i < 2048; ++i) ASSERT_EQ(fGetByte(f.s()), PatternByte(i));
    // Far more reads than a 16-bit counter holds.
    for (int i = 0; i < 70000; ++i) ASSERT_EQ(fGetByte(f.s()), 255) << i;
    EXPECT_EQ(VwCharTell(f.s()), 2048u);
    EXPECT_EQ(fGetLong(f.s()), 0xFFFFFFFFu);
    // A seek back still works after that.
    ASSERT_EQ(VwCharSeek(f.s(), 2000, MPP_SEEK_SET), 0);
    EXPECT_EQ(fGetByte(f.s()), PatternByte(2000));
}

TEST(CharStream, PartialNumbersAtTheEndAreFilledWithOnes) {
    StreamOver f({0x01, 0x02, 0x03});
    ASSERT_EQ(VwCharSeek(f.s(), 1, MPP_SEEK_SET), 0);
    EXPECT_EQ(fGetLong(f.s()), 0xFFFF0302u);
    EXPECT_EQ(fGetWord(f.s()), 0xFFFF);
}

TEST(CharStream, SeekBeyondTheEndSucceedsAndReadsNothing) {
    StreamOver f(Pattern(10));
    ASSERT_EQ(VwCharSeek(f.s(), 1000000, MPP_SEEK_SET), 0);
    EXPECT_EQ(fGetByte(f.s()), 255);
}

TEST(CharStream, EmptyStreamReadsAsEnd) {
    StreamOver f({});
    EXPECT_EQ(fGetByte(f.s()), 255);
    EXPECT_EQ(VwCharTell(f.s()), 0u);
}

TEST(CharStream, FailingHostReadEndsTheStreamThere) {
    StreamOver f(Pattern(100));
    f.handles->faults.failRead = true;
    EXPECT_EQ(fGetByte(f.s()), 255);
    EXPECT_EQ(VwCharTell(f.s()), 100u) << "the tell says end";
    const std::size_t reads = f.handles->ReadCalls();
    EXPECT_EQ(fGetLong(f.s()), 0xFFFFFFFFu);
    f.handles->faults.failRead = false;
    // Everything from the failed position on stays the fill, without
    // asking the host again: a loop reading to the end ends.
    ASSERT_EQ(VwCharSeek(f.s(), 3, MPP_SEEK_SET), 0);
    EXPECT_EQ(fGetByte(f.s()), 255);
    EXPECT_EQ(VwCharTell(f.s()), 100u);
    EXPECT_EQ(f.s().At(0, 8).U32(0), 0xFFFFFFFFu);
    EXPECT_EQ(f.handles->ReadCalls(), reads);
}

// A host that delivers the stream up to a point and fails from there: the
// bytes before it read as they are, every read from it gives the fill and
// the position goes to the end, and the host is asked a bounded number of
// times however long the reader goes on.
TEST(CharStream, ReadFailingPartWayReadsWhatComesBeforeIt) {
    for (uint32_t failAt : {0u, 1u, 2047u, 2048u, 3000u, 4999u}) {
        SCOPED_TRACE(failAt);
        StreamOver f(Pattern(5000));
        f.handles->faults.failFrom["s"] = failAt;
        uint32_t i = 0;
        for (; i < failAt; ++i) ASSERT_EQ(fGetByte(f.s()), PatternByte(i)) << i;
        EXPECT_EQ(fGetByte(f.s()), 255);
        EXPECT_EQ(VwCharTell(f.s()), 5000u);
        for (int k = 0; k < 10000; ++k) fGetByte(f.s());
        EXPECT_LE(f.handles->ReadCalls(), 5u);
        // A view across the failed point keeps what lies before it.
        const mpp::RecordView view = f.s().At(failAt > 4 ? failAt - 4 : 0, 8);
        if (failAt >= 4) {
            EXPECT_EQ(view.U8(3), PatternByte(failAt - 1));
        }
        EXPECT_EQ(view.U8(4), 255);
    }
}

// Reads that stop short, delivering nothing before the stream's length
// without failing, end the stream the same way.
TEST(CharStream, ReadComingUpShortEndsTheStream) {
    StreamOver f(Pattern(3000));
    f.handles->faults.shortFrom["s"] = 2500;
    for (uint32_t i = 0; i < 2500; ++i) ASSERT_EQ(fGetByte(f.s()), PatternByte(i)) << i;
    EXPECT_EQ(fGetWord(f.s()), 0xFFFF);
    EXPECT_EQ(VwCharTell(f.s()), 3000u);
}

TEST(CharStream, FailingHostSeek) {
    StreamOver f(Pattern(5000));
    fGetByte(f.s());
    f.handles->faults.failSeek = true;
    EXPECT_EQ(VwCharSeek(f.s(), 10, MPP_SEEK_SET), 0) << "inside the window needs no host";
    EXPECT_EQ(VwCharSeek(f.s(), 4000, MPP_SEEK_SET), -1);
    EXPECT_EQ(VwCharSeek(f.s(), 0, MPP_SEEK_END), -1);
    // A refill that cannot reach its position delivers no wrong bytes.
    EXPECT_EQ(fGetByte(f.s()), 255);
}

TEST(CharStream, FailingHostTellFailsSeekFromTheEnd) {
    StreamOver f(Pattern(100));
    f.handles->faults.failTell = true;
    EXPECT_EQ(VwCharSeek(f.s(), 0, MPP_SEEK_END), -1);
    // Reading goes on: the window is placed by seeking instead.
    ASSERT_EQ(VwCharSeek(f.s(), 7, MPP_SEEK_SET), 0);
    EXPECT_EQ(fGetByte(f.s()), PatternByte(7));
}

TEST(CharStream, HandleWithoutRoutinesReadsAsEnd) {
    MppHandleRecord empty{};
    mpp::CharStreamPtr stream = mpp::VwBlockToChar(&empty);
    EXPECT_EQ(fGetByte(*stream), 255);
    EXPECT_EQ(VwCharSeek(*stream, 0, MPP_SEEK_END), -1);
    EXPECT_EQ(mpp::VwCharToBlock(std::move(stream)), &empty);
}

}  // namespace
