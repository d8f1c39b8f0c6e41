// Our host's storage layer: the seven handle positions over memory trees
// and over real compound files, the fixture writer, and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "compound_image.h"
#include "compound_writer.h"
#include "storage/diagnostics.h"
#include "reading/file_type.h"
#include "input/host_io.h"
#include "project_tree.h"
#include "storage/compound_file.h"
#include "test_support.h"

namespace {

using mpphost::HandleTable;
using mpphost::TreeEntry;

std::vector<uint8_t> Pattern(std::size_t size) {
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 13 + 5);
    return bytes;
}

// A tree with the names the filter needs: leading blanks, the character 5,
// a small stream (kept in the compound file's mini stream) and a large one.
TreeEntry SampleTree() {
    TreeEntry root = TreeEntry::Root();
    root.AddStream("\005SummaryInformation", Pattern(100));
    TreeEntry &version = root.AddStorage("   19");
    version.AddStream("Props", Pattern(10000));
    version.AddStorage("TBkndTask").AddStream("FixedMeta", Pattern(4095));
    version.AddStream("Empty");
    return root;
}

std::vector<uint8_t> ReadAll(MppHandle stream) {
    std::vector<uint8_t> bytes;
    uint8_t buffer[777];
    for (;;) {
        uint32_t got = 0;
        if (stream->read(stream, buffer, sizeof buffer, &got) != 0 || got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

// Runs `check` over the same tree held in memory and written to a file.
template <typename Check>
void OverMemoryAndFile(Check check) {
    {
        SCOPED_TRACE("memory");
        auto handles = mpptest::Handles(SampleTree());
        check(*handles);
    }
    {
        SCOPED_TRACE("file");
        const std::string path = mpptest::TemporaryDirectory() + "/sample.cfb";
        mppfixtures::WriteCompoundFile(SampleTree(), path);
        mpphost::CompoundFile file = mpphost::OpenCompoundFile(path);
        ASSERT_TRUE(file.root) << file.message;
        HandleTable handles(std::move(file.root));
        check(handles);
    }
}

TEST(Handles, OpenByExactNameAndKind) {
    OverMemoryAndFile([](HandleTable &handles) {
        MppHandle root = handles.Root();
        EXPECT_EQ(root->query(root, MPP_QUERY_IS_STORAGE, nullptr), 0);
        MppHandle version = mpp::HostOpen(root, MPP_OBJECT_STORAGE, "   19");
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(version->query(version, MPP_QUERY_IS_STORAGE, nullptr), 0);
        EXPECT_EQ(mpp::HostOpen(root, MPP_OBJECT_STORAGE, "19"), nullptr);
        EXPECT_EQ(mpp::HostOpen(root, MPP_OBJECT_STREAM, "   19"), nullptr) << "kind must match";
        EXPECT_EQ(mpp::HostOpen(version, MPP_OBJECT_STORAGE, "Props"), nullptr);
        EXPECT_EQ(mpp::HostOpen(version, 13, "Props"), nullptr) << "unknown kind";
        MppHandle summary = mpp::HostOpen(root, MPP_OBJECT_STREAM, "\005SummaryInformation");
        ASSERT_NE(summary, nullptr);
        EXPECT_NE(summary->query(summary, MPP_QUERY_IS_STORAGE, nullptr), 0);
        EXPECT_EQ(ReadAll(summary), Pattern(100));
        EXPECT_EQ(summary->close(summary), 0);
        EXPECT_EQ(version->close(version), 0);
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
        ASSERT_EQ(props->seek(props, MPP_SEEK_END, static_cast<uint32_t>(-10)), 0);
        uint8_t tail[32];
        uint32_t got = 0;
        ASSERT_EQ(props->read(props, tail, sizeof tail, &got), 0);
        ASSERT_EQ(got, 10u) << "a read near the end is clamped";
        EXPECT_EQ(std::memcmp(tail, Pattern(10000).data() + 9990, 10), 0);
        EXPECT_NE(props->seek(props, MPP_SEEK_END, static_cast<uint32_t>(-10001)), 0);
        ASSERT_EQ(props->seek(props, MPP_SEEK_SET, 20000), 0) << "past the end is allowed";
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
        EXPECT_EQ(ReadAll(meta), Pattern(4095));
        EXPECT_NE(task->read(task, tail, sizeof tail, &got), 0) << "a storage has no bytes";
        for (MppHandle h : {meta, task, empty, props, version}) h->close(h);
        EXPECT_EQ(handles.LiveHandles(), 0u);
    });
}

TEST(Handles, RefuseANameRecordWithoutTerminator) {
    auto handles = mpptest::Handles(SampleTree());
    MppNameRecord name;
    std::memset(&name, 'x', sizeof name);
    name.parent = handles->Root();
    MppHandle opened = reinterpret_cast<MppHandle>(&name);
    EXPECT_NE(handles->Root()->open(&opened, MPP_OBJECT_STREAM, &name, 1), 0);
    EXPECT_EQ(opened, nullptr);
}

TEST(Handles, NoticeDoubleClosesAndClosingTheRoot) {
    auto handles = mpptest::Handles(SampleTree());
    MppHandle version = mpp::HostOpen(handles->Root(), MPP_OBJECT_STORAGE, "   19");
    EXPECT_EQ(version->close(version), 0);
    EXPECT_NE(version->close(version), 0);
    EXPECT_NE(handles->Root()->close(handles->Root()), 0);
    EXPECT_EQ(handles->BadCloses(), 2u);
    EXPECT_EQ(handles->Closes(), 1u);
    // A closed storage opens nothing more.
    EXPECT_EQ(mpp::HostOpen(version, MPP_OBJECT_STREAM, "Props"), nullptr);
}

TEST(Writer, RefusesLongAndDuplicateNames) {
    TreeEntry root = TreeEntry::Root();
    EXPECT_NO_THROW(root.AddStream(std::string(31, 'a')));
    EXPECT_THROW(root.AddStream(std::string(32, 'b')), std::invalid_argument);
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
    std::sort(children.begin(), children.end(),
              [](auto &a, auto &b) { return a.name < b.name; });
    EXPECT_EQ(children[0].name, "\005SummaryInformation");
    EXPECT_FALSE(children[0].storage);
    EXPECT_EQ(children[1].name, "   19");
    EXPECT_TRUE(children[1].storage);
}

void WriteBytes(const std::string &path, const std::vector<uint8_t> &bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

TEST(CompoundFiles, TellUnreadablePathsFromOtherBytes) {
    const std::string dir = mpptest::TemporaryDirectory();
    WriteBytes(dir + "/text.mpp", {'h', 'e', 'l', 'l', 'o'});
    WriteBytes(dir + "/empty.mpp", {});
    struct Case {
        std::string path;
        mpphost::FileFailure failure;
    };
    for (const Case &c : {Case{dir + "/missing.mpp", mpphost::FileFailure::Unreadable},
                          Case{dir, mpphost::FileFailure::Unreadable},
                          Case{dir + "/text.mpp", mpphost::FileFailure::NotCompound},
                          Case{dir + "/empty.mpp", mpphost::FileFailure::NotCompound}}) {
        SCOPED_TRACE(c.path);
        const mpphost::CompoundFile file = mpphost::OpenCompoundFile(c.path);
        EXPECT_FALSE(file.root);
        EXPECT_EQ(file.failure, c.failure);
        EXPECT_FALSE(file.message.empty());
    }
}

// Every stream of a tree, read through the handles; must never crash.
std::size_t ReadEverything(mpphost::Node &node, MppHandle handle, int depth = 0) {
    std::size_t bytes = 0;
    if (depth > 8) return bytes;
    for (const auto &child : node.Children()) {
        MppHandle opened = mpp::HostOpen(
            handle, child.storage ? MPP_OBJECT_STORAGE : MPP_OBJECT_STREAM, child.name);
        if (opened == nullptr) continue;
        if (child.storage) {
            auto sub = node.OpenChild(child.name, true);
            if (sub) bytes += ReadEverything(*sub, opened, depth + 1);
        } else {
            bytes += ReadAll(opened).size();
        }
        opened->close(opened);
    }
    return bytes;
}

TEST(CompoundFiles, DamagedFilesReadWithoutCrashAndWithoutPrinting) {
    const std::string dir = mpptest::TemporaryDirectory();
    const std::string good = dir + "/good.mpp";
    mppfixtures::WriteCompoundFile(
        mppfixtures::ProjectTree(mppfixtures::Version::Project2000), good);
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 1024u);
    int opened = 0;
    for (std::size_t cut : {bytes.size() / 2, std::size_t{600}, std::size_t{512}}) {
        std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        const std::string path = dir + "/cut" + std::to_string(cut) + ".mpp";
        WriteBytes(path, truncated);
        mpphost::CompoundFile file = mpphost::OpenCompoundFile(path);
        if (!file.root) continue;
        ++opened;
        auto rootAgain = mpphost::OpenCompoundFile(path).root;
        HandleTable handles(std::move(file.root));
        ReadEverything(*rootAgain, handles.Root());
    }
    // Every sector of the directory and allocation tables scrambled.
    for (std::size_t i = 512; i < bytes.size(); i += 61) bytes[i] = static_cast<uint8_t>(bytes[i] ^ 0xA5);
    const std::string scrambled = dir + "/scrambled.mpp";
    WriteBytes(scrambled, bytes);
    if (auto root = mpphost::OpenCompoundFile(scrambled).root) {
        auto again = mpphost::OpenCompoundFile(scrambled).root;
        HandleTable handles(std::move(root));
        ReadEverything(*again, handles.Root());
    }
    // Whatever libgsf had to say went to the host's diagnostics.
    std::cerr << opened << " truncated files opened; " << mpphost::LibraryMessages().size()
              << " library messages kept\n";
}

// The names below a node, storages with theirs, as "name" and "name/child".
std::vector<std::string> Names(mpphost::Node &node, const std::string &prefix = "") {
    std::vector<std::string> names;
    for (const auto &child : node.Children()) {
        names.push_back(prefix + child.name);
        if (!child.storage) continue;
        if (auto sub = node.OpenChild(child.name, true))
            for (const std::string &name : Names(*sub, prefix + child.name + "/")) names.push_back(name);
    }
    return names;
}

// A root entry whose sibling fields name entries of the tree below it:
// libgsf followed them, lost what it found there and never freed it. The
// tree is read whole, from a file and from memory alike.
TEST(CompoundFiles, RootEntrySiblingsHideNothing) {
    const std::vector<uint8_t> clean = mppfixtures::CompoundBytes(SampleTree());
    mpphost::CompoundFile cleanFile = mpphost::OpenCompoundBytes(clean);
    ASSERT_TRUE(cleanFile.root);
    const std::vector<std::string> all = Names(*cleanFile.root);
    ASSERT_EQ(all.size(), 6u);
    mppfixtures::CompoundImage image(clean);
    image.SetSiblings(0, image.Child(0), image.Find("   19/TBkndTask").index);
    const std::string path = mpptest::TemporaryDirectory() + "/root-siblings.cfb";
    WriteBytes(path, image.Bytes());
    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        mpphost::CompoundFile file =
            fromFile ? mpphost::OpenCompoundFile(path) : mpphost::OpenCompoundBytes(image.Bytes());
        ASSERT_TRUE(file.root) << file.message;
        EXPECT_TRUE(file.damage.empty());
        EXPECT_EQ(Names(*file.root), all);
        auto version = file.root->OpenChild("   19", true);
        ASSERT_TRUE(version);
        auto props = version->OpenChild("Props", false);
        ASSERT_TRUE(props);
        std::vector<uint8_t> bytes(props->Size());
        EXPECT_EQ(props->ReadAt(0, bytes.data(), bytes.size()), 10000);
        EXPECT_EQ(bytes, Pattern(10000));
    }
}

// A stream read on in order is fetched ahead of its reader. Whatever the
// order of the reads and however the stream is damaged, each read gives
// what the same read gives a stream opened for it alone: the same count,
// the same bytes, the same failure.
TEST(CompoundFiles, ReadsInAnyOrderGiveWhatEachReadAloneGives) {
    constexpr std::size_t kSize = 300001;
    TreeEntry root = TreeEntry::Root();
    root.AddStream("Big", Pattern(kSize));
    const std::vector<uint8_t> intact = mppfixtures::CompoundBytes(root);
    struct Damage {
        const char *name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Damage> damages = {{"intact", intact}};
    {
        mppfixtures::CompoundImage image(intact);
        const auto &big = image.Find("Big");
        // The chain ends in a free sector a third of the way in.
        image.SetNext(big, image.Chain(big).size() / 3, mppfixtures::kFreeSector);
        damages.push_back({"chain broken", image.Bytes()});
    }
    {
        mppfixtures::CompoundImage image(intact);
        const auto &big = image.Find("Big");
        // Two thirds of the way in, a sector of the chain is linked to itself.
        const std::vector<uint32_t> chain = image.Chain(big);
        const std::size_t link = chain.size() * 2 / 3;
        image.SetNext(big, link, chain[link]);
        damages.push_back({"chain self-loop", image.Bytes()});
    }
    struct Read {
        uint64_t offset;
        std::size_t count;
    };
    std::vector<std::pair<const char *, std::vector<Read>>> orders;
    std::vector<Read> forward, backward, byTurns, uneven, skipping, overlapping;
    for (uint64_t at = 0; at < kSize + 4096; at += 2048) forward.push_back({at, 2048});
    // Forward with gaps of up to a read and a half, and each read starting
    // up to a third of a read before the end of the one before.
    for (uint64_t at = 0, k = 0; at < kSize + 4096; at += 2048 + k * 389 % 3072, ++k)
        skipping.push_back({at, 2048});
    for (uint64_t at = 0, k = 0; at < kSize + 4096; at += 2048 - k * 211 % 700, ++k)
        overlapping.push_back({at, 2048});
    backward.assign(forward.rbegin(), forward.rend());
    for (uint64_t at = 0; at < kSize / 2; at += 2048) {
        byTurns.push_back({at, 2048});
        byTurns.push_back({kSize / 2 + at, 2048});
    }
    for (uint64_t at = 0, step = 1; at < kSize; at += step, step = step * 7 % 9001 + 1)
        uneven.push_back({at, static_cast<std::size_t>(step)});
    orders = {{"forward", forward},   {"backward", backward}, {"by turns", byTurns},
              {"uneven", uneven},     {"skipping", skipping}, {"overlapping", overlapping}};

    const std::string dir = mpptest::TemporaryDirectory();
    for (const Damage &damage : damages) {
        const std::string path = dir + "/read-ahead.cfb";
        WriteBytes(path, damage.bytes);
        for (bool fromFile : {false, true}) {
            auto open = [&] {
                return fromFile ? mpphost::OpenCompoundFile(path)
                                : mpphost::OpenCompoundBytes(damage.bytes);
            };
            mpphost::CompoundFile file = open();
            ASSERT_TRUE(file.root) << damage.name << ": " << file.message;
            for (const auto &[orderName, reads] : orders) {
                SCOPED_TRACE(std::string(damage.name) + ", " + (fromFile ? "file" : "memory") +
                             ", " + orderName);
                auto stream = file.root->OpenChild("Big", false);
                ASSERT_TRUE(stream);
                std::size_t failed = 0;
                for (const Read &read : reads) {
                    auto alone = open().root->OpenChild("Big", false);
                    ASSERT_TRUE(alone);
                    std::vector<uint8_t> got(read.count, 0xEE), expected(read.count, 0xEE);
                    const std::ptrdiff_t n = stream->ReadAt(read.offset, got.data(), read.count);
                    const std::ptrdiff_t m = alone->ReadAt(read.offset, expected.data(), read.count);
                    ASSERT_EQ(n, m) << "at " << read.offset;
                    ASSERT_EQ(got, expected) << "at " << read.offset;
                    const uint64_t held = read.offset < kSize ? kSize - read.offset : 0;
                    if (n < static_cast<std::ptrdiff_t>(std::min<uint64_t>(read.count, held))) ++failed;
                }
                // The damage is met where there is some, and only there.
                EXPECT_EQ(failed > 0, damage.bytes != intact);
            }
        }
    }
}

// The children libgsf opened to check the directory are handed to the
// first opening of each: every opening, the first, a second one while the
// first is open, one after an opening of the wrong kind, gets the stream
// of its own path, with its own position.
TEST(CompoundFiles, EveryOpeningGetsTheChildOfItsOwnPath) {
    TreeEntry root = TreeEntry::Root();
    root.AddStream("Data", Pattern(5000));
    TreeEntry &version = root.AddStorage("   19");
    version.AddStorage("TBkndTask").AddStream("Data", Pattern(9000));
    version.AddStorage("TBkndRsc").AddStream("Data", Pattern(300));
    version.AddStream("Data", Pattern(4096));
    const std::vector<uint8_t> bytes = mppfixtures::CompoundBytes(root);
    const std::string path = mpptest::TemporaryDirectory() + "/children.cfb";
    WriteBytes(path, bytes);
    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        mpphost::CompoundFile file =
            fromFile ? mpphost::OpenCompoundFile(path) : mpphost::OpenCompoundBytes(bytes);
        ASSERT_TRUE(file.root) << file.message;
        ASSERT_TRUE(file.damage.empty());
        HandleTable handles(std::move(file.root));
        MppHandle top = handles.Root();
        EXPECT_EQ(mpp::HostOpen(top, MPP_OBJECT_STREAM, "   19"), nullptr) << "kind must match";
        MppHandle first = mpp::HostOpen(top, MPP_OBJECT_STORAGE, "   19");
        MppHandle second = mpp::HostOpen(top, MPP_OBJECT_STORAGE, "   19");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // The streams named alike below others first, the root's last.
        const std::pair<const char *, std::size_t> storages[] = {{"TBkndTask", 9000}, {"TBkndRsc", 300}};
        std::vector<MppHandle> streams;
        std::vector<std::size_t> sizes;
        for (MppHandle opened : {second, first})
            for (const auto &[name, size] : storages) {
                MppHandle storage = mpp::HostOpen(opened, MPP_OBJECT_STORAGE, name);
                ASSERT_NE(storage, nullptr) << name;
                streams.push_back(mpp::HostOpen(storage, MPP_OBJECT_STREAM, "Data"));
                streams.push_back(mpp::HostOpen(storage, MPP_OBJECT_STREAM, "Data"));
                sizes.insert(sizes.end(), 2, size);
            }
        streams.push_back(mpp::HostOpen(first, MPP_OBJECT_STREAM, "Data"));
        streams.push_back(mpp::HostOpen(second, MPP_OBJECT_STREAM, "Data"));
        sizes.insert(sizes.end(), 2, 4096);
        EXPECT_EQ(mpp::HostOpen(top, MPP_OBJECT_STORAGE, "Data"), nullptr) << "kind must match";
        streams.push_back(mpp::HostOpen(top, MPP_OBJECT_STREAM, "Data"));
        sizes.push_back(5000);
        // Read by turns, 100 bytes from each in its turn.
        std::vector<std::vector<uint8_t>> read(streams.size());
        for (bool more = true; more;) {
            more = false;
            for (std::size_t i = 0; i < streams.size(); ++i) {
                ASSERT_NE(streams[i], nullptr) << i;
                uint8_t piece[100];
                uint32_t got = 0;
                ASSERT_EQ(streams[i]->read(streams[i], piece, sizeof piece, &got), 0);
                read[i].insert(read[i].end(), piece, piece + got);
                more = more || got > 0;
            }
        }
        for (std::size_t i = 0; i < streams.size(); ++i) EXPECT_EQ(read[i], Pattern(sizes[i])) << i;
    }
}

TEST(FileType, DecidedByTheVersionStorage) {
    struct Case {
        std::vector<std::string> storages;
        uint16_t fileType;
        std::string later;
    };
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
