// mppdump as a user runs it on batches, on output files and on schedules
// it cannot read in full: the files written, the messages and the status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "compound_writer.h"
#include "damaged_files.h"
#include "converter_run.h"
#include "test_support.h"

namespace {

using mpptest::CellOf;
using mpptest::FieldNamed;
using mpptest::Lines;
using mpptest::Mppdump;
using mpptest::Quote;
using mpptest::ReadAll;
using mpptest::Sample;
using mpptest::SectionNamed;
using mpptest::ToolRun;

// The stream is a temporary, so it is flushed and closed when the statement ends and a run started
// next sees the whole file. The folder of `to` must already exist. ReadAll gives an empty text for
// a source it cannot open, so a missing sample shows up only as an empty copy.
void Copy(const std::string &from, const std::string &to) {
    std::ofstream(to, std::ios::binary) << ReadAll(from);
}

// A folder mixing good schedules (one in a subfolder), a file that is no
// compound file, a cut one and, with the corpus, a protected and a later
// version's file: every good one is converted, the others are listed with
// their reasons, and the status says that some failed.
TEST(Mppdump, BatchConvertsAFolderAndListsItsFailures) {
    const std::string base = mpptest::TemporaryDirectory();
    const std::string in = base + "/in", out = base + "/out", again = base + "/again";
    const std::string examples = MPP_EXAMPLES_DIR;
    // Creates `in` and `in/sub` in one call; the streams and copies below make files but no
    // folders.
    std::filesystem::create_directories(in + "/sub");
    Copy(examples + "/sample98.mpp", in + "/sample98.mpp");
    Copy(examples + "/sample2000.mpp", in + "/sub/sample2000.mpp");
    std::ofstream(in + "/text.mpp") << "not a compound file";
    // The exact line count of failures.txt further down also proves that this file was passed over
    // rather than listed as a failure.
    std::ofstream(in + "/notes.txt") << "not a schedule: not read";
    const std::string whole = ReadAll(examples + "/sample2000.mpp");
    // 700 bytes keep the 512-byte header of a compound file, so the cut file is still recognised
    // as one and gets 11, where text.mpp gets 4.
    std::ofstream(in + "/cut.mpp", std::ios::binary) << whole.substr(0, 700);
    const std::vector<uint8_t> damaged = mppfixtures::LargeStreamSelfLoop();  // read, with damage
    std::ofstream(in + "/damaged.mpp", std::ios::binary)
        .write(reinterpret_cast<const char *>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
    // Each name goes with the status expected in its line of failures.txt. They are the statuses
    // the same kinds of file give when converted alone, as the table of
    // OneLineAndADistinctStatusForEachFailure has them.
    std::vector<std::pair<std::string, int>> failing = {{"text.mpp", 4}, {"cut.mpp", 11}};
    const std::string corpus = mpptest::CorpusDirectory();
    if (!corpus.empty()) {
        Copy(corpus + "/legacy__readpassword9.mpp", in + "/protected.mpp");
        Copy(corpus + "/mpp12header.mpp", in + "/later.mpp");
        failing.push_back({"protected.mpp", 7});
        failing.push_back({"later.mpp", 6});
    }
    // With three jobs the files may finish in any order, so the checks below search failures.txt
    // for each line and never rely on its position.
    const ToolRun run = Mppdump("--jobs 3 -o " + Quote(out) + " " + Quote(in));
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(run.out.empty());
    // SectionNamed returns a reference into the parsed document, a temporary that lives until the
    // return expression ends. The lambda therefore hands back the count and not the section.
    const auto tasks = [](const std::string &path) {
        return SectionNamed(nlohmann::json::parse(ReadAll(path)), "Tasks")["records"].size();
    };
    EXPECT_EQ(tasks(out + "/sample98.json"), 8u);
    // The subfolder of the input is repeated under the output folder.
    EXPECT_EQ(tasks(out + "/sub/sample2000.json"), 8u);
    for (const auto &[name, status] : failing) {
        SCOPED_TRACE(name);
        // Dropping the last four characters takes off ".mpp", so "cut.mpp" must have left no
        // "cut.json". Every name in `failing` needs an extension of that length.
        EXPECT_FALSE(std::filesystem::exists(out + "/" + name.substr(0, name.size() - 4) + ".json"));
        const std::string list = ReadAll(out + "/failures.txt");
        // A line holds the path, the status and the reason, parted by tabs. The tab after the
        // number makes the status match whole: a 1 would not be found in "11".
        const std::string line = in + "/" + name + "\t" + std::to_string(status) + "\t";
        EXPECT_NE(list.find(line), std::string::npos) << list;
    }
    // The damaged file is converted, and listed and counted apart.
    EXPECT_GT(tasks(out + "/damaged.json"), 0u);
    EXPECT_NE(ReadAll(out + "/failures.txt").find(in + "/damaged.mpp\t10\t"), std::string::npos);
    // One line for each failing file and one for damaged.mpp: 2 + 1 = 3 without the corpus, 4 + 1
    // = 5 with it.
    EXPECT_EQ(Lines(ReadAll(out + "/failures.txt")), static_cast<int>(failing.size()) + 1);
    // The 3 are sample98, sample2000 and damaged, which counts as converted. Without the corpus
    // this reads "5 schedules: 3 converted (1 of them damaged), 2 failed"; with it the total is 7
    // and the failures 4.
    const std::string summary = std::to_string(failing.size() + 3) +
                                " schedules: 3 converted (1 of them damaged), " +
                                std::to_string(failing.size()) + " failed";
    EXPECT_NE(run.err.find(summary), std::string::npos) << run.err;
    // A name such as "x.json.abc" would be an output still under its working name.
    for (const auto &entry : std::filesystem::recursive_directory_iterator(out))
        EXPECT_EQ(entry.path().string().find(".json."), std::string::npos) << "a temporary file left";

    // Files given one by one, two of one name: both kept. Nothing failed: 0.
    const ToolRun good = Mppdump("--format csv --section tasks -o " + Quote(again) + " " +
                                 Quote(in + "/sample98.mpp") + " " + Sample("sample98.mpp") + " " +
                                 Quote(in + "/sub/sample2000.mpp"));
    EXPECT_EQ(good.status, 0) << good.err;
    // Nine lines are the heading and the eight tasks counted above. The second sample98 gets "-2"
    // before its extension instead of replacing the first.
    for (const char *name : {"/sample98.csv", "/sample98-2.csv", "/sample2000.csv"})
        EXPECT_EQ(Lines(ReadAll(again + name)), 9) << name;
    // ReadAll gives the same empty text for an empty file and for none, so either satisfies this.
    EXPECT_EQ(ReadAll(again + "/failures.txt"), "");
    // Several inputs without -o have nowhere to go, which is an error of usage, 2, and not of any
    // file.
    const ToolRun nowhere = Mppdump(Sample("sample98.mpp") + " " + Sample("sample2000.mpp"));
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_NE(nowhere.err.find("-o FOLDER"), std::string::npos) << nowhere.err;
}

// The output is written whole or not at all, and its name tells its format.
TEST(Mppdump, OutputFilesAreWholeAndNamedForTheirFormat) {
    const std::string dir = mpptest::TemporaryDirectory();
    std::ofstream(dir + "/keep.json") << "kept";
    std::ofstream(dir + "/text.mpp") << "not a compound file";
    const ToolRun failed = Mppdump("-o " + Quote(dir + "/keep.json") + " " + Quote(dir + "/text.mpp"));
    EXPECT_EQ(failed.status, 4);
    EXPECT_EQ(ReadAll(dir + "/keep.json"), "kept");
    int files = 0;
    // is_regular_file adds 1 or 0; the two expected are keep.json and text.mpp.
    for (const auto &entry : std::filesystem::directory_iterator(dir)) files += entry.is_regular_file();
    EXPECT_EQ(files, 2) << "no temporary file left";

    struct Case {
        const char *name;
        const char *begins;
    };
    // No --format is given, so the extension alone decides. One that names no format, like
    // ".data", gets JSON.
    for (const Case &c : {Case{"t.csv", "ID,Unique ID"}, Case{"t.txt", "File:"},
                          Case{"t.json", "{\"file\""}, Case{"t.data", "{\"file\""}}) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        const ToolRun run = Mppdump("--section tasks --fields 'id,unique id' -o " + Quote(path) + " " +
                                    Sample("sample2000.mpp"));
        EXPECT_EQ(run.status, 0) << run.err;
        // rfind with position 0 can match only at the start, so this tests a prefix. The fields
        // were asked for in lower case, yet the heading shows their own spelling, "ID,Unique ID".
        EXPECT_EQ(ReadAll(path).rfind(c.begins, 0), 0u) << ReadAll(path);
    }
    // The standard input reads as the file does.
    const ToolRun piped = Mppdump("--format csv --section tasks - < " + Sample("sample98.mpp"));
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, Mppdump("--format csv --section tasks " + Sample("sample98.mpp")).out);
}

TEST(Mppdump, OneLineAndADistinctStatusForEachFailure) {
    const std::string dir = mpptest::TemporaryDirectory();
    std::ofstream(dir + "/text.mpp") << "not a compound file";
    struct Case {
        std::string argument;
        int status;
        std::string says;
    };
    // The table holds only command-line arguments, so truncated.mpp may be written after it, as
    // long as that happens before the loop. missing.mpp is never written.
    std::vector<Case> cases = {
        {Quote(dir + "/missing.mpp"), 3, "cannot read"},
        {Quote(dir), 2, "-o FOLDER"},  // a folder of schedules needs a folder for the outputs
        {Quote(dir + "/text.mpp"), 4, "not a compound file"},
        {Quote(dir + "/truncated.mpp"), 11, "a damaged or truncated compound file"},
    };
    {
        // A compound file cut at three quarters is damaged, not "no compound file".
        std::vector<uint8_t> bytes = mppfixtures::DamageBase(mppfixtures::Version::Project2000, 20);
        // Multiplying before dividing keeps the integer arithmetic close: 1000 bytes become 750,
        // while 3 / 4 on its own would be 0.
        bytes.resize(bytes.size() * 3 / 4);
        std::ofstream(dir + "/truncated.mpp", std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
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
        // Lines counts newlines, so the message must also end with one.
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

// A file read in part: every damaged stream gets its line on standard
// error, the status is 10, and the JSON lists what could not be read.
TEST(Mppdump, DamagedFileIsReadWithEachDamagedStreamNamed) {
    const std::string path = mpptest::TemporaryDirectory() + "/damaged.mpp";
    const std::vector<uint8_t> bytes = mppfixtures::LargeStreamSelfLoop();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const ToolRun json = Mppdump("--format json " + Quote(path));
    EXPECT_EQ(json.status, 10) << json.err;
    EXPECT_EQ(Lines(json.err), 1) << json.err;
    // The three spaces before "19" belong to the storage's name. The path stands here without the
    // quotes the command line needs.
    const std::string prefix = "mppdump: " + path +
                               ": damaged: \"   19/TBkndTask/FixedData\" could not be read past byte ";
    EXPECT_EQ(json.err.rfind(prefix, 0), 0u) << json.err;
    EXPECT_NE(json.err.find(" tasks may be missing\n"), std::string::npos) << json.err;
    const nlohmann::json document = nlohmann::json::parse(json.out);
    // These two stop the test when they do not hold: on a const document, operator[] with a
    // missing key or index is undefined, so the lines below need both.
    ASSERT_TRUE(document.contains("damaged"));
    ASSERT_EQ(document["damaged"].size(), 1u);
    const nlohmann::json &damage = document["damaged"][0];
    EXPECT_EQ(damage["stream"], "   19/TBkndTask/FixedData");
    // Reading stopped short of the stream's end. With readTo 512, size 4096 and mayBeMissing 3,
    // the line on standard error would hold "past byte 512 of 4096; 3 tasks".
    EXPECT_LT(damage["readTo"].get<uint64_t>(), damage["size"].get<uint64_t>());
    EXPECT_EQ(damage["entity"], "tasks");
    // The line's numbers are the JSON's.
    EXPECT_NE(json.err.find("past byte " + std::to_string(damage["readTo"].get<uint64_t>()) + " of " +
                            std::to_string(damage["size"].get<uint64_t>()) + "; " +
                            std::to_string(damage["mayBeMissing"].get<uint64_t>()) + " tasks"),
              std::string::npos)
        << json.err;
    EXPECT_FALSE(document["sections"].empty());
    // The text format and --objects say so as well.
    const ToolRun text = Mppdump("--format text --objects " + Quote(path));
    EXPECT_EQ(text.status, 10);
    // The message does not depend on the output format.
    EXPECT_EQ(text.err, json.err);
    EXPECT_NE(text.out.find("Objects opened"), std::string::npos);
    // A clean file's JSON has no such list.
    const ToolRun clean = Mppdump("--format json " + Sample("sample2000.mpp"));
    EXPECT_EQ(clean.status, 0);
    // The key is left out altogether rather than written as an empty list, so its presence alone
    // marks a damaged reading.
    EXPECT_FALSE(nlohmann::json::parse(clean.out).contains("damaged"));
}

// A sound compound file with other contents gets 5, apart from the 4 of a file that is no compound
// file and the 11 of a truncated one.
TEST(Mppdump, CompoundFileWithoutASchedule) {
    const std::string path = mpptest::TemporaryDirectory() + "/book.xls";
    mpphost::TreeEntry root = mpphost::TreeEntry::Root();
    root.AddStream("Workbook", {1, 2, 3});
    // The name has the shape of Project 2000's "   19", three spaces and a number, so the shape
    // alone must not pass for a schedule.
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
    const ToolRun run = Mppdump("--format text " + Quote(corpus + "/mpp12filter.mpp"));
    // The warning leaves the status at 0, whereas mpp12header.mpp, refused as a later version,
    // gives 6.
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Format: Microsoft Project 2000"), std::string::npos);
    EXPECT_EQ(Lines(run.err), 1);
    EXPECT_NE(run.err.find("warning"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Project 2007"), std::string::npos) << run.err;
}

}  // namespace
