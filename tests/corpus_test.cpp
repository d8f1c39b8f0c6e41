// The real schedule files: each opens with the result its kind calls for.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "inspect.h"
#include "test_support.h"

namespace {

using mpphost::InspectOutcome;

struct Expected {
    InspectOutcome outcome;
    uint16_t fileType;
    bool laterVersion;
};

// Files whose result is not simply that of their version storage.
const std::map<std::string, Expected> kSpecial = {
    {"legacy__readpassword9.mpp", {InspectOutcome::Protected, MPP_FILE_TYPE_PROJECT2000, false}},
    {"mpp12header.mpp", {InspectOutcome::LaterVersion, 0, false}},
    {"mpp14header.mpp", {InspectOutcome::LaterVersion, 0, false}},
    {"mpp12filter.mpp", {InspectOutcome::Ok, MPP_FILE_TYPE_PROJECT2000, true}},
};

// Project 98 files carry "mpp8" or "98"/"8" in their names; the rest are 2000.
uint16_t TypeFromName(const std::string &name) {
    const bool is98 = name.find("mpp8") != std::string::npos ||
                      name.find("98") != std::string::npos ||
                      name == "DurationTest8.mpp" || name == "legacy__mpp8flags1.mpp";
    return is98 ? MPP_FILE_TYPE_PROJECT98 : MPP_FILE_TYPE_PROJECT2000;
}

TEST(Corpus, EveryFileOpensWithTheResultItsKindCallsFor) {
    const std::string corpus = mpptest::CorpusDirectory();
    if (corpus.empty()) GTEST_SKIP() << "no corpus folder";
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(corpus)) {
        if (entry.path().extension() != ".mpp") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++files;
        auto special = kSpecial.find(name);
        const Expected expected = special != kSpecial.end()
                                      ? special->second
                                      : Expected{InspectOutcome::Ok, TypeFromName(name), false};
        const mpphost::Inspection result =
            mpphost::InspectFile(entry.path().string(), mpphost::FilterLibrary::DefaultPath());
        EXPECT_EQ(static_cast<int>(result.outcome), static_cast<int>(expected.outcome))
            << result.message;
        EXPECT_EQ(result.fileType, expected.fileType);
        EXPECT_EQ(!result.laterVersion.empty(), expected.laterVersion);
        EXPECT_EQ(result.unreleasedHandles, 0u);
        EXPECT_EQ(result.badCloses, 0u);
        if (result.outcome != InspectOutcome::Ok) continue;
        // Real files hold every storage the filter opens; streams may be
        // missing (a Project 98 file without resources has no resource
        // variable data), but each entity's fixed stream is there.
        int fixedStreams = 0;
        for (const mpphost::OpenEvent &open : result.opens) {
            if (open.storage) {
                EXPECT_TRUE(open.found) << open.path;
            }
            const bool fixed = open.path.ends_with("/FixFix   0") ||
                               open.path.ends_with("/FixedMeta");
            if (fixed && open.found) ++fixedStreams;
        }
        EXPECT_EQ(fixedStreams, 5);
    }
    EXPECT_GT(files, 20);
}

TEST(Corpus, CompanionDatabasesAreNotCompoundFiles) {
    const std::string corpus = mpptest::CorpusDirectory();
    if (corpus.empty()) GTEST_SKIP() << "no corpus folder";
    const mpphost::Inspection result =
        mpphost::InspectFile(corpus + "/mpp9task.mpd", mpphost::FilterLibrary::DefaultPath());
    EXPECT_EQ(static_cast<int>(result.outcome), static_cast<int>(InspectOutcome::NotCompound));
}

}  // namespace
