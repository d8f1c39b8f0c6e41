// mppdump as a user runs it: output, messages and exit status.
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
#include "test_support.h"

namespace {

// The status stays -1 when no run took place, which no test here expects, so a failed setup shows
// up as a wrong status.
struct ToolRun {
    int status = -1;
    std::string out;  // standard output and standard error, in that order
    std::string err;
};

// Runs the tool through the shell, so `arguments` may hold quoting and redirections, as the test
// of the standard input needs. Standard error goes to a temporary file, which keeps it apart from
// the output that RunCommand collects.
ToolRun Mppdump(const std::string &arguments) {
    char errPath[] = "/tmp/mppdump-stderr-XXXXXX";
    const int fd = mkstemp(errPath);
    if (fd < 0) return {};
    // mkstemp has made the file and so reserved its name. The descriptor is not needed, since the
    // shell opens the file again by that name.
    close(fd);
    const std::string command =
        std::string("'") + MPPDUMP_PATH + "' " + arguments + " 2>'" + errPath + "'";
    const mpptest::CommandRun ran = mpptest::RunCommand(command);
    ToolRun run;
    run.status = ran.status;
    run.out = ran.out;
    std::ifstream in(errPath);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    unlink(errPath);
    return run;
}

// Keeps spaces and most shell characters literal. A single quote inside the path would end the
// quoting, so paths passed here must not hold one.
std::string Quote(const std::string &path) { return "'" + path + "'"; }

// Counts line ends, so a last line without one is not counted: "a\nb" gives 1. A result of 1 for
// an error message therefore also shows that the message ends its line.
int Lines(const std::string &text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The result is already quoted for the shell, so it goes into the arguments as it is and cannot
// serve as a path for opening the file directly.
std::string Sample(const char *name) { return Quote(std::string(MPP_EXAMPLES_DIR) + "/" + name); }

// The text view is the scheduling program's tables: a screenful for the
// sample, with its properties, project record and task entry table.
TEST(Mppdump, TextShowsFormatPropertiesAndSections) {
    const ToolRun run = Mppdump("--format text " + Sample("sample2000.mpp"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    // The runs of spaces are part of what is checked, as they fix the column widths. The heading
    // "Task Name" starts at column 6 and "Choose the floor" at column 10: the text view sets this
    // task, at outline level 3, four columns in.
    for (const char *expected :
         {"Format: Microsoft Project 2000\n", "  title    : Office move\n",
          "Project (7 fields)\n", "  Start               Finish",
          "  Mon 05/01/04 08:00  Fri 27/02/04 17:00  40d", "\u00A312,400.00",
          "  (1 record)\n", "Tasks (8 fields)\n  ID  Task Name             Duration  Start       Finish",
          "  3       Choose the floor  24 hrs    2004-01-05  2004-01-07", "  (8 records)\n",
          "Resources (10 fields)\n", "Assignments (6 fields)\n"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    EXPECT_LE(Lines(run.out), 50) << run.out;

    // With --all-fields the task section has all 199 fields instead of the 8 of the default table,
    // which forces the layout of one block per record.
    const ToolRun r98 = Mppdump("--format text --all-fields " + Sample("sample98.mpp"));
    EXPECT_EQ(r98.status, 0);
    EXPECT_NE(r98.out.find("Format: Microsoft Project 98\n"), std::string::npos) << r98.out;
    // Every field: a section too wide for the screen shows each record as a block.
    for (const char *expected : {"Tasks (199 fields)\n  -- 1 --\n", "Task Name               : Choose the floor\n",
                                 "7FF,3SF-60 mins", "  (8 records)\n"})
        EXPECT_NE(r98.out.find(expected), std::string::npos) << expected << "\n" << r98.out;
}

TEST(Mppdump, ObjectsListsWhatTheFilterOpened) {
    const ToolRun run = Mppdump("--format text --objects " + Sample("sample2000.mpp"));
    EXPECT_EQ(run.status, 0);
    // The three spaces before 19 belong to the storage's name and must be printed. A nested object
    // is shown by its path from the root, joined with slashes.
    EXPECT_NE(run.out.find("storage \"   19/TBkndTask\""), std::string::npos) << run.out;
    // The doubled backslash makes the test look for the four characters \x05: the control
    // character that begins this stream's name must be printed as an escape, not as a raw byte.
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
    // The document is const, and indexing a const JSON array past its end is undefined, so the
    // count is asserted before any section is taken by position.
    ASSERT_EQ(doc["sections"].size(), 4u);
    EXPECT_EQ(doc["sections"][1]["name"], "Tasks");
    EXPECT_EQ(doc["sections"][2]["name"], "Resources");
    EXPECT_EQ(doc["sections"][3]["name"], "Assignments");
    EXPECT_EQ(doc["sections"][1]["records"].size(), 8u);
    // A text cell has "text" alone. A cell of another kind, like the date below, has "value" as
    // well.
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
    // The field numbers below are positions in the full list of task fields, which JSON gives when
    // --fields is absent. One set of numbers serves both samples, so the loop also checks that
    // both versions give these fields in the same places.
    for (const char *sample : {"sample98.mpp", "sample2000.mpp"}) {
        SCOPED_TRACE(sample);
        const ToolRun run = Mppdump("--format json --section tasks " + Sample(sample));
        ASSERT_EQ(run.status, 0) << run.err;
        // The section is asked for as "tasks" though it is named "Tasks", so the choice ignores
        // case. It is the sole section in the output and hence at position 0, where a full
        // document has it at 1.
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
        // JSON numbers compare by value here, so 160 matches whether the tool writes 160 or 160.0.
        // The text carries the unit that the field's heading names in full.
        EXPECT_EQ(first[1], (json{{"value", 160}, {"text", "160 hrs"}}));
        EXPECT_EQ(first[5], (json{{"value", 160}, {"text", "160 hrs"}}));
        EXPECT_EQ(first[6], (json{{"value", 8000}, {"text", "8000.00"}}));
        EXPECT_EQ(first[8], (json{{"value", 0}, {"text", "0%"}}));
        EXPECT_EQ(first[2], (json{{"value", "2004-01-05"}, {"text", "2004-01-05"}}));
        EXPECT_EQ(first[11], (json{{"value", 1}, {"text", "1"}}));
        // A date that is not set has a null value and an empty text. That differs from a real
        // zero, such as the leveling delay below, which keeps the value 0 and a text with its
        // unit.
        EXPECT_EQ(first[12], (json{{"value", nullptr}, {"text", ""}})) << "no baseline start";
        EXPECT_EQ(first[28], (json{{"value", 0}, {"text", "0 edays"}})) << "leveling delay";
        EXPECT_EQ(third[79], (json{{"value", 12.5}, {"text", "12.50"}})) << "Cost1";
        EXPECT_EQ(third[139], (json{{"value", 42.5}, {"text", "42.5"}})) << "Number1";
        EXPECT_EQ(third[169], (json{{"text", "Ask facilities first"}})) << "Text1";
    }
    // CSV and the text view show the texts.
    const ToolRun csv = Mppdump("--format csv --section tasks " + Sample("sample98.mpp"));
    // The first line end closes the header row, so adding 2 skips "\r\n" and lands on the first
    // record. The 42 characters compared are four cells with their commas: 12 + 8 + 11 + 11.
    const std::string firstRow = csv.out.substr(csv.out.find("\r\n") + 2, 60);
    EXPECT_EQ(firstRow.substr(0, 42), "Office move,160 hrs,2004-01-05,2004-01-24,");
}

// The filter indents a task's name by its outline level and puts a Project 98
// task's outline number before it; people get the name alone, the same from
// both versions, and the level and number in their own fields.
TEST(Mppdump, TaskNamesWithoutIndentOrOutlineNumber) {
    // The tasks in file order, with no leading spaces and no number. The whole list is compared,
    // so a missing or extra task fails the test too.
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
        // Fields 67 and 68 keep what was taken off the name. The two agree: "Choose the floor" is
        // the first child of "Plan", itself the first child of "Office move", so its number 1.1.1
        // has three parts and its level is 3.
        EXPECT_EQ(records[2][67]["value"], 3);
        EXPECT_EQ(records[2][68]["text"], "1.1.1");
    }
    const ToolRun csv = Mppdump("--format csv --section tasks " + Sample("sample98.mpp"));
    // Twelve characters are the name and its comma, so an indent or an outline number in front
    // would push the text out of the comparison.
    EXPECT_EQ(csv.out.substr(csv.out.find("\r\n") + 2, 12), "Office move,");
}

TEST(Mppdump, CsvIsOneSectionWithAHeaderRow) {
    const ToolRun run = Mppdump("--format csv --section project " + Sample("sample2000.mpp"));
    ASSERT_EQ(run.status, 0) << run.err;
    // The whole output is compared: lines end in "\r\n", also the last one, and nothing follows.
    // The cost alone is quoted, because its thousands separator is a comma and would otherwise
    // split the cell in two.
    EXPECT_EQ(run.out,
              "Start,Finish,Duration,Work,Cost,% Complete,% Work Complete\r\n"
              "Mon 05/01/04 08:00,Fri 27/02/04 17:00,40d,960h,\"\u00A312,400.00\",35%,30%\r\n");
    // A CSV output holds one table, so leaving out the section is a usage error, status 2, and the
    // message names the option that is needed.
    const ToolRun without = Mppdump("--format csv " + Sample("sample2000.mpp"));
    EXPECT_EQ(without.status, 2);
    EXPECT_NE(without.err.find("--section"), std::string::npos);
}

TEST(Mppdump, SectionChoiceAndOutputFile) {
    const std::string out = mpptest::TemporaryDirectory() + "/out.json";
    const ToolRun run = Mppdump("--format json --section Tasks -o " + Quote(out) + " " +
                                Sample("sample98.mpp"));
    ASSERT_EQ(run.status, 0) << run.err;
    // With -o the document goes to the file and standard output stays empty, so a caller can tell
    // the two apart.
    EXPECT_TRUE(run.out.empty());
    std::ifstream in(out);
    const nlohmann::json doc = nlohmann::json::parse(in);
    ASSERT_EQ(doc["sections"].size(), 1u);
    EXPECT_EQ(doc["sections"][0]["name"], "Tasks");
    EXPECT_EQ(doc["sections"][0]["fields"].size(), 199u);
    // A section that the document does not have is reported on standard error but is no failure:
    // the status stays 0. An output that cannot be written, below, ends with 9.
    const ToolRun missing = Mppdump("--format json --section Nope " + Sample("sample98.mpp"));
    EXPECT_EQ(missing.status, 0);
    EXPECT_NE(missing.err.find("no section \"Nope\""), std::string::npos);
    const ToolRun unwritable =
        Mppdump("-o /nonexistent-dir/x.json " + Sample("sample98.mpp"));
    EXPECT_EQ(unwritable.status, 9);
}

// Binary mode keeps "\r\n" as it is. A file that cannot be opened reads as an empty string, which
// the JSON parser refuses with an exception, so a missing output still fails the tests that parse
// it.
std::string ReadAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The target is opened, and so emptied, before the source is read: the two paths must differ. The
// stream is a temporary, closed at the end of the statement, so the copy is complete when the
// function returns.
void Copy(const std::string &from, const std::string &to) {
    std::ofstream(to, std::ios::binary) << ReadAll(from);
}

// A folder mixing good schedules (one in a subfolder), a file that is no
// compound file, a cut one and, with the corpus, a protected and a later
// version's file: every good one is converted, the others are listed with
// their reasons, and the status says that some failed.
TEST(Mppdump, BatchConvertsAFolderAndListsItsFailures) {
    const std::string base = mpptest::TemporaryDirectory();
    // Of these folders the test makes just `in`, with its subfolder. The tool has to create the
    // output folders itself.
    const std::string in = base + "/in", out = base + "/out", again = base + "/again";
    const std::string examples = MPP_EXAMPLES_DIR;
    std::filesystem::create_directories(in + "/sub");
    Copy(examples + "/sample98.mpp", in + "/sample98.mpp");
    Copy(examples + "/sample2000.mpp", in + "/sub/sample2000.mpp");
    std::ofstream(in + "/text.mpp") << "not a compound file";
    std::ofstream(in + "/notes.txt") << "not a schedule: not read";
    const std::string whole = ReadAll(examples + "/sample2000.mpp");
    // 700 bytes keep the 512-byte header of the compound file but little after it. The file is
    // thus recognised and then found damaged, status 11, where plain text gets 4.
    std::ofstream(in + "/cut.mpp", std::ios::binary) << whole.substr(0, 700);
    const std::vector<uint8_t> damaged = mppfixtures::LargeStreamSelfLoop();  // read, with damage
    std::ofstream(in + "/damaged.mpp", std::ios::binary)
        .write(reinterpret_cast<const char *>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
    // Each file with the status expected for it in the failure list. They are the statuses that a
    // run on such a file alone ends with, as the test of single failures below checks.
    std::vector<std::pair<std::string, int>> failing = {{"text.mpp", 4}, {"cut.mpp", 11}};
    const std::string corpus = mpptest::CorpusDirectory();
    if (!corpus.empty()) {
        Copy(corpus + "/legacy__readpassword9.mpp", in + "/protected.mpp");
        Copy(corpus + "/mpp12header.mpp", in + "/later.mpp");
        failing.push_back({"protected.mpp", 7});
        failing.push_back({"later.mpp", 6});
    }
    const ToolRun run = Mppdump("--jobs 3 -o " + Quote(out) + " " + Quote(in));
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(run.out.empty());
    // No section was chosen for this run, so Tasks comes second, after Project. A missing output
    // makes the parser throw, which fails the test.
    const auto tasks = [](const std::string &path) {
        return nlohmann::json::parse(ReadAll(path))["sections"][1]["records"].size();
    };
    EXPECT_EQ(tasks(out + "/sample98.json"), 8u);
    EXPECT_EQ(tasks(out + "/sub/sample2000.json"), 8u);
    for (const auto &[name, status] : failing) {
        SCOPED_TRACE(name);
        // The last four characters, ".mpp", give way to ".json": a failed "text.mpp" must leave no
        // "text.json" behind.
        EXPECT_FALSE(std::filesystem::exists(out + "/" + name.substr(0, name.size() - 4) + ".json"));
        const std::string list = ReadAll(out + "/failures.txt");
        // A line of the list is the input's path, a tab, the status, a tab and then the reason.
        // Ending the search text with the tab keeps status 1 from matching 11.
        const std::string line = in + "/" + name + "\t" + std::to_string(status) + "\t";
        EXPECT_NE(list.find(line), std::string::npos) << list;
    }
    // The damaged file is converted, and listed and counted apart.
    EXPECT_GT(tasks(out + "/damaged.json"), 0u);
    EXPECT_NE(ReadAll(out + "/failures.txt").find(in + "/damaged.mpp\t10\t"), std::string::npos);
    // The one line more is the damaged file, which is listed although it was converted.
    EXPECT_EQ(Lines(ReadAll(out + "/failures.txt")), static_cast<int>(failing.size()) + 1);
    // Three files are converted: the two samples and the damaged one. With two failures the
    // summary reads "5 schedules: 3 converted (1 of them damaged), 2 failed"; with the corpus
    // there are 7 schedules and 4 failures. The notes.txt file would raise the count if it were
    // read.
    const std::string summary = std::to_string(failing.size() + 3) +
                                " schedules: 3 converted (1 of them damaged), " +
                                std::to_string(failing.size()) + " failed";
    EXPECT_NE(run.err.find(summary), std::string::npos) << run.err;
    // A finished output ends in ".json", so a path with a further dot after that is an unfinished
    // file that should have been renamed or removed.
    for (const auto &entry : std::filesystem::recursive_directory_iterator(out))
        EXPECT_EQ(entry.path().string().find(".json."), std::string::npos) << "a temporary file left";

    // Files given one by one, two of one name: both kept. Nothing failed: 0.
    const ToolRun good = Mppdump("--format csv --section tasks -o " + Quote(again) + " " +
                                 Quote(in + "/sample98.mpp") + " " + Sample("sample98.mpp") + " " +
                                 Quote(in + "/sub/sample2000.mpp"));
    EXPECT_EQ(good.status, 0) << good.err;
    // Nine lines are the header row and eight tasks.
    for (const char *name : {"/sample98.csv", "/sample98-2.csv", "/sample2000.csv"})
        EXPECT_EQ(Lines(ReadAll(again + name)), 9) << name;
    EXPECT_EQ(ReadAll(again + "/failures.txt"), "");
    // Several inputs have no single output to go to, so without -o the run is refused as a usage
    // error.
    const ToolRun nowhere = Mppdump(Sample("sample98.mpp") + " " + Sample("sample2000.mpp"));
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_NE(nowhere.err.find("-o FOLDER"), std::string::npos) << nowhere.err;
}

// The output is written whole or not at all, and its name tells its format.
TEST(Mppdump, OutputFilesAreWholeAndNamedForTheirFormat) {
    const std::string dir = mpptest::TemporaryDirectory();
    std::ofstream(dir + "/keep.json") << "kept";
    std::ofstream(dir + "/text.mpp") << "not a compound file";
    // The output file exists before the run, and the input fails. The old content must survive,
    // which means the tool may not empty the target before it has a document to write.
    const ToolRun failed = Mppdump("-o " + Quote(dir + "/keep.json") + " " + Quote(dir + "/text.mpp"));
    EXPECT_EQ(failed.status, 4);
    EXPECT_EQ(ReadAll(dir + "/keep.json"), "kept");
    int files = 0;
    // The two files are the ones made above, keep.json and text.mpp. A third would be a leftover
    // of the failed run.
    for (const auto &entry : std::filesystem::directory_iterator(dir)) files += entry.is_regular_file();
    EXPECT_EQ(files, 2) << "no temporary file left";

    struct Case {
        const char *name;
        const char *begins;
    };
    // No --format is given, so the ending of the output's name decides. An ending that stands for
    // no format, as in "t.data", falls back to JSON. The CSV header shows the fields' own
    // spelling, "ID,Unique ID", though they were asked for in lower case.
    for (const Case &c : {Case{"t.csv", "ID,Unique ID"}, Case{"t.txt", "File:"},
                          Case{"t.json", "{\"file\""}, Case{"t.data", "{\"file\""}}) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        const ToolRun run = Mppdump("--section tasks --fields 'id,unique id' -o " + Quote(path) + " " +
                                    Sample("sample2000.mpp"));
        EXPECT_EQ(run.status, 0) << run.err;
        // Searching backwards from position 0 can match at the start alone, so this asks whether
        // the file begins with the text.
        EXPECT_EQ(ReadAll(path).rfind(c.begins, 0), 0u) << ReadAll(path);
    }
    // The standard input reads as the file does.
    const ToolRun piped = Mppdump("--format csv --section tasks - < " + Sample("sample98.mpp"));
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, Mppdump("--format csv --section tasks " + Sample("sample98.mpp")).out);
}

// --fields chooses the columns, by name in any case and in its order, in
// every format; a task's resource names are one of them.
TEST(Mppdump, FieldsChooseTheColumnsInEveryFormat) {
    // The space after the first comma is not part of the name "ID". "percent" is a kind of field
    // and no field's name, so it is reported on standard error while the other two are still given
    // and the status stays 0.
    const ToolRun run = Mppdump("--format json --fields 'task name, ID,percent' " + Sample("sample2000.mpp"));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    // Each section keeps the chosen fields it has; the Project section has none.
    ASSERT_EQ(doc["sections"].size(), 3u);
    const auto names = [&](std::size_t section) {
        std::vector<std::string> out;
        for (const auto &field : doc["sections"][section]["fields"]) out.push_back(field["name"]);
        return out;
    };
    EXPECT_EQ(doc["sections"][0]["name"], "Tasks");
    EXPECT_EQ(names(0), (std::vector<std::string>{"Task Name", "ID"}));
    EXPECT_EQ(names(1), (std::vector<std::string>{"ID"}));
    EXPECT_EQ(names(2), (std::vector<std::string>{"Task Name", "ID"}));
    // Record 7 is the eighth task. A brace list becomes a JSON object when all its members are
    // pairs that begin with a string, so the outer braces here make an array of two cells and the
    // inner ones make the cells.
    EXPECT_EQ(doc["sections"][0]["records"][7], (nlohmann::json{{{"text", "Unpack"}}, {{"value", 8}, {"text", "8"}}}));
    EXPECT_NE(run.err.find("no field \"percent\""), std::string::npos) << run.err;
    const std::string corpus = mpptest::CorpusDirectory();
    // The checks on the samples have already run, so without the corpus the test ends here as
    // passed and is not marked as skipped.
    if (corpus.empty()) return;
    const ToolRun assigned = Mppdump("--format csv --section tasks --fields 'Task Name,Resource Names' " +
                                     Quote(corpus + "/mpp9resource.mpp"));
    EXPECT_EQ(assigned.status, 0) << assigned.err;
    // Several resource names share one cell, joined by a comma and a space, so the cell is quoted.
    // A single name, as in the check below, needs no quotes.
    EXPECT_NE(assigned.out.find("Task A,\"Wade Golden, Jon Iles, Brian Leach\"\r\n"), std::string::npos)
        << assigned.out;
    EXPECT_NE(assigned.out.find("Completed Task,Wade Golden\r\n"), std::string::npos) << assigned.out;
}

TEST(Mppdump, OptionsThatDoNotApplyAreRefused) {
    // The list of opened objects is part of the text view. With JSON the option is refused instead
    // of being silently ignored.
    const ToolRun objects = Mppdump("--format json --objects " + Sample("sample98.mpp"));
    EXPECT_EQ(objects.status, 2);
    EXPECT_NE(objects.err.find("--objects"), std::string::npos);
    const ToolRun unknown = Mppdump("--bogus " + Sample("sample98.mpp"));
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err.rfind("mppdump: ", 0), 0u) << unknown.err;
}

TEST(Mppdump, OneLineAndADistinctStatusForEachFailure) {
    const std::string dir = mpptest::TemporaryDirectory();
    std::ofstream(dir + "/text.mpp") << "not a compound file";
    // The strings are owned here because Quote returns temporaries: a pointer into one would
    // dangle once the list is built.
    struct Case {
        std::string argument;
        int status;
        std::string says;
    };
    // The truncated file is listed before it exists. It is written in the block below, and the
    // paths are first used in the loop after that.
    std::vector<Case> cases = {
        {Quote(dir + "/missing.mpp"), 3, "cannot read"},
        {Quote(dir), 2, "-o FOLDER"},  // a folder of schedules needs a folder for the outputs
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
        // A failure says what is wrong in exactly one line and writes nothing to standard output,
        // so a script can pass the line on and never takes half a document for a whole one.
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
    // Status 10 stands for a document that was read in part. Unlike the failures above it comes
    // with output, and that output must still parse as complete JSON.
    EXPECT_EQ(json.status, 10) << json.err;
    EXPECT_EQ(Lines(json.err), 1) << json.err;
    const std::string prefix = "mppdump: " + path +
                               ": damaged: \"   19/TBkndTask/FixedData\" could not be read past byte ";
    EXPECT_EQ(json.err.rfind(prefix, 0), 0u) << json.err;
    EXPECT_NE(json.err.find(" tasks may be missing\n"), std::string::npos) << json.err;
    const nlohmann::json document = nlohmann::json::parse(json.out);
    // Asserted before the list is used, since looking up a missing key in a const JSON object is
    // undefined.
    ASSERT_TRUE(document.contains("damaged"));
    ASSERT_EQ(document["damaged"].size(), 1u);
    const nlohmann::json &damage = document["damaged"][0];
    EXPECT_EQ(damage["stream"], "   19/TBkndTask/FixedData");
    // The two sizes are compared with each other and not with fixed numbers: reading stopped
    // before the end of the stream, wherever that was.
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
    // The message does not depend on the format, so the same file gives the same line here as in
    // the JSON run.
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
    // The name has three leading spaces and a number, like the "   19" that holds a Project 2000
    // schedule, but it must not be taken for one. The file is a sound compound file, hence status
    // 5 and not 4 or 11.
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
    // The schedule could be read, so the warning leaves the status at 0. Later files that end in
    // status 6 are those in the test of single failures above.
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Format: Microsoft Project 2000"), std::string::npos);
    EXPECT_EQ(Lines(run.err), 1);
    EXPECT_NE(run.err.find("warning"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Project 2007"), std::string::npos) << run.err;
}

TEST(Mppdump, HelpVersionAndUsage) {
    // Help and version are answers that were asked for, so they go to standard output with status
    // 0. A run without arguments is a usage error, status 2, like an unknown option.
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
