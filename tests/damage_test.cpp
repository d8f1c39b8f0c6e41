// Damaged files: every one ends within a bounded number of reads, and
// whatever could not be read is named, never lost in silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>

#include "damaged_files.h"
#include "compound_image.h"
#include "reading/read_file.h"
#include "large_schedule.h"
#include "compound_writer.h"
#include "pipeline/section_choice.h"
#include "loader/filter_library.h"
#include "storage/compound_file.h"
#include "storage/memory_node.h"

namespace {

using mppfixtures::BadInput;
using mppfixtures::Expected;
using mppfixtures::Version;

const mpphost::FilterLibrary &Filter() {
    static const std::unique_ptr<mpphost::FilterLibrary> library = [] {
        std::string error;
        auto loaded = mpphost::FilterLibrary::Load(mpphost::FilterLibrary::DefaultPath(), error);
        if (!loaded) throw std::runtime_error("cannot load the filter: " + error);
        return loaded;
    }();
    return *library;
}

// Counts the records of each section.
struct RecordCounts : mpphost::DocumentSink {
    std::map<std::string, std::size_t> records;
    void BeginSection(const mpphost::Section &section) override { records[section.name]; }
    void AddRecord(const mpphost::Section &section, const mpphost::Record &) override {
        ++records[section.name];
    }
};

struct Read {
    mpphost::ReadResult result;
    std::map<std::string, std::size_t> records;
};

Read ReadBytes(const std::vector<uint8_t> &bytes, const mpphost::HandleFaults &faults = {},
               bool forge = false) {
    RecordCounts counts;
    mpphost::ReadOptions options;
    options.loadedFilter = &Filter();
    options.sink = &counts;
    options.faults = faults;
    std::mt19937 random(7);
    if (forge) {
        // One record per call, the block taken and handed back with a byte
        // of it changed each time.
        options.restoreSaveBlock = true;
        options.breakAnswer = 1;
        options.alterBlock = [&](mpphost::SaveBlockBytes &block) {
            block[random() % block.size()] = static_cast<uint8_t>(random());
        };
    }
    Read read;
    read.result = mpphost::ReadCompound(mpphost::OpenCompoundBytes(bytes), "damaged.mpp", options);
    read.records = counts.records;
    return read;
}

bool Names(const mpphost::ReadResult &result, const std::string &stream) {
    return std::any_of(result.damaged.begin(), result.damaged.end(),
                       [&](const mpphost::StreamDamage &d) { return d.path == stream; });
}

std::string Outcome(const Read &read) {
    using mpphost::ReadOutcome;
    switch (read.result.outcome) {
        case ReadOutcome::Ok: return read.result.damaged.empty() ? "read" : "read, damage named";
        case ReadOutcome::Unreadable: return "unreadable";
        case ReadOutcome::NotCompound: return "not a compound file";
        case ReadOutcome::DamagedCompound: return "damaged compound file";
        case ReadOutcome::NotProject: return "no schedule inside";
        case ReadOutcome::LaterVersion: return "later version";
        case ReadOutcome::Protected: return "protected";
        case ReadOutcome::FilterFailure: return "filter failure";
    }
    return "?";
}

// The clean reads of the damage bases the bad inputs are made from.
const Read &Clean(Version version) {
    static const Read k98 = ReadBytes(mppfixtures::DamageBase(Version::Project98, 120));
    static const Read k2000 = ReadBytes(mppfixtures::DamageBase(Version::Project2000, 120));
    return version == Version::Project98 ? k98 : k2000;
}

// A damaged file is read in at most a few times the reads of its clean
// twin: the reader never waits on a position the damage keeps from coming.
void ExpectBoundedReads(const Read &read, const Read &clean) {
    EXPECT_LE(read.result.readCalls, 2 * clean.result.readCalls + 64);
}

// What holds for every bad input: refused with a status, or read with its
// damage named, or read with nothing missing (the damage lay where no
// byte was needed, as a loop past a chain's last needed sector).
void ExpectNothingLostSilently(const Read &read, const Read &clean) {
    if (read.result.outcome != mpphost::ReadOutcome::Ok || !read.result.damaged.empty()) return;
    EXPECT_EQ(read.records, clean.records) << "read clean, yet records are missing";
}

class BadInputClass : public testing::TestWithParam<const char *> {};

TEST_P(BadInputClass, EndsAsExpected) {
    // Outcomes per version, shown for the record of what was tried.
    std::map<std::string, std::map<std::string, int>> outcomes;
    int cases = 0;
    for (const BadInput &input : mppfixtures::BadInputs(120)) {
        if (input.kind != GetParam()) continue;
        ++cases;
        SCOPED_TRACE(input.name);
        const Read read = ReadBytes(input.bytes, {}, input.forgeSaveBlock);
        const Read &clean = Clean(input.version);
        outcomes[input.version == Version::Project98 ? "98" : "2000"][Outcome(read)]++;
        ExpectBoundedReads(read, clean);
        // Wild values in intact bytes change what is read, not what can be.
        const bool wildValues =
            input.expected == Expected::Read || input.expected == Expected::ReadPassingOver;
        if (!wildValues || input.kind == "chain cycle" ||
            input.kind == "root entry with siblings")
            ExpectNothingLostSilently(read, clean);
        EXPECT_EQ(read.result.unreleasedHandles, 0u);
        EXPECT_EQ(read.result.badCloses, 0u);
        using mpphost::ReadOutcome;
        switch (input.expected) {
            case Expected::NotCompound:
                EXPECT_EQ(read.result.outcome, ReadOutcome::NotCompound);
                break;
            case Expected::DamagedCompound:
                EXPECT_EQ(read.result.outcome, ReadOutcome::DamagedCompound);
                break;
            case Expected::ReadDamaged:
                EXPECT_EQ(read.result.outcome, ReadOutcome::Ok) << read.result.message;
                EXPECT_TRUE(Names(read.result, input.stream)) << Outcome(read);
                break;
            case Expected::Read:
                EXPECT_EQ(read.result.outcome, ReadOutcome::Ok) << read.result.message;
                EXPECT_TRUE(read.result.damaged.empty());
                // A garbled save block may mark sections done: only the file's
                // own bytes must bring every section.
                if (!input.forgeSaveBlock) {
                    EXPECT_EQ(read.records.size(), clean.records.size()) << "sections missing";
                }
                break;
            case Expected::ReadPassingOver:
                EXPECT_EQ(read.result.outcome, ReadOutcome::Ok) << read.result.message;
                // Records of the entity whose stream (or its index) was overwritten.
                for (const mpphost::StreamDamage &damage : read.result.damaged) {
                    EXPECT_TRUE(damage.PassedOver()) << damage.path;
                    const std::string storage = damage.path.substr(0, damage.path.rfind('/') + 1);
                    EXPECT_NE(input.name.find('"' + storage), std::string::npos)
                        << damage.path << " named for " << input.name;
                }
                EXPECT_EQ(read.records.size(), clean.records.size()) << "sections missing";
                break;
            case Expected::ReadOrRefused:
                EXPECT_NE(read.result.outcome, ReadOutcome::FilterFailure) << read.result.message;
                break;
        }
    }
    EXPECT_GT(cases, 0);
    for (const auto &[version, counts] : outcomes) {
        std::cout << "[ bad input ] " << GetParam() << " (" << version << "):";
        for (const auto &[outcome, n] : counts) std::cout << " " << outcome << " " << n << ";";
        std::cout << "\n";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Damage, BadInputClass,
    testing::Values("zero-length", "random bytes", "truncated", "chain self-loop", "chain cycle",
                    "FAT entry free", "FAT entry beyond the file", "declared size beyond the file",
                    "mini-stream damage", "directory-tree cycle", "root entry with siblings",
                    "huge counts and lengths", "forged save blocks"),
    [](const testing::TestParamInfo<const char *> &param) {
        std::string name;
        for (const char *c = param.param; *c != '\0'; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// The three files that made the reader spin: each is read to its end, its
// damage named, everything before the damage delivered.
TEST(HangReproducers, EndWithTheirDamageNamed) {
    struct Case {
        const char *name;
        std::vector<uint8_t> (*make)();
        const char *stream;
        std::size_t maxReads;
    };
    const Case cases[] = {
        {"self-loop in Props", &mppfixtures::PropsSelfLoop, "   19/Props", 200},
        {"free FAT entry in Props", &mppfixtures::PropsFreeFatEntry, "   19/Props", 200},
        {"self-loop in a large stream", &mppfixtures::LargeStreamSelfLoop,
         "   19/TBkndTask/FixedData", 3000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Read read = ReadBytes(c.make());
        ASSERT_EQ(read.result.outcome, mpphost::ReadOutcome::Ok) << read.result.message;
        EXPECT_TRUE(Names(read.result, c.stream));
        EXPECT_LE(read.result.readCalls, c.maxReads);
        EXPECT_GT(read.records.at("Tasks"), 0u);
    }
    // The large stream's tasks before the loop are there, those past it not.
    const Read loop = ReadBytes(mppfixtures::LargeStreamSelfLoop());
    const Read clean = ReadBytes(mppfixtures::DamageBase(Version::Project2000, 3000));
    EXPECT_GT(loop.records.at("Tasks"), clean.records.at("Tasks") / 4);
    EXPECT_LT(loop.records.at("Tasks"), clean.records.at("Tasks"));
    EXPECT_EQ(loop.records.at("Resources"), clean.records.at("Resources"));
    for (const mpphost::StreamDamage &d : loop.result.damaged) {
        if (d.path != "   19/TBkndTask/FixedData") continue;
        EXPECT_GT(d.readTo, 0u);
        EXPECT_LT(d.readTo, d.size);
    }
}

// A host whose reads of one stream fail (or stop short) from a chosen
// position: at the first byte, in the middle and at the last record of
// every stream the filter reads, for both versions and every entity.
// Each read ends in a bounded number of reads, loses nothing before the
// position, and names the stream exactly when the filter needed bytes
// past it.
TEST(ReadFailures, EveryStreamAtItsStartMiddleAndLastRecord) {
    int cases = 0;
    for (const Version version : {Version::Project98, Version::Project2000}) {
        const std::vector<uint8_t> bytes = mppfixtures::DamageBase(version, 40);
        const Read clean = ReadBytes(bytes);
        ASSERT_EQ(clean.result.outcome, mpphost::ReadOutcome::Ok);
        ASSERT_TRUE(clean.result.damaged.empty());
        ASSERT_GE(clean.result.readExtent.size(), 8u);
        for (const auto &[path, extent] : clean.result.readExtent) {
            uint64_t size = 0;
            for (const mpphost::OpenEvent &open : clean.result.opens)
                if (open.path == path) size = open.size;
            const uint64_t lastRecord = size > 64 ? size - 64 : 0;
            for (const uint64_t position : {uint64_t{0}, size / 2, lastRecord}) {
                for (const bool stopShort : {false, true}) {
                    ++cases;
                    SCOPED_TRACE(path + " from " + std::to_string(position) +
                                 (stopShort ? " short" : " failing"));
                    mpphost::HandleFaults faults;
                    (stopShort ? faults.shortFrom : faults.failFrom)[path] = position;
                    const Read read = ReadBytes(bytes, faults);
                    EXPECT_EQ(read.result.outcome, mpphost::ReadOutcome::Ok) << read.result.message;
                    EXPECT_LE(read.result.readCalls, 2 * clean.result.readCalls + 16);
                    EXPECT_EQ(Names(read.result, path), extent > position);
                    EXPECT_LE(read.result.damaged.size(), 1u);
                    for (const auto &[section, count] : read.records)
                        EXPECT_LE(count, clean.records.at(section)) << section;
                    if (extent <= position) {
                        EXPECT_EQ(read.records, clean.records);
                    }
                    const auto reached = read.result.readExtent.find(path);
                    if (reached != read.result.readExtent.end()) {
                        EXPECT_LE(reached->second, position);
                    }
                }
            }
        }
    }
    EXPECT_GT(cases, 100);
}

// A conversion of one section reads no section after it: the streams of the
// later ones are not read, and damage there is neither met nor reported;
// the section asked for comes whole either way.
TEST(OneSection, NothingAfterItIsRead) {
    for (const Version version : {Version::Project98, Version::Project2000}) {
        SCOPED_TRACE(version == Version::Project98 ? "Project 98" : "Project 2000");
        const mppfixtures::ScheduleSize size{30, 4, 50};
        const std::vector<uint8_t> bytes = mppfixtures::CompoundBytes(
            version == Version::Project98 ? mppfixtures::LargeSchedule98(size)
                                          : mppfixtures::LargeSchedule2000(size));
        const Read all = ReadBytes(bytes);
        ASSERT_EQ(all.result.outcome, mpphost::ReadOutcome::Ok) << all.result.message;
        std::string assignments;  // the stream of the assignment records
        for (const auto &[path, extent] : all.result.readExtent)
            if (path.find("TBkndAssn") != std::string::npos && extent > 0) assignments = path;
        ASSERT_FALSE(assignments.empty());
        mpphost::HandleFaults damage;
        damage.failFrom[assignments] = 0;
        ASSERT_FALSE(ReadBytes(bytes, damage).result.damaged.empty());

        for (const bool damaged : {false, true}) {
            RecordCounts counts;
            mppdump::SectionChoice tasks(counts, "tasks");
            mpphost::ReadOptions options;
            options.loadedFilter = &Filter();
            options.sink = &tasks;
            if (damaged) options.faults = damage;
            const mpphost::ReadResult read =
                mpphost::ReadCompound(mpphost::OpenCompoundBytes(bytes), "one.mpp", options);
            EXPECT_EQ(read.outcome, mpphost::ReadOutcome::Ok) << read.message;
            EXPECT_EQ(counts.records.size(), 1u);
            EXPECT_EQ(counts.records["Tasks"], all.records.at("Tasks"));
            EXPECT_EQ(read.readExtent.count(assignments), 0u) << "the assignments were read";
            EXPECT_TRUE(read.damaged.empty());
        }
    }
}

// Real schedules cut at a quarter, a half, three quarters and nine tenths:
// each is refused as damaged, or read with its damage named, or read whole
// (when what was cut held nothing the reader needs); at nine tenths each
// is read.
TEST(Truncation, RealFilesCutShortNeverLoseRecordsSilently) {
    const std::filesystem::path corpus = MPP_CORPUS_DIR;
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    std::map<std::string, int> outcomes;
    for (const auto &entry : std::filesystem::directory_iterator(corpus)) {
        if (entry.path().extension() != ".mpp") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        const Read whole = ReadBytes(bytes);
        if (whole.result.outcome != mpphost::ReadOutcome::Ok) continue;
        for (int percent : {25, 50, 75, 90}) {
            SCOPED_TRACE(entry.path().filename().string() + " at " + std::to_string(percent) + "%");
            const std::vector<uint8_t> cut(bytes.begin(),
                                           bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() * percent / 100));
            const Read read = ReadBytes(cut);
            ++outcomes[Outcome(read)];
            EXPECT_NE(read.result.outcome, mpphost::ReadOutcome::NotCompound);
            // Cut at nine tenths, a file keeps its directory and most streams.
            if (percent == 90) {
                EXPECT_EQ(read.result.outcome, mpphost::ReadOutcome::Ok) << read.result.message;
            }
            EXPECT_LE(read.result.readCalls, 2 * whole.result.readCalls + 64);
            ExpectNothingLostSilently(read, whole);
        }
    }
    std::cout << "[ truncated ] real files:";
    for (const auto &[outcome, n] : outcomes) std::cout << " " << outcome << " " << n << ";";
    std::cout << "\n";
}

}  // namespace

namespace {

// A directory whose damage leaves no schedule in reach is a damaged file
// with its damage named, not a file of no schedule; without damage it is one.
TEST(NoScheduleInReach, TheDamageIsNamed) {
    auto tree = std::make_shared<mpphost::TreeEntry>(mpphost::TreeEntry::Root());
    tree->AddStream("\005SummaryInformation", {1, 2, 3});
    for (const bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "damaged" : "sound");
        mpphost::CompoundFile file;
        file.root = mpphost::MemoryRoot(tree);
        if (damaged) {
            mpphost::StreamDamage lost;
            lost.path = "   19";
            lost.unreachable = true;
            file.damage.push_back(lost);
        }
        mpphost::ReadOptions options;
        options.loadedFilter = &Filter();
        const mpphost::ReadResult result = mpphost::ReadCompound(std::move(file), "lost.mpp", options);
        EXPECT_EQ(result.outcome, damaged ? mpphost::ReadOutcome::DamagedCompound : mpphost::ReadOutcome::NotProject);
        EXPECT_EQ(result.damaged.size(), damaged ? 1u : 0u);
    }
}

}  // namespace
