// mppdump's command line as mppdump(1) describes it: the defaults that the
// options leave to the circumstances, the options that cannot go together,
// and the cores a batch keeps busy.
#include <gtest/gtest.h>
#include <sched.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/options.h"
#include "pipeline/report.h"

namespace {

struct Checked {
    std::optional<int> status;  // set when the run ends with the command line
    mppdump::CommandLine line;
    std::string error;
};

Checked Check(std::vector<std::string> arguments, bool toTerminal = false) {
    arguments.insert(arguments.begin(), "mppdump");
    std::vector<const char *> argv;
    for (const std::string &argument : arguments) argv.push_back(argument.c_str());
    Checked checked;
    checked.status = mppdump::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), checked.line);
    if (checked.status) return checked;
    std::ostringstream error;
    checked.status = mppdump::CheckCommandLine(checked.line, toTerminal, error);
    checked.error = error.str();
    return checked;
}

TEST(CommandLine, TheFormatIsTheOneAskedForOrTheOneTheCircumstancesCallFor) {
    const std::string folder = testing::TempDir();
    struct Case {
        std::vector<std::string> arguments;
        bool toTerminal;
        std::string format;
        bool batch;
    } cases[] = {
        {{"plan.mpp"}, true, "text", false},
        {{"plan.mpp"}, false, "json", false},
        {{"--format", "csv", "--section", "tasks", "plan.mpp"}, true, "csv", false},
        {{"-o", "plan.html", "plan.mpp"}, true, "html", false},
        {{"-o", "plan.CSV", "--section", "tasks", "plan.mpp"}, false, "csv", false},
        {{"-o", "plan.text", "plan.mpp"}, false, "text", false},
        {{"-o", "plan.out", "plan.mpp"}, true, "json", false},
        {{"-o", "out", "a.mpp", "b.mpp"}, true, "json", true},
        {{"-o", "out/", "a.mpp"}, true, "json", true},
        {{"-o", "out", folder}, true, "json", true},
        {{"-o", "out", "--format", "text", "a.mpp", "b.mpp"}, true, "text", true},
    };
    for (const Case &c : cases) {
        const Checked checked = Check(c.arguments, c.toTerminal);
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        EXPECT_FALSE(checked.status) << checked.error;
        EXPECT_EQ(checked.line.conversion.format, c.format);
        EXPECT_EQ(checked.line.batch, c.batch);
    }
}

TEST(CommandLine, OptionsThatCannotGoTogetherAreAUsageError) {
    const struct {
        std::vector<std::string> arguments;
        std::string reason;
    } cases[] = {
        {{"-", "-", "-o", "out"}, "the standard input can be read once"},
        {{"a.mpp", "b.mpp"}, "several schedules need a folder for their outputs: -o FOLDER"},
        {{"--format", "csv", "plan.mpp"}, "csv holds one section"},
        {{"--objects", "--format", "json", "plan.mpp"}, "--objects lists the streams opened in the text view only"},
    };
    for (const auto &c : cases) {
        const Checked checked = Check(c.arguments);
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        EXPECT_EQ(checked.status, mppdump::kUsage);
        EXPECT_EQ(checked.error.rfind("mppdump: " + c.reason, 0), 0u) << checked.error;
    }
    for (const std::vector<std::string> &unknown :
         {std::vector<std::string>{"--format", "pdf", "plan.mpp"}, std::vector<std::string>{"--jobs", "0", "a.mpp"},
          std::vector<std::string>{"--colour", "plan.mpp"}, std::vector<std::string>{}})
        EXPECT_EQ(Check(unknown).status, mppdump::kUsage) << testing::PrintToString(unknown);
}

// A batch gives each file 300 seconds unless --timeout gives another time;
// no time at all is no time to convert in.
TEST(CommandLine, TheTimeoutIsFiveMinutesUnlessGiven) {
    EXPECT_EQ(Check({"-o", "out", "a.mpp", "b.mpp"}).line.timeout, 300u);
    EXPECT_EQ(Check({"--timeout", "7", "-o", "out", "a.mpp", "b.mpp"}).line.timeout, 7u);
    for (const char *bad : {"0", "-1", "soon"})
        EXPECT_EQ(Check({"--timeout", bad, "-o", "out", "a.mpp", "b.mpp"}).status, mppdump::kUsage) << bad;
}

// A symbolic link to a folder is no folder for one schedule's output: the
// run is no batch, and the output is refused when it is written.
TEST(CommandLine, ALinkToAFolderMakesNoBatch) {
    const std::filesystem::path link = std::filesystem::path(testing::TempDir()) / "folder-link";
    std::filesystem::remove(link);
    std::filesystem::create_directory_symlink(testing::TempDir(), link);
    EXPECT_FALSE(Check({"-o", link.string(), "plan.mpp"}).line.batch);
    EXPECT_TRUE(Check({"-o", testing::TempDir(), "plan.mpp"}).line.batch);
    std::filesystem::remove(link);
}

TEST(CommandLine, TheFieldsAreTheNamesBetweenCommas) {
    const Checked checked = Check({"--fields", " ID,Task Name , Resource Names", "--section", "Tasks", "plan.mpp"});
    ASSERT_FALSE(checked.status) << checked.error;
    EXPECT_EQ(checked.line.conversion.fields, (std::vector<std::string>{"ID", "Task Name", "Resource Names"}));
    EXPECT_EQ(checked.line.conversion.section, "Tasks");
    EXPECT_EQ(checked.line.inputs, std::vector<std::string>{"plan.mpp"});
}

// A batch runs as many conversions at once as the cores the process may
// run on, not the machine's: kept to one core (as taskset or a container's
// CPU set keeps it), it runs one.
TEST(CommandLine, JobsAreTheCoresTheProcessMayUseUnlessGiven) {
    EXPECT_EQ(Check({"-j", "3", "-o", "out", "a.mpp", "b.mpp"}).line.jobs, 3u);
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    const std::size_t allowed = static_cast<std::size_t>(CPU_COUNT(&before));
    EXPECT_EQ(mppdump::UsableCores(), allowed);
    EXPECT_LE(allowed, std::thread::hardware_concurrency());
    EXPECT_EQ(Check({"-o", "out", "a.mpp", "b.mpp"}).line.jobs, allowed);
    int first = 0;
    while (!CPU_ISSET(first, &before)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) GTEST_SKIP() << "this thread cannot be kept to one core";
    const unsigned jobs = Check({"-o", "out", "a.mpp", "b.mpp"}).line.jobs;
    sched_setaffinity(0, sizeof before, &before);
    EXPECT_EQ(jobs, 1u);
}

}  // namespace
