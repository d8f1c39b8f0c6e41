// Every document of the recording gives the same output calls, call for
// call, as when the recording was made.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "recording/recorded_documents.h"
#include "test_support.h"

namespace {

TEST(OutputCalls, EveryDocumentGivesTheRecordedCalls) {
    std::ifstream in(MPP_RECORDING_FILE);
    ASSERT_TRUE(in) << MPP_RECORDING_FILE;
    std::map<std::string, mpptest::RecordedDocument> kept;
    for (std::string line; std::getline(in, line);) {
        mpptest::RecordedDocument d;
        // Keyed by name and mode together, as the same document may be read in more than one mode.
        // Lines that do not parse are passed over.
        if (mpptest::ParseRecordingLine(line, d)) kept[d.name + " " + d.mode] = d;
    }
    const std::string corpus = mpptest::CorpusDirectory();
    std::size_t compared = 0;
    for (const auto &now : mpptest::RecordDocuments(corpus, MPP_EXAMPLES_DIR)) {
        SCOPED_TRACE(now.name + " " + now.mode);
        auto found = kept.find(now.name + " " + now.mode);
        ASSERT_NE(found, kept.end()) << "not in the recording";
        EXPECT_EQ(now.calls, found->second.calls);
        EXPECT_EQ(now.digest, found->second.digest);
        ++compared;
    }
    std::size_t expected = 0;
    // The loop above cannot notice a recorded document that was never read, so the counts are
    // compared too. Without a corpus folder, names starting with "corpus/" are not expected; rfind
    // from position 0 matches only at the start.
    for (const auto &[key, d] : kept)
        if (!corpus.empty() || d.name.rfind("corpus/", 0) != 0) ++expected;
    EXPECT_EQ(compared, expected) << "documents of the recording that were not read";
}

}  // namespace
