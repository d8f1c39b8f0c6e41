// mppdump as a user runs it: output, messages and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "compound_writer.h"
#include "damaged_files.h"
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

std::string Sample(const char *name) { return Quote(std::string(MPP_EXAMPLES_DIR) + "/" + name); }

TEST(Mppdump, TextShowsFormatPropertiesAndSections) {
    const ToolRun run = Mppdump("--format text " + Sample("sample2000.mpp"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    for (const char *expected :
         {"Format: Microsoft Project 2000\n", "  title    : Office move\n",
          "Project (7 fields)\n", "  Start               Finish",
          "  Mon 05/01/04 08:00  Fri 27/02/04 17:00  40d", "\u00A312,400.00",
          "  (1 record)\n"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    EXPECT_NE(run.out.find("Tasks (199 fields)"), std::string::npos);
    EXPECT_NE(run.out.find("Task Name               : Choose the floor"), std::string::npos)
        << run.out;

    const ToolRun r98 = Mppdump("--format text " + Sample("sample98.mpp"));
    EXPECT_EQ(r98.status, 0);
    EXPECT_NE(r98.out.find("Format: Microsoft Project98\n"), std::string::npos) << r98.out;
    // A section too wide for the screen shows each record as a block.
    for (const char *expected : {"Tasks (199 fields)\n  -- 1 --\n", "Task Name               : Choose the floor\n",
                                 "7FF,3SF-60 mins", "  (8 records)\n"})
        EXPECT_NE(r98.out.find(expected), std::string::npos) << expected << "\n" << r98.out;
}

TEST(Mppdump, ObjectsListsWhatTheFilterOpened) {
    const ToolRun run = Mppdump("--format text --objects " + Sample("sample2000.mpp"));
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("storage \"   19/TBkndTask\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("stream  \"\\x05SummaryInformation\""), std::string::npos);
    EXPECT_NE(run.out.find("stream  \"   19/Props\"  1285 bytes"), std::string::npos);
}

TEST(Mppdump, JsonIsTheDocument) {
    const ToolRun run = Mppdump("--format json " + Sample("sample2000.mpp"));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["format"], "Microsoft Project 2000");
    EXPECT_EQ(doc["fileType"], 1224);
    EXPECT_EQ(doc["properties"][0], (nlohmann::json{{"code", 6}, {"name", "title"},
                                                    {"text", "Office move"}}));
    ASSERT_EQ(doc["sections"].size(), 4u);
    EXPECT_EQ(doc["sections"][1]["name"], "Tasks");
    EXPECT_EQ(doc["sections"][2]["name"], "Resources");
    EXPECT_EQ(doc["sections"][3]["name"], "Assignments");
    EXPECT_EQ(doc["sections"][1]["records"].size(), 8u);
    EXPECT_EQ(doc["sections"][1]["records"][2][0], (nlohmann::json{{"text", "Choose the floor"}}));
    EXPECT_EQ(doc["sections"][1]["records"][0][2],
              (nlohmann::json{{"value", "2004-01-05"}, {"text", "2004-01-05"}}));
    const auto &project = doc["sections"][0];
    EXPECT_EQ(project["name"], "Project");
    EXPECT_EQ(project["fields"][4], (nlohmann::json{{"name", "Cost"}, {"kind", "text"}}));
    EXPECT_EQ(project["records"][0][4], (nlohmann::json{{"text", "\u00A312,400.00"}}));
    // Not a terminal: JSON is the default.
    EXPECT_EQ(Mppdump(Sample("sample2000.mpp")).out, run.out);
}

// Every value cell gives its number in the unit of its field's kind and the
// text a person reads; both samples hold one project and read alike.
TEST(Mppdump, JsonValuesInTheUnitsOfTheirKind) {
    using nlohmann::json;
    for (const char *sample : {"sample98.mpp", "sample2000.mpp"}) {
        SCOPED_TRACE(sample);
        const ToolRun run = Mppdump("--format json --section tasks " + Sample(sample));
        ASSERT_EQ(run.status, 0) << run.err;
        const json tasks = json::parse(run.out)["sections"][0];
        const json &fields = tasks["fields"];
        EXPECT_EQ(fields[1], (json{{"name", "Duration"}, {"kind", "duration"}, {"unit", "hours"}}));
        EXPECT_EQ(fields[5], (json{{"name", "Work"}, {"kind", "work"}, {"unit", "hours"}}));
        EXPECT_EQ(fields[6], (json{{"name", "Cost"}, {"kind", "cost"}, {"unit", "currency units"}}));
        EXPECT_EQ(fields[8], (json{{"name", "% Complete"}, {"kind", "percent"}, {"unit", "percent"}}));
        EXPECT_EQ(fields[2], (json{{"name", "Start"}, {"kind", "date"}, {"unit", "day"}}));
        EXPECT_EQ(fields[11], (json{{"name", "ID"}, {"kind", "integer"}}));
        const json &first = tasks["records"][0];
        const json &third = tasks["records"][2];
        EXPECT_EQ(first[1], (json{{"value", 160}, {"text", "160 hrs"}}));
        EXPECT_EQ(first[5], (json{{"value", 160}, {"text", "160 hrs"}}));
        EXPECT_EQ(first[6], (json{{"value", 8000}, {"text", "8000.00"}}));
        EXPECT_EQ(first[8], (json{{"value", 0}, {"text", "0%"}}));
        EXPECT_EQ(first[2], (json{{"value", "2004-01-05"}, {"text", "2004-01-05"}}));
        EXPECT_EQ(first[11], (json{{"value", 1}, {"text", "1"}}));
        EXPECT_EQ(first[12], (json{{"value", nullptr}, {"text", ""}})) << "no baseline start";
        EXPECT_EQ(first[28], (json{{"value", 0}, {"text", "0 edays"}})) << "leveling delay";
        EXPECT_EQ(third[79], (json{{"value", 12.5}, {"text", "12.50"}})) << "Cost1";
        EXPECT_EQ(third[139], (json{{"value", 42.5}, {"text", "42.5"}})) << "Number1";
        EXPECT_EQ(third[169], (json{{"text", "Ask facilities first"}})) << "Text1";
    }
    // CSV and the text view show the texts.
    const ToolRun csv = Mppdump("--format csv --section tasks " + Sample("sample98.mpp"));
    const std::string firstRow = csv.out.substr(csv.out.find("\r\n") + 2, 60);
    EXPECT_EQ(firstRow.substr(0, 42), "Office move,160 hrs,2004-01-05,2004-01-24,");
}

// The filter indents a task's name by its outline level and puts a Project 98
// task's outline number before it; people get the name alone, the same from
// both versions, and the level and number in their own fields.
TEST(Mppdump, TaskNamesWithoutIndentOrOutlineNumber) {
    const std::vector<std::string> names = {"Office move", "Plan", "Choose the floor",
                                            "Sign the lease", "Move", "Pack", "Carry", "Unpack"};
    for (const char *sample : {"sample98.mpp", "sample2000.mpp"}) {
        SCOPED_TRACE(sample);
        const ToolRun run = Mppdump("--format json --section tasks " + Sample(sample));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto records = nlohmann::json::parse(run.out)["sections"][0]["records"];
        std::vector<std::string> got;
        for (const auto &record : records) got.push_back(record[0]["text"]);
        EXPECT_EQ(got, names);
        EXPECT_EQ(records[2][67]["value"], 3);
        EXPECT_EQ(records[2][68]["text"], "1.1.1");
    }
    const ToolRun csv = Mppdump("--format csv --section tasks " + Sample("sample98.mpp"));
    EXPECT_EQ(csv.out.substr(csv.out.find("\r\n") + 2, 12), "Office move,");
}

TEST(Mppdump, CsvIsOneSectionWithAHeaderRow) {
    const ToolRun run = Mppdump("--format csv --section project " + Sample("sample2000.mpp"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Start,Finish,Duration,Work,Cost,% Complete,% Work Complete\r\n"
              "Mon 05/01/04 08:00,Fri 27/02/04 17:00,40d,960h,\"\u00A312,400.00\",35%,30%\r\n");
    const ToolRun without = Mppdump("--format csv " + Sample("sample2000.mpp"));
    EXPECT_EQ(without.status, 2);
    EXPECT_NE(without.err.find("--section"), std::string::npos);
}

TEST(Mppdump, SectionChoiceAndOutputFile) {
    const std::string out = mpptest::TemporaryDirectory() + "/out.json";
    const ToolRun run = Mppdump("--format json --section Tasks -o " + Quote(out) + " " +
                                Sample("sample98.mpp"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.empty());
    std::ifstream in(out);
    const nlohmann::json doc = nlohmann::json::parse(in);
    ASSERT_EQ(doc["sections"].size(), 1u);
    EXPECT_EQ(doc["sections"][0]["name"], "Tasks");
    EXPECT_EQ(doc["sections"][0]["fields"].size(), 199u);
    const ToolRun missing = Mppdump("--format json --section Nope " + Sample("sample98.mpp"));
    EXPECT_EQ(missing.status, 0);
    EXPECT_NE(missing.err.find("no section \"Nope\""), std::string::npos);
    const ToolRun unwritable =
        Mppdump("-o /nonexistent-dir/x.json " + Sample("sample98.mpp"));
    EXPECT_EQ(unwritable.status, 9);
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
        {Quote(dir + "/truncated.mpp"), 11, "a damaged or truncated compound file"},
    };
    {
        // A compound file cut at three quarters is damaged, not "no compound file".
        std::vector<uint8_t> bytes = mppfixtures::DamageBase(mppfixtures::Version::Project2000, 20);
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
    const std::string prefix = "mppdump: " + path +
                               ": damaged: \"   19/TBkndTask/FixedData\" could not be read past byte ";
    EXPECT_EQ(json.err.rfind(prefix, 0), 0u) << json.err;
    EXPECT_NE(json.err.find(" tasks may be missing\n"), std::string::npos) << json.err;
    const nlohmann::json document = nlohmann::json::parse(json.out);
    ASSERT_TRUE(document.contains("damaged"));
    ASSERT_EQ(document["damaged"].size(), 1u);
    const nlohmann::json &damage = document["damaged"][0];
    EXPECT_EQ(damage["stream"], "   19/TBkndTask/FixedData");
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
    EXPECT_EQ(text.err, json.err);
    EXPECT_NE(text.out.find("Objects opened"), std::string::npos);
    // A clean file's JSON has no such list.
    const ToolRun clean = Mppdump("--format json " + Sample("sample2000.mpp"));
    EXPECT_EQ(clean.status, 0);
    EXPECT_FALSE(nlohmann::json::parse(clean.out).contains("damaged"));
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
    const ToolRun run = Mppdump("--format text " + Quote(corpus + "/mpp12filter.mpp"));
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
