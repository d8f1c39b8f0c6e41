// Compound files whose directory or tables libgsf cannot take as they are:
// directories too large or too deep for it, refused before it reads them,
// and files cut short or with a FAT entry past their end, read for what
// they hold with the loss named.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "compound_image.h"
#include "damaged_files.h"
#include "loader/filter_library.h"
#include "reading/read_file.h"
#include "storage/compound_file.h"

namespace {

using mppfixtures::CompoundImage;
using mppfixtures::Version;

struct RecordCounts : mpphost::DocumentSink {
    std::map<std::string, std::size_t> records;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &) override {
        ++records[section.name];
    }
};

struct Read {
    mpphost::ReadResult result;
    std::map<std::string, std::size_t> records;
};

Read ReadBytes(const std::vector<uint8_t> &bytes) {
    static const std::unique_ptr<mpphost::FilterLibrary> filter = [] {
        std::string error;
        auto loaded = mpphost::FilterLibrary::Load(mpphost::FilterLibrary::DefaultPath(), error);
        if (!loaded) throw std::runtime_error("cannot load the filter: " + error);
        return loaded;
    }();
    RecordCounts counts;
    mpphost::ReadOptions options;
    options.loadedFilter = filter.get();
    options.sink = &counts;
    Read read;
    read.result = mpphost::ReadCompound(mpphost::OpenCompoundBytes(bytes), "bounds.mpp", options);
    read.records = counts.records;
    return read;
}

const mpphost::StreamDamage *Damage(const mpphost::ReadResult &result, const std::string &path) {
    for (const mpphost::StreamDamage &d : result.damaged)
        if (d.path == path) return &d;
    return nullptr;
}

std::size_t Total(const std::map<std::string, std::size_t> &records) {
    std::size_t n = 0;
    for (const auto &[section, count] : records) n += count;
    return n;
}

// Directories that would overflow libgsf's stack or take it minutes are
// refused as damaged with a message saying why; those of the sizes real
// schedules have open with every entry listed.
TEST(DirectoryBounds, RefuseWhatLibgsfCannotTakeAndOpenTheRest) {
    struct Case {
        const char *name;
        uint32_t entries;
        bool chain;
        bool refused;
    };
    const Case cases[] = {
        {"50,000 siblings in one chain", 50000, true, true},
        {"100,000 entries in a balanced tree", 100000, false, true},
        {"4,098 entries in a balanced tree", 4098, false, true},
        {"1,500 siblings in one chain", 1500, true, true},
        {"900 siblings in one chain", 900, true, false},
        {"4,000 entries in a balanced tree", 4000, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const mpphost::CompoundFile file =
            mpphost::OpenCompoundBytes(mppfixtures::WideDirectory(c.entries, c.chain));
        if (c.refused) {
            EXPECT_FALSE(file.root);
            EXPECT_EQ(file.failure, mpphost::FileFailure::Damaged);
            EXPECT_NE(file.message.find("directory"), std::string::npos) << file.message;
            EXPECT_EQ(file.message.find('\n'), std::string::npos);
        } else {
            ASSERT_TRUE(file.root) << file.message;
            EXPECT_EQ(file.root->Children().size(), c.entries - 1);
            EXPECT_TRUE(file.damage.empty());
        }
    }
    // Through the reader, the refusal is the damaged-compound outcome.
    const Read read = ReadBytes(mppfixtures::WideDirectory(50000, true));
    EXPECT_EQ(read.result.outcome, mpphost::ReadOutcome::DamagedCompound) << read.result.message;
}

// A directory whose own sector chain comes back to itself is refused.
TEST(DirectoryBounds, RefuseADirectoryChainThatLoops) {
    CompoundImage image(mppfixtures::WideDirectory(40, false));
    const uint32_t directory = 1;  // the single FAT sector, then the directory's ten
    image.Poke32(512 + 4 * (directory + 5), directory);
    const mpphost::CompoundFile file = mpphost::OpenCompoundBytes(image.Bytes());
    EXPECT_FALSE(file.root);
    EXPECT_EQ(file.failure, mpphost::FileFailure::Damaged);
    EXPECT_NE(file.message.find("loops"), std::string::npos) << file.message;
}

// Whether every byte of `entry` lies in the first `sectors` whole sectors
// of the file `image`.
bool Intact(const CompoundImage &image, const CompoundImage::Entry &entry, std::size_t sectors) {
    const std::vector<uint32_t> root = image.Chain(image.Find(""));
    const std::size_t perSector = image.SectorSize() / 64;
    const std::vector<uint32_t> chain = image.Chain(entry);
    if (chain.empty()) return entry.size == 0;
    return std::all_of(chain.begin(), chain.end(), [&](uint32_t s) {
        if (!entry.mini) return s < sectors;
        return s / perSector < root.size() && root[s / perSector] < sectors;
    });
}

// A generated schedule laid out as the scheduling program lays out its
// files, cut at nine tenths, and one with a FAT entry past its end: libgsf
// refuses both whole. Each is read for the records its intact streams
// hold, and exactly the streams whose bytes were lost are named, each with
// the bytes it kept.
TEST(MendedFiles, CutOrOverrunFilesGiveTheirIntactRecords) {
    for (const Version version : {Version::Project98, Version::Project2000}) {
        SCOPED_TRACE(version == Version::Project98 ? "Project 98" : "Project 2000");
        const std::vector<uint8_t> base =
            CompoundImage(mppfixtures::DamageBase(version, 300)).TablesFirst();
        const Read clean = ReadBytes(base);
        ASSERT_EQ(clean.result.outcome, mpphost::ReadOutcome::Ok);
        ASSERT_TRUE(clean.result.damaged.empty());
        CompoundImage cut(base);
        cut.Truncate(base.size() * 9 / 10);
        CompoundImage overrun(base);
        const CompoundImage::Entry &tasks = overrun.Find(
            version == Version::Project98 ? "   1/TBkndTask/FixFix   0" : "   19/TBkndTask/FixedData");
        overrun.SetNext(tasks, 2, 0x00FFFFF0u);
        for (const CompoundImage *damaged : {&cut, &overrun}) {
            const bool isCut = damaged == &cut;
            SCOPED_TRACE(isCut ? "cut at 90%" : "FAT entry past the end");
            ASSERT_EQ(mpphost::OpenCompoundBytes(damaged->Bytes()).failure,
                      mpphost::FileFailure::None);
            const Read read = ReadBytes(damaged->Bytes());
            ASSERT_EQ(read.result.outcome, mpphost::ReadOutcome::Ok) << read.result.message;
            EXPECT_GT(Total(read.records), 0u);
            int lost = 0;
            for (const CompoundImage::Entry &entry : damaged->Entries()) {
                if (entry.type != 2) continue;
                SCOPED_TRACE(entry.path);
                const bool intact =
                    isCut ? Intact(*damaged, entry, damaged->Bytes().size() / 512 - 1)
                          : entry.path != tasks.path;
                const mpphost::StreamDamage *named = Damage(read.result, entry.path);
                EXPECT_EQ(named == nullptr, intact);
                if (named == nullptr) continue;
                ++lost;
                EXPECT_TRUE(named->unopenable || named->readTo < named->size);
            }
            EXPECT_GT(lost, 0);
            // The tasks lie early in the file, before the cut.
            if (isCut) {
                EXPECT_EQ(read.records.at("Tasks"), clean.records.at("Tasks"));
            } else {
                const mpphost::StreamDamage *named = Damage(read.result, tasks.path);
                ASSERT_NE(named, nullptr);
                EXPECT_EQ(named->readTo, 3u * 512);
                EXPECT_GT(read.records.at("Tasks"), 0u);
                EXPECT_LT(read.records.at("Tasks"), clean.records.at("Tasks"));
            }
        }
    }
}

// The root's first child naming itself as both its siblings, which cuts
// off every other entry below the root, the schedule's storage among them:
// the entries cut off are named as damage, and the schedule they hold is
// still read whole.
TEST(RelinkedFiles, SelfSiblingRootChildNamesWhatItCutOffAndReadsIt) {
    for (const Version version : {Version::Project98, Version::Project2000}) {
        SCOPED_TRACE(version == Version::Project98 ? "Project 98" : "Project 2000");
        const std::vector<uint8_t> base = mppfixtures::DamageBase(version, 40);
        const Read clean = ReadBytes(base);
        ASSERT_EQ(clean.result.outcome, mpphost::ReadOutcome::Ok);
        const std::string storage = version == Version::Project98 ? "   1" : "   19";
        CompoundImage image(base);
        const uint32_t first = image.Find("\005SummaryInformation").index;
        image.SetChild(0, first);
        image.SetSiblings(first, first, first);
        const Read read = ReadBytes(image.Bytes());
        ASSERT_EQ(read.result.outcome, mpphost::ReadOutcome::Ok) << read.result.message;
        const mpphost::StreamDamage *named = Damage(read.result, storage);
        ASSERT_NE(named, nullptr);
        EXPECT_TRUE(named->unreachable);
        EXPECT_EQ(Damage(read.result, "\005SummaryInformation"), nullptr);
        EXPECT_EQ(read.records, clean.records);
    }
}

}  // namespace
