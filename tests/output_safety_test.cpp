// mppdump's outputs never destroy: -o refuses an input of the run and
// anything but a regular file, keeps a file's mode, writes through a link;
// the standard input is named "-" in every output.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "converter_run.h"
#include "pipeline/report.h"
#include "spawned_mppdump.h"

namespace {

namespace fs = std::filesystem;
using mpptest::Mppdump;
using mpptest::Quote;
using mpptest::ReadAll;
using mpptest::ToolRun;

// Every run gets a Place of its own, so nothing one case makes can meet the next. `plan` is `dir`
// + "/plan.mpp", which gives its output in a batch the name plan.json.
struct Place {
    std::string dir, plan;  // a folder, and a schedule in it
};

// Works on a copy, because the tests aim outputs at the plan itself and a run that failed to
// refuse would overwrite it. copy_file throws when the target exists, so a folder already holding
// a plan.mpp stops the test.
Place MakePlace() {
    Place place{mpptest::TemporaryDirectory(), ""};
    place.plan = place.dir + "/plan.mpp";
    fs::copy_file(std::string(MPP_EXAMPLES_DIR) + "/sample98.mpp", place.plan);
    return place;
}

// Every path below `dir` with its kind (file, folder, link, FIFO) and size.
std::vector<std::string> Listing(const std::string &dir) {
    std::vector<std::string> listed;
    for (const auto &entry : fs::recursive_directory_iterator(dir)) {
        // symlink_status looks at the link itself, not at what it names, so a link replaced by a
        // regular file changes the listing.
        const fs::file_status status = entry.symlink_status();
        // The size is asked for regular files only; a FIFO or a folder has none that is portably
        // defined, and its last part stays empty.
        listed.push_back(entry.path().string() + ":" + std::to_string(static_cast<int>(status.type())) + ":" +
                         (fs::is_regular_file(status) ? std::to_string(entry.file_size()) : ""));
    }
    // Folder iteration has no set order; sorted, two listings of an unchanged folder compare
    // equal.
    std::sort(listed.begin(), listed.end());
    return listed;
}

// Each case sets up an obstacle, lists the folder, runs the tool and compares. The listing holds
// names, kinds and sizes but no contents, so the plan's bytes are compared separately: a rewrite
// of equal length would show only there.
TEST(OutputSafety, RefusedOutputsAreLeftAsTheyWere) {
    struct Case {
        const char *what;
        // Makes what the output meets; the arguments after mppdump.
        std::function<std::string(const Place &)> arguments;
        // A part of the single line expected on standard error, so that a refusal for another
        // reason fails the case.
        const char *says;
    };
    const std::vector<Case> cases = {
        {"the input itself", [](const Place &p) { return "-o " + Quote(p.plan) + " " + Quote(p.plan); },
         "an input of this run"},
        {"a hard link to the input",
         [](const Place &p) {
             // The two names share one inode but no path, so comparing path strings would not find
             // that this output is the input.
             fs::create_hard_link(p.plan, p.dir + "/same.mpp");
             return "-o " + Quote(p.dir + "/same.mpp") + " " + Quote(p.plan);
         },
         "an input of this run"},
        {"the file the standard input reads",
         [](const Place &p) { return "-o " + Quote(p.plan) + " - < " + Quote(p.plan); },
         "an input of this run"},
        {"a FIFO",
         [](const Place &p) {
             // A plain open of a FIFO for writing waits for a reader, and there is none here; the
             // refusal has to come before such an open or the run hangs.
             EXPECT_EQ(mkfifo((p.dir + "/pipe.json").c_str(), 0600), 0);
             return "-o " + Quote(p.dir + "/pipe.json") + " " + Quote(p.plan);
         },
         "no regular file"},
        {"a symbolic link to a folder",
         [](const Place &p) {
             fs::create_directory(p.dir + "/folder");
             fs::create_directory_symlink(p.dir + "/folder", p.dir + "/link");
             return "-o " + Quote(p.dir + "/link") + " " + Quote(p.plan);
         },
         "a symbolic link to a folder"},
        {"a symbolic link to the input",
         [](const Place &p) {
             // Outputs are written through symbolic links, so without the refusal this one would
             // end in the plan.
             fs::create_symlink(p.plan, p.dir + "/link.json");
             return "-o " + Quote(p.dir + "/link.json") + " " + Quote(p.plan);
         },
         "an input of this run"},
        {"a file for a folder's outputs",
         [](const Place &p) { return "-o " + Quote(p.dir + "/out.json") + " " + Quote(p.dir); },
         "several outputs need a folder"},
        {"a FIFO for the list of a batch's failures",
         [](const Place &p) {
             // Here the folder given to -o is fine and the obstacle lies inside it, at the name of
             // the failures list. Two inputs make the run a batch, and the unchanged listing also
             // proves that no schedule's output was written before the refusal.
             fs::create_directory(p.dir + "/out");
             EXPECT_EQ(mkfifo((p.dir + "/out/failures.txt").c_str(), 0600), 0);
             return "-o " + Quote(p.dir + "/out") + " " + Quote(p.plan) + " " + Quote(p.plan);
         },
         "no regular file"},
        {"an existing file for several outputs",
         [](const Place &p) {
             // The temporary stream closes at the end of this statement, so the four bytes are in
             // the file before it is listed.
             std::ofstream(p.dir + "/notes") << "kept";
             return "-o " + Quote(p.dir + "/notes") + " " + Quote(p.plan) + " " + Quote(p.plan);
         },
         "several outputs need"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Place place = MakePlace();
        const std::string schedule = ReadAll(place.plan);
        // Has to run before the listing below: the call itself makes the links, folders and FIFOs,
        // which would otherwise count as changes of the run.
        const std::string arguments = c.arguments(place);
        const std::vector<std::string> before = Listing(place.dir);
        const ToolRun run = Mppdump(arguments);
        EXPECT_EQ(run.status, mppdump::kOutputRefused) << run.err;
        EXPECT_EQ(mpptest::Lines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(ReadAll(place.plan), schedule);
        EXPECT_EQ(Listing(place.dir), before) << "nothing made, replaced or left behind";
    }
}

// In a batch, an output that is another input (a hard link under the
// output's name) is refused for that file alone; the others are written.
TEST(OutputSafety, ABatchRefusesAnOutputThatIsAnotherInput) {
    const Place place = MakePlace();
    const std::string out = place.dir + "/out";
    fs::create_directory(out);
    fs::copy_file(std::string(MPP_EXAMPLES_DIR) + "/sample2000.mpp", place.dir + "/other.mpp");
    // A batch names each output after its input, so plan.mpp goes to out/plan.json, which is here
    // the second input under another name. The output of other.mpp, out/other.json, meets nothing.
    fs::create_hard_link(place.dir + "/other.mpp", out + "/plan.json");
    const std::string schedule = ReadAll(place.dir + "/other.mpp");
    const ToolRun run =
        Mppdump("-j 2 -o " + Quote(out) + " " + Quote(place.plan) + " " + Quote(place.dir + "/other.mpp"));
    EXPECT_EQ(run.status, mppdump::kSomeFailed) << run.err;
    EXPECT_EQ(ReadAll(place.dir + "/other.mpp"), schedule);
    const std::string list = ReadAll(out + "/failures.txt");
    // rfind from position 0 can match only at the start, so this tests a prefix: the input's path,
    // a tab, the number 12, a tab. The line count below shows that the second input is not listed.
    EXPECT_EQ(list.rfind(place.plan + "\t12\t", 0), 0u) << list;
    EXPECT_EQ(mpptest::Lines(list), 1) << list;
    EXPECT_EQ(nlohmann::json::parse(ReadAll(out + "/other.json"))["file"], place.dir + "/other.mpp");
    EXPECT_TRUE(mpptest::Temporaries(out).empty());
}

// What an output replaces keeps its permission bits; a symbolic link stays
// and the regular file it names gets the output.
TEST(OutputSafety, AReplacedFileKeepsItsModeAndItsLinks) {
    const Place place = MakePlace();
    const std::string secret = place.dir + "/secret.json", target = place.dir + "/target.json",
                      link = place.dir + "/link.json";
    std::ofstream(secret) << "old";
    // Narrower than what a new file usually gets (0644 under a umask of 022), so a replacement
    // that did not carry the mode over would show.
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    std::ofstream(target) << "old";
    // The link's text is relative and resolves against the link's own folder, not the working
    // directory. The text is compared again after the run.
    fs::create_symlink("target.json", link);
    for (const std::string &output : {secret, link}) {
        SCOPED_TRACE(output);
        const ToolRun run = Mppdump("-o " + Quote(output) + " " + Quote(place.plan));
        EXPECT_EQ(run.status, 0) << run.err;
    }
    struct stat found {};
    ASSERT_EQ(stat(secret.c_str(), &found), 0);
    // st_mode also holds the file type; the mask leaves the permission, set-ID and sticky bits.
    EXPECT_EQ(found.st_mode & 07777, 0600u);
    EXPECT_EQ(nlohmann::json::parse(ReadAll(secret))["file"], place.plan);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "target.json");
    EXPECT_EQ(nlohmann::json::parse(ReadAll(target))["file"], place.plan);
    EXPECT_TRUE(mpptest::Temporaries(place.dir).empty());
}

TEST(OutputSafety, TheStandardInputIsNamedDashInEveryOutput) {
    const Place place = MakePlace();
    const struct {
        const char *format;
        std::string shows;
    } cases[] = {
        {"json", "{\"file\":\"-\","},
        {"text", "File:   -\n"},
        {"xml", "<Name>-</Name>"},
        {"html", "<p class=\"file\">- "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        const ToolRun run = Mppdump(std::string("--format ") + c.format + " - < " + Quote(place.plan));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(c.shows), std::string::npos) << run.out.substr(0, 400);
        // The shell opens the plan, and the tool is told only "-"; no output may show the folder
        // the bytes came from.
        EXPECT_EQ(run.out.find(place.dir), std::string::npos);
        EXPECT_EQ(run.out.find("mppdump."), std::string::npos) << "the copy's name";
    }
    // In a batch: its output and its line in failures.txt.
    const std::string out = place.dir + "/out", bad = place.dir + "/bad.mpp";
    std::ofstream(bad) << "not a compound file";
    // The test does not create the folder; the run has to. The good schedule comes by standard
    // input and its output is called stdin.json, although the document in it names its file "-".
    const ToolRun good = Mppdump("-o " + Quote(out) + " - " + Quote(bad) + " < " + Quote(place.plan));
    EXPECT_EQ(good.status, mppdump::kSomeFailed) << good.err;
    EXPECT_EQ(nlohmann::json::parse(ReadAll(out + "/stdin.json"))["file"], "-");
    // The same with the roles swapped, so that now the standard input is what fails and "-" opens
    // its line in the list of failures.
    const ToolRun failed =
        Mppdump("-o " + Quote(place.dir + "/out2") + " - " + Quote(place.plan) + " < " + Quote(bad));
    EXPECT_EQ(failed.status, mppdump::kSomeFailed) << failed.err;
    EXPECT_EQ(ReadAll(place.dir + "/out2/failures.txt").rfind("-\t4\t", 0), 0u)
        << ReadAll(place.dir + "/out2/failures.txt");
}

}  // namespace
