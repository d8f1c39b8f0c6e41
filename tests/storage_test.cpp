// Our host's storage layer: the seven handle positions over memory trees
// and over real compound files, the fixture writer and the file type (the
// reading of compound files, damaged ones among them, is in
// compound_file_test.cpp).
#include <gtest/gtest.h>

#include <cstring>

#include "compound_writer.h"
#include "reading/file_type.h"
#include "input/host_io.h"
#include "project_tree.h"
#include "storage/compound_file.h"
#include "storage_samples.h"
#include "test_support.h"

namespace {

using mpphost::HandleTable;
using mpphost::TreeEntry;
using mpptest::Pattern;
using mpptest::ReadAll;
using mpptest::SampleTree;

// Runs `check` over the same tree held in memory and written to a file.
template <typename Check>
void OverMemoryAndFile(Check check) {
    {
        SCOPED_TRACE("memory");
        // Each half gets a table of its own, so a count such as LiveHandles() in the second half
        // owes nothing to what the first half opened.
        auto handles = mpptest::Handles(SampleTree());
        check(*handles);
    }
    {
        SCOPED_TRACE("file");
        const std::string path = mpptest::TemporaryDirectory() + "/sample.cfb";
        mppfixtures::WriteCompoundFile(SampleTree(), path);
        mpphost::CompoundFile file = mpphost::OpenCompoundFile(path);
        // A failed ASSERT here returns from this helper alone: `check` is skipped for the file
        // half, and the calling test carries on after OverMemoryAndFile.
        ASSERT_TRUE(file.root) << file.message;
        // The root moves into the table, so file.root is spent from here on. The table lives to
        // the end of this block, and `check` must not keep a reference to it.
        HandleTable handles(std::move(file.root));
        check(handles);
    }
}

TEST(Handles, OpenByExactNameAndKind) {
    OverMemoryAndFile([](HandleTable &handles) {
        MppHandle root = handles.Root();
        // The query answers 0 for yes: a storage gives 0 and the stream opened further down gives
        // something else.
        EXPECT_EQ(root->query(root, MPP_QUERY_IS_STORAGE, nullptr), 0);
        // The three leading spaces belong to the name. Opening "19" without them must find
        // nothing.
        MppHandle version = mpp::HostOpen(root, MPP_OBJECT_STORAGE, "   19");
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(version->query(version, MPP_QUERY_IS_STORAGE, nullptr), 0);
        EXPECT_EQ(mpp::HostOpen(root, MPP_OBJECT_STORAGE, "19"), nullptr);
        EXPECT_EQ(mpp::HostOpen(root, MPP_OBJECT_STREAM, "   19"), nullptr) << "kind must match";
        // "Props" does exist under this storage, but as a stream, so asking for a storage of that
        // name gives null.
        EXPECT_EQ(mpp::HostOpen(version, MPP_OBJECT_STORAGE, "Props"), nullptr);
        EXPECT_EQ(mpp::HostOpen(version, 13, "Props"), nullptr) << "unknown kind";
        MppHandle summary = mpp::HostOpen(root, MPP_OBJECT_STREAM, "\005SummaryInformation");
        ASSERT_NE(summary, nullptr);
        EXPECT_NE(summary->query(summary, MPP_QUERY_IS_STORAGE, nullptr), 0);
        EXPECT_EQ(ReadAll(summary), Pattern(100));
        EXPECT_EQ(summary->close(summary), 0);
        EXPECT_EQ(version->close(version), 0);
        // The refused opens above must leave nothing behind, and the root, which is still in use,
        // is not part of this count.
        EXPECT_EQ(handles.LiveHandles(), 0u);
    });
}

TEST(Handles, ReadSeekAndTellFollowTheStream) {
    OverMemoryAndFile([](HandleTable &handles) {
        MppHandle version = mpp::HostOpen(handles.Root(), MPP_OBJECT_STORAGE, "   19");
        MppHandle props = mpp::HostOpen(version, MPP_OBJECT_STREAM, "Props");
        ASSERT_NE(props, nullptr);
        EXPECT_EQ(ReadAll(props), Pattern(10000));
        uint32_t where = 0;
        ASSERT_EQ(props->seek(props, MPP_SEEK_END, 0), 0);
        ASSERT_EQ(props->tell(props, &where), 0);
        EXPECT_EQ(where, 10000u);
        // The offset travels as uint32_t but is taken as signed: -10 is passed as 4294967286 and
        // lands at 10000 - 10 = 9990.
        ASSERT_EQ(props->seek(props, MPP_SEEK_END, static_cast<uint32_t>(-10)), 0);
        uint8_t tail[32];
        uint32_t got = 0;
        // The buffer asks for 32 bytes where 10 are left. The read still succeeds, so a caller has
        // to look at `got` and not at the result alone.
        ASSERT_EQ(props->read(props, tail, sizeof tail, &got), 0);
        ASSERT_EQ(got, 10u) << "a read near the end is clamped";
        EXPECT_EQ(std::memcmp(tail, Pattern(10000).data() + 9990, 10), 0);
        // One byte more than the stream holds would land at -1, before its start, and that is
        // refused.
        EXPECT_NE(props->seek(props, MPP_SEEK_END, static_cast<uint32_t>(-10001)), 0);
        ASSERT_EQ(props->seek(props, MPP_SEEK_SET, 20000), 0) << "past the end is allowed";
        // Reading from 20000 in a stream of 10000 bytes is an ordinary end of data: success with a
        // count of 0.
        ASSERT_EQ(props->read(props, tail, sizeof tail, &got), 0);
        EXPECT_EQ(got, 0u);
        EXPECT_NE(props->seek(props, 9, 0), 0) << "unknown mode";

        MppHandle empty = mpp::HostOpen(version, MPP_OBJECT_STREAM, "Empty");
        ASSERT_NE(empty, nullptr);
        ASSERT_EQ(empty->read(empty, tail, sizeof tail, &got), 0);
        EXPECT_EQ(got, 0u);

        MppHandle task = mpp::HostOpen(version, MPP_OBJECT_STORAGE, "TBkndTask");
        MppHandle meta = mpp::HostOpen(task, MPP_OBJECT_STREAM, "FixedMeta");
        ASSERT_NE(meta, nullptr);
        // A stream of 4095 bytes is one short of the 4096 at which compound files stop using the
        // small sectors of the mini stream, while the 10000 bytes of "Props" lie above it, so the
        // file half reads both kinds.
        EXPECT_EQ(ReadAll(meta), Pattern(4095));
        EXPECT_NE(task->read(task, tail, sizeof tail, &got), 0) << "a storage has no bytes";
        // Children are closed before the storages they were opened from, with `version` last.
        for (MppHandle h : {meta, task, empty, props, version}) h->close(h);
        EXPECT_EQ(handles.LiveHandles(), 0u);
    });
}

TEST(Handles, RefuseANameRecordWithoutTerminator) {
    auto handles = mpptest::Handles(SampleTree());
    MppNameRecord name;
    // Filling the whole record leaves no zero byte in the name. The parent is overwritten too, so
    // it has to be set after this.
    std::memset(&name, 'x', sizeof name);
    name.parent = handles->Root();
    // The handle argument works both ways: it goes in holding the address of the name record and
    // comes back as the opened handle, or as null when the open is refused.
    MppHandle opened = reinterpret_cast<MppHandle>(&name);
    EXPECT_NE(handles->Root()->open(&opened, MPP_OBJECT_STREAM, &name, 1), 0);
    EXPECT_EQ(opened, nullptr);
}

TEST(Handles, NoticeDoubleClosesAndClosingTheRoot) {
    auto handles = mpptest::Handles(SampleTree());
    MppHandle version = mpp::HostOpen(handles->Root(), MPP_OBJECT_STORAGE, "   19");
    EXPECT_EQ(version->close(version), 0);
    // The closed handle is still dereferenced here and in the last check, so the table must keep a
    // handle's memory after its close.
    EXPECT_NE(version->close(version), 0);
    EXPECT_NE(handles->Root()->close(handles->Root()), 0);
    // The two bad closes are the second one of `version` and the one of the root. Neither adds to
    // Closes().
    EXPECT_EQ(handles->BadCloses(), 2u);
    EXPECT_EQ(handles->Closes(), 1u);
    // A closed storage opens nothing more.
    EXPECT_EQ(mpp::HostOpen(version, MPP_OBJECT_STREAM, "Props"), nullptr);
}

TEST(Writer, RefusesLongAndDuplicateNames) {
    TreeEntry root = TreeEntry::Root();
    // 31 characters is the longest name: a compound file's directory entry has room for 32 UTF-16
    // units, the terminator included.
    EXPECT_NO_THROW(root.AddStream(std::string(31, 'a')));
    EXPECT_THROW(root.AddStream(std::string(32, 'b')), std::invalid_argument);
    // Names are unique among siblings whatever their kind, so a storage cannot take the name of
    // the stream added above.
    EXPECT_THROW(root.AddStorage(std::string(31, 'a')), std::invalid_argument);
    EXPECT_THROW(root.AddStream(""), std::invalid_argument);
    TreeEntry &stream = root.AddStream("s");
    EXPECT_THROW(stream.AddStream("child"), std::invalid_argument);
}

TEST(Writer, ThrowsWhenTheFileCannotBeCreated) {
    EXPECT_THROW(mppfixtures::WriteCompoundFile(SampleTree(), "/nonexistent-dir/x.mpp"),
                 std::runtime_error);
}

TEST(Writer, RoundTripsTheTreeThroughARealFile) {
    const std::string path = mpptest::TemporaryDirectory() + "/round.cfb";
    mppfixtures::WriteCompoundFile(SampleTree(), path);
    mpphost::CompoundFile file = mpphost::OpenCompoundFile(path);
    ASSERT_TRUE(file.root);
    std::vector<mpphost::ChildInfo> children = file.root->Children();
    ASSERT_EQ(children.size(), 2u);
    // The order of Children() is not relied on. Sorted by name, the control character 5 comes
    // before the space, which is 32.
    std::sort(children.begin(), children.end(),
              [](auto &a, auto &b) { return a.name < b.name; });
    EXPECT_EQ(children[0].name, "\005SummaryInformation");
    EXPECT_FALSE(children[0].storage);
    EXPECT_EQ(children[1].name, "   19");
    EXPECT_TRUE(children[1].storage);
}

TEST(FileType, DecidedByTheVersionStorage) {
    struct Case {
        std::vector<std::string> storages;
        uint16_t fileType;
        std::string later;
    };
    // With both known storages present the newer one decides. A later program's storage is
    // reported even when "   19" already settles the type, and a type of 0 means that none was
    // recognised.
    const Case cases[] = {
        {{"   1"}, MPP_FILE_TYPE_PROJECT98, ""},
        {{"   19"}, MPP_FILE_TYPE_PROJECT2000, ""},
        {{"   1", "   19"}, MPP_FILE_TYPE_PROJECT2000, ""},
        {{"   112"}, 0, "   112"},
        {{"   114"}, 0, "   114"},
        {{"   112", "   19"}, MPP_FILE_TYPE_PROJECT2000, "   112"},
        {{"   2", "1"}, 0, ""},
        {{}, 0, ""},
    };
    for (const Case &c : cases) {
        TreeEntry root = TreeEntry::Root();
        for (const auto &name : c.storages) root.AddStorage(name);
        // Every tree also holds this near miss, a stream whose name merely begins like a version
        // storage's. It must not change any of the results.
        root.AddStream("   1x");
        auto node = mpphost::MemoryRoot(std::make_shared<const TreeEntry>(std::move(root)));
        const mpphost::FileTypeDecision d = mpphost::DecideFileType(*node);
        EXPECT_EQ(d.fileType, c.fileType) << testing::PrintToString(c.storages);
        EXPECT_EQ(d.laterVersionStorage, c.later) << testing::PrintToString(c.storages);
    }
    // A stream with a version storage's name does not count.
    TreeEntry root = TreeEntry::Root();
    root.AddStream("   19");
    auto node = mpphost::MemoryRoot(std::make_shared<const TreeEntry>(std::move(root)));
    EXPECT_EQ(mpphost::DecideFileType(*node).fileType, 0);
}

}  // namespace
