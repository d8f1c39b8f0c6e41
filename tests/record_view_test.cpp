// Bounded record views: every read checked against the view and the
// stream, overflow-safe, with the stream's fill past its end.
#include <gtest/gtest.h>

#include <limits>

#include "input/char_stream.h"
#include "input/host_io.h"
#include "le_bytes.h"
#include "test_support.h"

namespace {

// Opens a single stream named "s" over the given bytes and hands it out as a character stream. The
// destructor closes the stream first; the handle table is declared before the stream member, so it
// is destroyed last and is still there for the close.
struct StreamOver {
    explicit StreamOver(std::vector<uint8_t> bytes) {
        mpphost::TreeEntry root = mpphost::TreeEntry::Root();
        root.AddStream("s", std::move(bytes));
        handles = mpptest::Handles(std::move(root));
        stream = mpp::VwBlockToChar(mpp::HostOpen(handles->Root(), MPP_OBJECT_STREAM, "s"));
    }
    ~StreamOver() { mpp::HostClose(mpp::VwCharToBlock(std::move(stream))); }
    std::unique_ptr<mpphost::HandleTable> handles;
    mpp::CharStreamPtr stream;
};

// Twenty bytes in all, with the fields at offsets 0, 2, 6 and 12. The tests below rely on both the
// offsets and the total.
std::vector<uint8_t> Record() {
    return mppfixtures::LeBytes()
        .U16(0x1234)
        .U32(0x89ABCDEF)
        .U32(1).U16(2)  // a 48-bit amount: 1 + 2 * 2^32
        .F64(-12.5)
        .Take();
}

TEST(RecordView, ReadsLittleEndianNumbersAtOffsets) {
    StreamOver f(Record());
    const mpp::RecordView r = f.stream->At(0, 20);
    EXPECT_EQ(r.U8(1), 0x12);
    EXPECT_EQ(r.U16(0), 0x1234);
    EXPECT_EQ(r.U32(2), 0x89ABCDEFu);
    EXPECT_EQ(r.Amount48(6), 8589934593u);
    EXPECT_EQ(r.Double(12), -12.5);
    // Offset 1 is odd on purpose: the copy takes the high byte of the first number, then the
    // lowest bytes of the second, which starts at offset 2.
    uint8_t bytes[3];
    r.Bytes(1, bytes);
    EXPECT_EQ(bytes[0], 0x12);
    EXPECT_EQ(bytes[1], 0xEF);
    EXPECT_EQ(f.stream->At(2, 4).U32(0), 0x89ABCDEFu) << "offsets count from the view's position";
}

TEST(RecordView, PastTheStreamReadsTheFillAndPastTheViewZeros) {
    StreamOver f(Record());
    // The stream holds 20 bytes: a view from 16 sees 4 of them, then the fill.
    const mpp::RecordView tail = f.stream->At(16, 8);
    // Offset 4 of a view from 16 is stream byte 20, the first one past the end, so all four bytes
    // are fill.
    EXPECT_EQ(tail.U32(4), 0xFFFFFFFFu);
    // The low byte is stream byte 19, the last of the double (0xC0 for -12.5), and the high byte
    // is fill, giving 0xFFC0.
    EXPECT_EQ(tail.U16(3), 0xFF00 | tail.U8(3)) << "a read across the end";
    EXPECT_EQ(tail.Held(0, 100).size(), 4u);
    const mpp::RecordView beyond = f.stream->At(1000, 4);
    EXPECT_EQ(beyond.U32(0), 0xFFFFFFFFu);
    EXPECT_TRUE(beyond.Held(0, 4).empty());
    // Inside the stream but outside a short view: zeros, not the next bytes.
    EXPECT_EQ(f.stream->At(0, 2).U32(0), 0x1234u);
}

TEST(RecordView, OffsetsNearTheTopNeverWrapAround) {
    StreamOver f(Record());
    const mpp::RecordView r = f.stream->At(0, 20);
    const uint32_t top = std::numeric_limits<uint32_t>::max();
    // In 32 bits this offset plus 4 comes to 2, so a bounds check on the sum would pass. The read
    // lies past the view as well as the stream, and here the fill wins over the zeros.
    EXPECT_EQ(r.U32(top - 1), 0xFFFFFFFFu) << "past the stream: fill, never byte 0 again";
    const uint8_t item[] = {1, 2};
    const mpp::RecordView over = mpp::RecordView::Over(item);
    // A view over plain bytes has no stream behind it, so what lies beyond is zero, not fill. The
    // end of this read would wrap to 3, that of the double below to 4.
    EXPECT_EQ(over.U32(top), 0u);
    EXPECT_EQ(over.U32(0), 0x0201u) << "items read zeros past their bytes";
    EXPECT_EQ(over.Double(top - 3), 0.0);
}

TEST(RecordView, AViewNeverHoldsMoreThanTheStreamHas) {
    StreamOver f(Record());
    const mpp::RecordView huge = f.stream->At(0, 0x7FFFFFFF);
    // Size reports the length asked for, while Held is cut to the bytes that exist.
    EXPECT_EQ(huge.Size(), 0x7FFFFFFFu);
    EXPECT_EQ(huge.Held(0, 0x7FFFFFFF).size(), 20u);
    EXPECT_EQ(f.stream->Whole().Size(), 20u);
}

TEST(RecordView, BytesTheHostCannotDeliverReadAsTheFill) {
    StreamOver f(Record());
    // Set before the view is taken, so that the view's own read is the one that fails.
    f.handles->faults.failRead = true;
    const mpp::RecordView r = f.stream->At(0, 8);
    EXPECT_EQ(r.U32(0), 0xFFFFFFFFu);
    EXPECT_TRUE(r.Held(0, 8).empty());
}

TEST(RecordView, WholeWindowsAndShortHostReadsGiveTheSameBytes) {
    std::vector<uint8_t> bytes(5000);
    // As 7 is odd, 256 bytes in a row all differ, so a piece put in the wrong place by less than
    // that shows up.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    // Under a limit of 333 the 3000 bytes take at least ten host reads, which must join without a
    // gap.
    for (uint32_t chunk : {0u, 1u, 333u}) {
        SCOPED_TRACE(chunk);
        StreamOver f(bytes);
        f.handles->faults.maxReadBytes = chunk;
        const mpp::RecordView r = f.stream->At(1500, 3000);
        ASSERT_EQ(r.Held(0, 3000).size(), 3000u);
        for (uint32_t i = 0; i < 3000; i += 97) EXPECT_EQ(r.U8(i), bytes[1500 + i]);
    }
}

// A record's bytes are kept in the view itself, a long stretch's apart:
// both read the same after copies and moves, and a read that fails partway
// leaves either holding what came before the failure, then the fill.
TEST(RecordView, SmallAndLargeViewsKeepTheirBytesThroughCopiesMovesAndFailures) {
    std::vector<uint8_t> bytes(5000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 13 + 5);
    for (uint32_t size : {36u, 316u, 512u, 513u, 3000u}) {
        SCOPED_TRACE(size);
        StreamOver f(bytes);
        const mpp::RecordView original = f.stream->At(100, size);
        mpp::RecordView copy = original;
        // Starts as a four-byte view, so the assignment has to replace bytes already held with a
        // stretch of another length.
        mpp::RecordView assigned = f.stream->At(0, 4);
        assigned = copy;
        const mpp::RecordView moved = std::move(copy);
        const mpp::RecordView *const views[] = {&original, &assigned, &moved};
        for (const mpp::RecordView *view : views) {
            ASSERT_EQ(view->Held(0, size).size(), size);
            EXPECT_EQ(view->U8(0), bytes[100]);
            EXPECT_EQ(view->U8(size - 1), bytes[100 + size - 1]);
            EXPECT_EQ(view->U32(size - 4), original.U32(size - 4));
        }

        StreamOver failing(bytes);
        // The failure point is a stream position, the view's start plus half its size. For 513 it
        // is 356: the view holds 256 bytes, offset 255 is the last real one and offset 256 the
        // first fill.
        failing.handles->faults.failFrom["s"] = 100 + size / 2;
        const mpp::RecordView cut = failing.stream->At(100, size);
        ASSERT_EQ(cut.Held(0, size).size(), size / 2);
        EXPECT_EQ(cut.U8(size / 2 - 1), bytes[100 + size / 2 - 1]);
        EXPECT_EQ(cut.U8(size / 2), 255) << "the undelivered bytes read as the fill";
        EXPECT_TRUE(cut.Lost(size / 2, 1));
        // The range ends just before the first undelivered byte, so nothing in it is lost.
        EXPECT_FALSE(cut.Lost(0, size / 2));
    }
}

}  // namespace
