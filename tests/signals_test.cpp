// mppdump ended by SIGINT, SIGTERM or SIGHUP: status 128+signal and no
// temporary file left, for one output and for a batch, whose children get
// the signal too; and a batch's --timeout, past which a file is stopped and
// listed while the batch goes on.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "converter_run.h"
#include "pipeline/report.h"
#include "spawned_mppdump.h"

namespace {

namespace fs = std::filesystem;
using mpptest::ReadAll;
using mpptest::Spawned;
using mpptest::Temporaries;
using mpptest::WaitFor;

std::string Sample98() { return std::string(MPP_EXAMPLES_DIR) + "/sample98.mpp"; }

// A schedule of 300,000 tasks, which takes a conversion some seconds.
std::string LargeSchedule(const std::string &dir) {
    const std::string path = dir + "/large.mpp";
    const mpptest::CommandRun made =
        mpptest::RunCommand(std::string("'") + MAKE_LARGE_PATH + "' 2000 tasks 300000 '" + path + "'");
    EXPECT_EQ(made.status, 0);
    return path;
}

bool Gone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

// One output, read from a pipe that is fed part of a schedule and then
// waits, or from a large schedule whose rows are being written (the run
// held stopped once they are, so that it is still at it): the signal
// removes the output's temporary file and the copy of the standard input,
// and the file at the output's place stays.
TEST(Signals, EndTheRunWithoutTemporaryFiles) {
    const std::string dir = mpptest::TemporaryDirectory(), work = dir + "/work";
    const std::string large = LargeSchedule(dir);
    for (const bool fromPipe : {true, false}) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(fromPipe ? "a pipe, " : "a large file, ") + strsignal(signal));
            fs::remove_all(work);
            fs::create_directory(work);
            std::ofstream(work + "/out.csv") << "kept";
            const std::string input = fromPipe ? "-" : large;
            Spawned run({"--format", "csv", "--section", "Tasks", "-o", work + "/out.csv", input}, work,
                        dir + "/err.txt");
            if (fromPipe) run.Feed(ReadAll(Sample98()).substr(0, 4096));
            ASSERT_TRUE(WaitFor([&] {
                const std::vector<std::string> output = Temporaries(work, "out.csv");
                if (fromPipe) return output.size() == 1 && Temporaries(work).size() == 2;
                std::error_code error;
                return output.size() == 1 && fs::file_size(output[0], error) > 0 && !error;
            })) << "the output's temporary file (and the copy of the standard input)";
            kill(run.Pid(), SIGSTOP);
            kill(run.Pid(), signal);
            kill(run.Pid(), SIGCONT);
            EXPECT_EQ(run.Wait(), 128 + signal) << ReadAll(dir + "/err.txt");
            EXPECT_TRUE(Temporaries(work).empty());
            EXPECT_EQ(ReadAll(work + "/out.csv"), "kept");
        }
    }
}

// A batch got SIGTERM while two large files were being converted (their
// children held stopped, so that they are still at it): each child gets the
// signal, is waited for and leaves nothing; the file done is summed up.
TEST(Signals, ABatchPassesTheSignalToItsChildren) {
    const std::string dir = mpptest::TemporaryDirectory(), out = dir + "/out";
    const std::string large = LargeSchedule(dir);
    fs::create_hard_link(large, dir + "/large2.mpp");
    Spawned batch({"-j", "3", "-o", out, Sample98(), large, dir + "/large2.mpp"}, dir, dir + "/err.txt");
    std::vector<pid_t> children;
    ASSERT_TRUE(WaitFor([&] {
        if (!fs::exists(out + "/sample98.json") || Temporaries(out, "large.json").size() != 1 ||
            Temporaries(out, "large2.json").size() != 1)
            return false;
        children = mpptest::ChildrenOf(batch.Pid());
        return children.size() == 2;
    })) << ReadAll(dir + "/err.txt");
    for (const pid_t child : children) kill(child, SIGSTOP);
    kill(batch.Pid(), SIGTERM);
    EXPECT_EQ(batch.Wait(), 128 + SIGTERM);
    for (const pid_t child : children) EXPECT_TRUE(Gone(child)) << child;
    EXPECT_TRUE(Temporaries(out).empty());
    EXPECT_FALSE(fs::exists(out + "/large.json"));
    EXPECT_EQ(ReadAll(out + "/failures.txt"), "");
    const std::string err = ReadAll(dir + "/err.txt");
    EXPECT_NE(err.find("mppdump: stopped by signal 15 after 1 of 3: 1 schedule: 1 converted, 0 failed"),
              std::string::npos)
        << err;
    EXPECT_EQ(nlohmann::json::parse(ReadAll(out + "/sample98.json"))["file"], Sample98());
}

// A file past --timeout (its child held stopped: it cannot finish by
// itself) is stopped, its temporary output removed, and listed as timed
// out; the batch converts the next file.
TEST(Signals, ABatchStopsAFilePastItsTimeAndGoesOn) {
    const std::string dir = mpptest::TemporaryDirectory(), out = dir + "/out";
    const std::string large = LargeSchedule(dir);
    Spawned batch({"--timeout", "1", "-j", "1", "-o", out, large, Sample98()}, dir, dir + "/err.txt");
    std::vector<pid_t> child;
    ASSERT_TRUE(WaitFor([&] { return !(child = mpptest::ChildrenOf(batch.Pid())).empty(); }));
    kill(child[0], SIGSTOP);
    EXPECT_EQ(batch.Wait(), mppdump::kSomeFailed) << ReadAll(dir + "/err.txt");
    EXPECT_TRUE(Gone(child[0]));
    const std::string list = ReadAll(out + "/failures.txt");
    EXPECT_EQ(list.rfind(large + "\t" + std::to_string(mppdump::kTimedOut) + "\t", 0), 0u) << list;
    EXPECT_NE(list.find("timed out after 1 s"), std::string::npos) << list;
    EXPECT_EQ(mpptest::Lines(list), 1);
    EXPECT_FALSE(fs::exists(out + "/large.json"));
    EXPECT_EQ(nlohmann::json::parse(ReadAll(out + "/sample98.json"))["file"], Sample98());
    EXPECT_TRUE(Temporaries(out).empty());
}

}  // namespace
