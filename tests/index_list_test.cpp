// The Project 2000 index lists: which entries are listed, in what order,
// and how the cursor moves.
#include <gtest/gtest.h>

#include "index_streams.h"
#include "input/host_io.h"
#include "format/index_list.h"
#include "le_bytes.h"
#include "test_support.h"

namespace {

using mpp::IndexList;
using mppfixtures::IndexedRecord;

// Builds a list from a meta and a data stream held in memory.
struct Built {
    // The streams are added before the root is moved into the handle table, then opened by name
    // through it, as a reader would. The two stream readers live only until the constructor ends,
    // while tests go on using the list.
    Built(const mppfixtures::IndexedStreams &streams, const mpp::IndexLayout &layout) {
        mpphost::TreeEntry root = mpphost::TreeEntry::Root();
        root.AddStream("meta", streams.meta);
        root.AddStream("data", streams.data);
        handles = mpptest::Handles(std::move(root));
        meta = mpp::HostOpen(handles->Root(), MPP_OBJECT_STREAM, "meta");
        data = mpp::HostOpen(handles->Root(), MPP_OBJECT_STREAM, "data");
        auto metaStream = mpp::VwBlockToChar(meta);
        auto dataStream = mpp::VwBlockToChar(data);
        mpp::BuildList(list, *metaStream, *dataStream, layout);
    }
    // Gives the keys in list order without moving the cursor, so a test can compare the order and
    // still check where building left the cursor.
    std::vector<uint32_t> Keys() const {
        std::vector<uint32_t> keys;
        for (const auto &e : list.elements) keys.push_back(e.key);
        return keys;
    }
    std::unique_ptr<mpphost::HandleTable> handles;
    MppHandle meta, data;
    IndexList list;
};

// The defaults make a record that gets listed: live flag set, first word not zero. The key goes
// into the second word, where the task layout looks for it.
IndexedRecord Task(uint32_t key, uint32_t flags = 1, uint32_t first = 1) {
    IndexedRecord r;
    r.flags = flags;
    r.firstWord = first;
    r.secondWord = key;
    return r;
}

// The shape the streams are written with and the layout they are read with must belong together.
Built Tasks(const std::vector<IndexedRecord> &records) {
    return Built(mppfixtures::BuildIndexedStreams(mppfixtures::kTaskIndexShape, records),
                 mpp::kTaskIndex);
}

// Key 4 was inserted last and sorts second, so the cursor follows the last insertion and not the
// end of the list.
TEST(IndexList, KeepsKeysInOrderAndEndsOnTheLastInserted) {
    Built b = Tasks({Task(5), Task(3), Task(9), Task(4)});
    EXPECT_EQ(b.Keys(), (std::vector<uint32_t>{3, 4, 5, 9}));
    EXPECT_TRUE(b.list.built);
    EXPECT_EQ(b.list.Current().key, 4u);
}

TEST(IndexList, ListsOnlyLiveRecordsAndTheFirstOfEachKey) {
    // Bit 0 of the flags marks a live record and bit 1 skips it: 1 and 5 are listed, 0, 2 and 3
    // are not. The second record with key 15 differs in its first word, 77, which shows below
    // which of the two was kept.
    Built b = Tasks({Task(10, 0),            // no record
                     Task(11, 2),            // skip bit
                     Task(12, 3),            // skip bit among others
                     Task(13, 1, 0),         // record starting with a zero word
                     Task(14, 0x80000001u),  // other bits are fine
                     Task(15), Task(15, 5, 77)});
    EXPECT_EQ(b.Keys(), (std::vector<uint32_t>{14, 15}));
    EXPECT_EQ(b.list.elements[1].firstDataWord, 1u) << "the first record of key 15 stays";
    EXPECT_EQ(b.list.Current().key, 15u) << "a refused duplicate leaves the cursor on its key";
}

TEST(IndexList, KeepsTheEntryWordsForTheReaders) {
    IndexedRecord r = Task(42);
    r.metaWord = 0xA1B2C3D4;
    r.metaValue = 0x5566;
    r.idWord = 0x01020304;
    Built b = Tasks({Task(1), r});
    const mpp::IndexEntry &e = b.list.elements[1];
    EXPECT_EQ(e.secondDataWord, 42u);
    EXPECT_EQ(e.firstDataWord, 1u);
    // The record comes second in the data stream and starts 16 bytes in.
    EXPECT_EQ(e.dataOffset, 16u);
    EXPECT_EQ(e.metaWord, 0xA1B2C3D4u);
    EXPECT_EQ(e.metaValue, 0x5566);
    EXPECT_EQ(e.idWord, 0x01020304u);
}

// The key comes from another word than for tasks, so the layout passed in decides what the list is
// sorted by.
TEST(IndexList, AssignmentsAreKeyedByTheFirstWord) {
    std::vector<IndexedRecord> records(3);
    records[0].firstWord = 30;
    records[1].firstWord = 10;
    records[2].firstWord = 20;
    Built b(mppfixtures::BuildIndexedStreams(mppfixtures::kAssignmentIndexShape, records),
            mpp::kAssignmentIndex);
    EXPECT_EQ(b.Keys(), (std::vector<uint32_t>{10, 20, 30}));
}

TEST(IndexList, MetaStreamNoLongerThanItsHeaderGivesABuiltEmptyList) {
    // The header takes 204 bytes, so the longest of these streams ends just where the first entry
    // would start.
    for (std::size_t length : {0u, 100u, 204u}) {
        SCOPED_TRACE(length);
        Built b({std::vector<uint8_t>(length, 0x11), {}}, mpp::kTaskIndex);
        EXPECT_TRUE(b.list.Empty());
        EXPECT_TRUE(b.list.built);
    }
}

TEST(IndexList, TruncatedLastEntryReadsAsOnes) {
    auto streams = mppfixtures::BuildIndexedStreams(mppfixtures::kTaskIndexShape, {Task(1), Task(2)});
    // An entry is 47 bytes long. The 7 that remain hold the four flag bytes and three bytes of the
    // offset, 10 00 00; the missing fourth reads as FF, which gives 0xFF000010.
    streams.meta.resize(streams.meta.size() - 40);  // the second entry keeps 7 bytes
    Built b(streams, mpp::kTaskIndex);
    // Its flags survive, its data offset reads as 0xFF000010, past the data:
    // it names no record, and is passed over.
    EXPECT_EQ(b.Keys(), (std::vector<uint32_t>{1}));
    ASSERT_EQ(b.list.passed.records.size(), 1u);
    EXPECT_EQ(b.list.passed.records[0].position, 0xFF000010u);
    EXPECT_EQ(b.list.passed.records[0].reason, MPP_PASSED_RECORD_PAST_END);
}

TEST(IndexList, DataOffsetsPastTheDataStreamAreNotListed) {
    mppfixtures::LeBytes meta;
    // One whole entry after the header: flags 1, the offset, and 39 further bytes, 47 in all. The
    // flags are good, so only the offset can keep it out of the list.
    meta.Zeros(204).U32(1).U32(0x7FFFFFFF).Zeros(39);
    Built b({meta.Take(), {1, 0, 0, 0, 2, 0, 0, 0}}, mpp::kTaskIndex);
    // No record is there: the entry is passed over.
    EXPECT_TRUE(b.Keys().empty());
    ASSERT_EQ(b.list.passed.records.size(), 1u);
    EXPECT_EQ(b.list.passed.records[0].position, 0x7FFFFFFFu);
    EXPECT_EQ(b.list.passed.records[0].reason, MPP_PASSED_RECORD_PAST_END);
}

TEST(IndexList, CursorMovesAndStopsAtTheEnds) {
    Built b = Tasks({Task(1), Task(2), Task(3)});
    IndexList &list = b.list;
    // Building leaves the cursor on the last key inserted, so it is set to the start first.
    mpp::GotoBeginning(list);
    EXPECT_FALSE(mpp::GotoPrevNode(list));
    EXPECT_EQ(list.Current().key, 1u);
    EXPECT_TRUE(mpp::GotoNextNode(list));
    EXPECT_TRUE(mpp::GotoNextNode(list));
    EXPECT_FALSE(mpp::GotoNextNode(list));
    EXPECT_EQ(list.Current().key, 3u);
    // The cursor stands on 3 here, so the search must also find keys that lie before it.
    EXPECT_TRUE(mpp::SearchList(list, 2));
    EXPECT_EQ(list.Current().key, 2u);
    EXPECT_FALSE(mpp::SearchList(list, 7));
    EXPECT_EQ(list.Current().key, 3u) << "a failed search leaves the cursor on the last element";
    mpp::GotoEnd(list);
    EXPECT_EQ(list.Current().key, 3u);
}

// A refused insertion adds nothing but still moves the cursor to the entry that holds the key,
// here from 4 back to 5.
TEST(IndexList, InsertNodeRefusesAKeyAlreadyListed) {
    IndexList list;
    mpp::IndexEntry e;
    for (uint32_t key : {5u, 3u, 9u, 4u}) {
        e.key = key;
        EXPECT_TRUE(mpp::InsertNode(list, e));
        EXPECT_EQ(list.Current().key, key);
    }
    e.key = 5;
    EXPECT_FALSE(mpp::InsertNode(list, e));
    EXPECT_EQ(list.Current().key, 5u);
    EXPECT_EQ(list.elements.size(), 4u);
}

TEST(IndexList, SavedPositionsRoundTripAndForgedOnesAreRefused) {
    Built b = Tasks({Task(1), Task(2), Task(3)});
    IndexList &list = b.list;
    mpp::SearchList(list, 2);
    const uint32_t saved = mpp::SavedPosition(list);
    mpp::GotoBeginning(list);
    EXPECT_TRUE(mpp::RestorePosition(list, saved));
    EXPECT_EQ(list.Current().key, 2u);
    // With three elements, 0 and 4 are just outside the accepted positions; 0 is also what an
    // empty list saves. A refused position leaves the cursor where it was.
    EXPECT_FALSE(mpp::RestorePosition(list, 0));
    EXPECT_FALSE(mpp::RestorePosition(list, 4));
    EXPECT_FALSE(mpp::RestorePosition(list, 0xFFFFFFFF));
    EXPECT_EQ(list.Current().key, 2u);
    IndexList empty;
    EXPECT_EQ(mpp::SavedPosition(empty), 0u);
    EXPECT_FALSE(mpp::GotoNextNode(empty));
    EXPECT_FALSE(mpp::SearchList(empty, 1));
}

TEST(IndexList, ManyEntriesBuildQuickly) {
    std::vector<IndexedRecord> records;
    // Keys come in falling order, from 20000 down to 1, so each new one belongs in front of those
    // already listed.
    for (uint32_t i = 0; i < 20000; ++i) records.push_back(Task(20000 - i));
    Built b = Tasks(records);
    EXPECT_EQ(b.list.elements.size(), 20000u);
    EXPECT_EQ(b.list.elements.front().key, 1u);
    EXPECT_TRUE(mpp::SearchList(b.list, 12345));
}

}  // namespace
