// Real compound files through our host's storage layer: paths that are
// not compound files, damaged files, root entries with siblings, reads in
// any order over damaged chains, and every opening of a repeated name.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

#include "compound_image.h"
#include "compound_writer.h"
#include "storage/diagnostics.h"
#include "input/host_io.h"
#include "project_tree.h"
#include "storage/compound_file.h"
#include "storage/handle_table.h"
#include "storage_samples.h"
#include "test_support.h"

namespace {

using mpphost::HandleTable;
using mpphost::TreeEntry;
using mpptest::Pattern;
using mpptest::ReadAll;
using mpptest::SampleTree;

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

constexpr std::size_t kBigSize = 300001;

struct Damage {
    const char *name;
    std::vector<uint8_t> bytes;
};

// The file of one stream "Big" of kBigSize bytes, intact and with its chain
// broken a third of the way in or looped on itself two thirds of the way in.
std::vector<Damage> DamagedBigStreams() {
    TreeEntry root = TreeEntry::Root();
    root.AddStream("Big", Pattern(kBigSize));
    const std::vector<uint8_t> intact = mppfixtures::CompoundBytes(root);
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
    return damages;
}

struct Read {
    uint64_t offset;
    std::size_t count;
};

// Orders of reads over the stream and past its end.
std::vector<std::pair<const char *, std::vector<Read>>> ReadOrders() {
    constexpr std::size_t kSize = kBigSize;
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
    return {{"forward", forward},   {"backward", backward}, {"by turns", byTurns},
            {"uneven", uneven},     {"skipping", skipping}, {"overlapping", overlapping}};
}

// A stream read on in order is fetched ahead of its reader. Whatever the
// order of the reads and however the stream is damaged, each read gives
// what the same read gives a stream opened for it alone: the same count,
// the same bytes, the same failure.
TEST(CompoundFiles, ReadsInAnyOrderGiveWhatEachReadAloneGives) {
    constexpr std::size_t kSize = kBigSize;
    const std::vector<Damage> damages = DamagedBigStreams();
    const std::vector<uint8_t> &intact = damages.front().bytes;
    const auto orders = ReadOrders();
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

}  // namespace
