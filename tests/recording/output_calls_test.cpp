// Every document of the recording gives the same output calls, call for
// call, as when the recording was made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "recording/recorded_documents.h"
#include "test_support.h"

namespace {

TEST(OutputCalls, EveryDocumentGivesTheRecordedCalls) {
    std::ifstream in(MPP_RECORDING_FILE);
    ASSERT_TRUE(in) << MPP_RECORDING_FILE;
    std::map<std::string, mpptest::RecordedDocument> kept;
    for (std::string line; std::getline(in, line);) {
        mpptest::RecordedDocument d;
        // Name and mode together form the key, since a document is recorded once per mode. Comment
        // lines and blank ones fail to parse and are left out.
        if (mpptest::ParseRecordingLine(line, d)) kept[d.name + " " + d.mode] = d;
    }
    const std::string corpus = mpptest::CorpusDirectory();
    std::size_t compared = 0;
    for (const auto &now : mpptest::RecordDocuments(corpus, MPP_EXAMPLES_DIR)) {
        SCOPED_TRACE(now.name + " " + now.mode);
        auto found = kept.find(now.name + " " + now.mode);
        // Stops the test at a document without an entry, because the comparisons below dereference
        // `found`.
        ASSERT_NE(found, kept.end()) << "not in the recording";
        EXPECT_EQ(now.calls, found->second.calls);
        EXPECT_EQ(now.digest, found->second.digest);
        ++compared;
    }
    // Without a corpus directory its entries cannot be read and are not expected: of 10 kept lines
    // with 4 under "corpus/", 6 must be compared. This count catches recorded documents that have
    // disappeared, which the loop above cannot see.
    std::size_t expected = 0;
    for (const auto &[key, d] : kept)
        if (!corpus.empty() || d.name.rfind("corpus/", 0) != 0) ++expected;
    EXPECT_EQ(compared, expected) << "documents of the recording that were not read";
}

// The traces kept as text are the calls the documents give, line for line
// (rewrite them with record_output_calls --traces, see its usage).
TEST(OutputCalls, TheKeptTracesAreTheCallsTheDocumentsGive) {
    const auto traces = mpptest::TraceDocuments(MPP_EXAMPLES_DIR);
    // Two samples, each plain and described, make four; the two generated projects make six.
    ASSERT_EQ(traces.size(), 6u);
    std::size_t kept = 0;
    for (const auto &entry : std::filesystem::directory_iterator(MPP_TRACES_DIR))
        kept += entry.path().extension() == ".calls";
    EXPECT_EQ(kept, traces.size()) << "traces kept that no document gives";
    for (const auto &trace : traces) {
        SCOPED_TRACE(trace.file);
        std::ifstream in(std::string(MPP_TRACES_DIR) + "/" + trace.file, std::ios::binary);
        ASSERT_TRUE(in) << "not kept";
        std::istringstream now(trace.text);
        std::string keptLine, nowLine;
        std::size_t line = 0;
        // Both sides are read before the check, so a trace that ends early is compared as "(end)"
        // against the other's next line, and the first difference stops the test.
        for (;;) {
            const bool moreKept = static_cast<bool>(std::getline(in, keptLine));
            const bool moreNow = static_cast<bool>(std::getline(now, nowLine));
            ++line;
            if (!moreKept && !moreNow) break;
            ASSERT_EQ(moreKept ? keptLine : "(end)", moreNow ? nowLine : "(end)") << "line " << line;
        }
    }
}

}  // namespace
