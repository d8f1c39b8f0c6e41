// mppdump as a user runs it: output, messages and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <fstream>

#include "compound_writer.h"
#include "test_support.h"

namespace {

struct ToolRun {
    int status = -1;
    std::string out;  // standard output and standard error, in that order
    std::string err;
};

ToolRun Mppdump(const std::string &arguments) {
    char errPath[] = "/tmp/mppdump-stderr-XXXXXX";
    const int fd = mkstemp(errPath);
    if (fd < 0) return {};
    close(fd);
    const std::string command =
        std::string("'") + MPPDUMP_PATH + "' " + arguments + " 2>'" + errPath + "'";
    ToolRun run;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errPath);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    unlink(errPath);
    return run;
}

std::string Quote(const std::string &path) { return "'" + path + "'"; }

int Lines(const std::string &text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(Mppdump, ShowsTheFormatAndWhatWasOpenedOfTheSamples) {
    const ToolRun r2000 = Mppdump(Quote(std::string(MPP_EXAMPLES_DIR) + "/sample2000.mpp"));
    EXPECT_EQ(r2000.status, 0) << r2000.err;
    EXPECT_NE(r2000.out.find("Format: Microsoft Project 2000\n"), std::string::npos) << r2000.out;
    EXPECT_NE(r2000.out.find("storage \"   19/TBkndTask\""), std::string::npos);
    EXPECT_NE(r2000.out.find("stream  \"\\x05SummaryInformation\""), std::string::npos);
    EXPECT_TRUE(r2000.err.empty()) << r2000.err;

    const ToolRun r98 = Mppdump(Quote(std::string(MPP_EXAMPLES_DIR) + "/sample98.mpp"));
    EXPECT_EQ(r98.status, 0);
    EXPECT_NE(r98.out.find("Format: Microsoft Project98\n"), std::string::npos) << r98.out;
    EXPECT_NE(r98.out.find("stream  \"   1/TBkndTask/FixFix   0\""), std::string::npos);
}

TEST(Mppdump, OneLineAndADistinctStatusForEachFailure) {
    const std::string dir = mpptest::TemporaryDirectory();
    std::ofstream(dir + "/text.mpp") << "not a compound file";
    struct Case {
        std::string argument;
        int status;
        std::string says;
    };
    std::vector<Case> cases = {
        {Quote(dir + "/missing.mpp"), 3, "cannot read"},
        {Quote(dir), 3, "cannot read"},
        {Quote(dir + "/text.mpp"), 4, "not a compound file"},
    };
    const std::string corpus = mpptest::CorpusDirectory();
    if (!corpus.empty()) {
        cases.push_back({Quote(corpus + "/mpp12header.mpp"), 6, "later version"});
        cases.push_back({Quote(corpus + "/mpp14header.mpp"), 6, "later version"});
        cases.push_back({Quote(corpus + "/legacy__readpassword9.mpp"), 7, "password"});
        cases.push_back({Quote(corpus + "/mpp9task.mpd"), 4, "not a compound file"});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argument);
        const ToolRun run = Mppdump(c.argument);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST(Mppdump, CompoundFileWithoutASchedule) {
    const std::string path = mpptest::TemporaryDirectory() + "/book.xls";
    mpphost::TreeEntry root = mpphost::TreeEntry::Root();
    root.AddStream("Workbook", {1, 2, 3});
    root.AddStorage("   2");
    mppfixtures::WriteCompoundFile(root, path);
    const ToolRun run = Mppdump(Quote(path));
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(Lines(run.err), 1);
    EXPECT_NE(run.err.find("no Project 98 or Project 2000 schedule"), std::string::npos) << run.err;
}

TEST(Mppdump, LaterFileWithAProject2000CopyIsReadWithAWarning) {
    const std::string corpus = mpptest::CorpusDirectory();
    if (corpus.empty()) GTEST_SKIP() << "no corpus folder";
    const ToolRun run = Mppdump(Quote(corpus + "/mpp12filter.mpp"));
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Format: Microsoft Project 2000"), std::string::npos);
    EXPECT_EQ(Lines(run.err), 1);
    EXPECT_NE(run.err.find("warning"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Project 2007"), std::string::npos) << run.err;
}

TEST(Mppdump, HelpVersionAndUsage) {
    const ToolRun help = Mppdump("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("FILE"), std::string::npos);
    EXPECT_NE(help.out.find("Exit status"), std::string::npos);
    const ToolRun version = Mppdump("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find("mppdump "), std::string::npos);
    const ToolRun none = Mppdump("");
    EXPECT_EQ(none.status, 2);
    const ToolRun unknown = Mppdump("--frobnicate x.mpp");
    EXPECT_EQ(unknown.status, 2);
}

}  // namespace
