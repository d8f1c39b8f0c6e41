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

// The text view is the scheduling program's tables: a screenful for the
// sample, with its properties, project record and task entry table.
TEST(Mppdump, TextShowsFormatPropertiesAndSections) {
    // The format is given because the tool writes JSON by default when its output is not a
    // terminal, as it is here. The messages are attached to the check so that a failed read
    // explains itself.
    const ToolRun run = Mppdump("--format text " + Sample("sample2000.mpp"));
    EXPECT_EQ(run.status, 0) << run.err;
    // A clean read must leave the message stream empty, so a warning alone fails this test even
    // when the status is 0.
    EXPECT_TRUE(run.err.empty()) << run.err;
    // The strings carry their indents, column gaps and line ends, so they pin the layout as well
    // as the words. Each is searched for from the start of the output, so their order is not
    // checked. The amount stands without quotes here, unlike in the CSV output.
    for (const char *expected :
         {"Format: Microsoft Project 2000\n", "  title    : Office move\n",
          "Project (7 fields)\n", "  Start               Finish",
          "  Mon 05/01/04 08:00  Fri 27/02/04 17:00  40d", "\u00A312,400.00",
          "  (1 record)\n", "Tasks (8 fields)\n", "  (8 records)\n",
          "Resources (10 fields)\n", "Assignments (6 fields)\n"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    // The limit covers the whole output, all four sections together, so adding a default column
    // that forces rows to wrap or adding lines to each section can break it.
    EXPECT_LE(Lines(run.out), 50) << run.out;

    // A task's dates with their times, whole in their columns; its duration
    // in the unit the program shows.
    const ToolRun table98 = Mppdump("--format text " + Sample("sample98.mpp"));
    // Columns are as wide as their widest text plus two blanks: a date and time takes 16
    // characters, so "Start" is followed by 13 blanks. "Move" begins two characters to the right
    // of its heading because the text view indents the name itself.
    for (const char *expected : {"  ID  Task Name      Duration  Start             Finish  ",
                                 "  5     Move         10 days   2004-01-13 08:00  2004-01-22 17:00  "})
        EXPECT_NE(table98.out.find(expected), std::string::npos) << expected << "\n" << table98.out;

    // Asking for every field turns the task table into blocks, one "name : value" line per field
    // under a "-- 1 --" heading, so these strings differ in shape from the table rows above.
    const ToolRun r98 = Mppdump("--format text --all-fields " + Sample("sample98.mpp"));
    EXPECT_EQ(r98.status, 0);
    EXPECT_NE(r98.out.find("Format: Microsoft Project 98\n"), std::string::npos) << r98.out;
    // Every field: a section too wide for the screen shows each record as a block.
    for (const char *expected : {"Tasks (199 fields)\n  -- 1 --\n", "Task Name               : Choose the floor\n",
                                 "7FF,3SF-60 mins", "Start                   : 2004-01-05 08:00\n",
                                 "Duration                : 20 days\n", "  (8 records)\n"})
        EXPECT_NE(r98.out.find(expected), std::string::npos) << expected << "\n" << r98.out;
}

// Checks the listing of storages and streams that --objects adds to the text view.
TEST(Mppdump, ObjectsListsWhatTheFilterOpened) {
    const ToolRun run = Mppdump("--format text --objects " + Sample("sample2000.mpp"));
    EXPECT_EQ(run.status, 0);
    // Names are printed as stored, with the three leading blanks of "   19", and nested ones are
    // joined by a slash. Dropping the blanks would make the listing name a different object.
    EXPECT_NE(run.out.find("storage \"   19/TBkndTask\""), std::string::npos) << run.out;
    // The doubled backslash makes the test look for the four visible characters \x05: the listing
    // must escape a control character in a name, not print it raw.
    EXPECT_NE(run.out.find("stream  \"\\x05SummaryInformation\""), std::string::npos);
    // The size is part of the expected text, so a change to the sample that alters the length of
    // this stream needs the number here changed too.
    EXPECT_NE(run.out.find("stream  \"   19/Props\"  1285 bytes"), std::string::npos);
}

TEST(Mppdump, JsonIsTheDocument) {
    const ToolRun run = Mppdump("--format json " + Sample("sample2000.mpp"));
    // ASSERT stops the test here, since parsing the output of a failed run would throw and hide
    // the message that explains the failure.
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["format"], "Microsoft Project 2000");
    EXPECT_EQ(doc["fileType"], 1224);
    // The whole object is compared, so an extra or missing key fails as surely as a wrong text.
    // The same holds for the cell and field comparisons in the tests that follow.
    EXPECT_EQ(doc["properties"][0], (nlohmann::json{{"code", 6}, {"name", "title"},
                                                    {"text", "Office move"}}));
    // Collecting the names in document order lets one comparison check the order of the sections
    // and that there are no others.
    std::vector<std::string> sections;
    for (const auto &section : doc["sections"]) sections.push_back(section["name"]);
    EXPECT_EQ(sections, (std::vector<std::string>{"Project", "Tasks", "Resources", "Assignments"}));
    const nlohmann::json &tasks = SectionNamed(doc, "Tasks");
    EXPECT_EQ(tasks["records"].size(), 8u);
    // A text cell carries only "text". A "value" key appears where the field's kind has a number
    // or a date behind it.
    EXPECT_EQ(CellOf(tasks, 2, "Task Name"), (nlohmann::json{{"text", "Choose the floor"}}));
    // A date with its time of day: "YYYY-MM-DDTHH:MM", shown "YYYY-MM-DD HH:MM".
    const nlohmann::json start = CellOf(tasks, 0, "Start");
    // Must hold before the next line, because converting a JSON null or number to a string throws.
    ASSERT_TRUE(start["value"].is_string()) << start;
    const std::string startValue = start["value"];
    EXPECT_EQ(startValue.substr(0, 11), "2004-01-05T") << start;
    EXPECT_EQ(startValue.size(), 16u) << start;
    // The text is the value with its "T" replaced by a blank: "2004-01-05T08:00" gives
    // "2004-01-05" from the first ten characters and "08:00" from position 11 on.
    EXPECT_EQ(start["text"], startValue.substr(0, 10) + " " + startValue.substr(11)) << start;
    const nlohmann::json &project = SectionNamed(doc, "Project");
    // The same field name has a different kind in each section: the project's cost is a ready-made
    // text with no unit, while a task's cost is a number in currency units.
    EXPECT_EQ(FieldNamed(project, "Cost"), (nlohmann::json{{"name", "Cost"}, {"kind", "text"}}));
    EXPECT_EQ(CellOf(project, 0, "Cost"), (nlohmann::json{{"text", "\u00A312,400.00"}}));
    // Not a terminal: JSON is the default.
    EXPECT_EQ(Mppdump(Sample("sample2000.mpp")).out, run.out);
}

// Every value cell gives its number in the unit of its field's kind and the
// text a person reads; both samples hold one project and read alike.
TEST(Mppdump, JsonValuesInTheUnitsOfTheirKind) {
    using nlohmann::json;
    // One table of expectations serves both samples, so any difference between the two file
    // versions shows up as a failure under the sample's name.
    for (const char *sample : {"sample98.mpp", "sample2000.mpp"}) {
        SCOPED_TRACE(sample);
        // The section is asked for in lower case and found as "Tasks", so this also relies on
        // section names matching in any case.
        const ToolRun run = Mppdump("--format json --section tasks " + Sample(sample));
        ASSERT_EQ(run.status, 0) << run.err;
        // Held by value: the parsed document is a temporary that ends with this statement, and a
        // reference into it would dangle.
        const json tasks = SectionNamed(json::parse(run.out), "Tasks");
        // The unit describes "value", not "text": a duration is counted in hours even where its
        // text says days. An integer has no unit, and the key is then absent, not empty.
        const struct {
            const char *field;
            json description;
        } fields[] = {
            {"Duration", {{"name", "Duration"}, {"kind", "duration"}, {"unit", "hours"}}},
            {"Work", {{"name", "Work"}, {"kind", "work"}, {"unit", "hours"}}},
            {"Cost", {{"name", "Cost"}, {"kind", "cost"}, {"unit", "currency units"}}},
            {"% Complete", {{"name", "% Complete"}, {"kind", "percent"}, {"unit", "percent"}}},
            {"Start", {{"name", "Start"}, {"kind", "date"}, {"unit", "minute"}}},
            {"Deadline", {{"name", "Deadline"}, {"kind", "date"}, {"unit", "minute"}}},
            {"ID", {{"name", "ID"}, {"kind", "integer"}}},
        };
        for (const auto &f : fields) EXPECT_EQ(FieldNamed(tasks, f.field), f.description);
        // A date that was never set gives a null value and an empty text, while a zero stays a
        // real value with its own text, such as "0%" or "0 edays". Consumers can tell the two
        // apart only if this is kept.
        const struct {
            std::size_t record;
            const char *field;
            json cell;
        } cells[] = {
            {0, "Work", {{"value", 160}, {"text", "160 hrs"}}},
            {0, "Cost", {{"value", 8000}, {"text", "8000.00"}}},
            {0, "% Complete", {{"value", 0}, {"text", "0%"}}},
            {0, "ID", {{"value", 1}, {"text", "1"}}},
            {0, "Baseline Start", {{"value", nullptr}, {"text", ""}}},  // never set
            {0, "Leveling Delay", {{"value", 0}, {"text", "0 edays"}}},
            {2, "Cost1", {{"value", 12.5}, {"text", "12.50"}}},
            {2, "Number1", {{"value", 42.5}, {"text", "42.5"}}},
            {2, "Text1", {{"text", "Ask facilities first"}}},
        };
        for (const auto &c : cells) EXPECT_EQ(CellOf(tasks, c.record, c.field), c.cell) << c.field;
    }
}

// Both samples keep each duration's format and the times of day real files
// hold (starts at 08:00, finishes at 17:00): the value in hours, the text in
// the unit the program shows, that unit named; every format shows the times.
TEST(Mppdump, SamplesShowTheProgramsUnitsAndTimesOfDay) {
    using nlohmann::json;
    for (const char *sample : {"sample98.mpp", "sample2000.mpp"}) {
        SCOPED_TRACE(sample);
        // No --section here, because both the task and the project cells are checked from the same
        // run.
        const ToolRun run = Mppdump("--format json " + Sample(sample));
        ASSERT_EQ(run.status, 0) << run.err;
        const json doc = json::parse(run.out);
        const json &tasks = SectionNamed(doc, "Tasks");
        // 160 hours are shown as 20 days, at eight hours to the day. The value stays in hours
        // whatever unit the text uses, and "shownIn" names that unit.
        EXPECT_EQ(CellOf(tasks, 0, "Duration"), (json{{"value", 160}, {"text", "20 days"}, {"shownIn", "days"}}));
        for (const char *field : {"Start", "Early Start", "Late Start"})
            EXPECT_EQ(CellOf(tasks, 0, field), (json{{"value", "2004-01-05T08:00"}, {"text", "2004-01-05 08:00"}}))
                << field;
        for (const char *field : {"Finish", "Early Finish", "Late Finish"})
            EXPECT_EQ(CellOf(tasks, 0, field), (json{{"value", "2004-01-24T17:00"}, {"text", "2004-01-24 17:00"}}))
                << field;
        EXPECT_EQ(CellOf(tasks, 2, "Date1"), (json{{"value", "2004-01-07T08:00"}, {"text", "2004-01-07 08:00"}}));
        // The project's dates are texts; their times come from "Props".
        const json &project = SectionNamed(doc, "Project");
        // The project's texts put the day before the month, so 05/01/04 is the same 5 January that
        // the first task gives as 2004-01-05. There is no "value", as these are not parsed into
        // dates.
        EXPECT_EQ(CellOf(project, 0, "Start"), (json{{"text", "Mon 05/01/04 08:00"}}));
        EXPECT_EQ(CellOf(project, 0, "Finish"), (json{{"text", "Fri 27/02/04 17:00"}}));
        // CSV, the text view and the page show the same texts.
        const ToolRun csv = Mppdump("--format csv --section tasks " + Sample(sample));
        // The first CRLF ends the header row, so two bytes past it the first record begins.
        const std::string firstRow = csv.out.substr(csv.out.find("\r\n") + 2, 60);
        // The 54 characters are the first four columns with their commas: 12 for the name, 8 for
        // the duration and 17 for each date. The last comma proves that the finish ends at its
        // minutes.
        EXPECT_EQ(firstRow.substr(0, 54), "Office move,20 days,2004-01-05 08:00,2004-01-24 17:00,");
        for (const char *format : {"text", "html"}) {
            // The whole document is shown, since the expected texts come from both the project
            // record and the tasks.
            const ToolRun shown = Mppdump(std::string("--format ") + format + " " + Sample(sample));
            ASSERT_EQ(shown.status, 0) << format;
            for (const char *text : {"2004-01-05 08:00", "2004-01-24 17:00", "Mon 05/01/04 08:00",
                                     "Fri 27/02/04 17:00", "20 days"})
                EXPECT_NE(shown.out.find(text), std::string::npos) << format << ": " << text;
        }
    }
}

// The filter indents a task's name by its outline level and puts a Project 98
// task's outline number before it; people get the name alone, the same from
// both versions, and the level and number in their own fields.
TEST(Mppdump, TaskNamesWithoutIndentOrOutlineNumber) {
    // In record order, one per task, so the comparison below also catches a missing or additional
    // record.
    const std::vector<std::string> names = {"Office move", "Plan", "Choose the floor",
                                            "Sign the lease", "Move", "Pack", "Carry", "Unpack"};
    for (const char *sample : {"sample98.mpp", "sample2000.mpp"}) {
        SCOPED_TRACE(sample);
        const ToolRun run = Mppdump("--format json --section tasks " + Sample(sample));
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json tasks = SectionNamed(nlohmann::json::parse(run.out), "Tasks");
        std::vector<std::string> got;
        for (std::size_t i = 0; i < tasks["records"].size(); ++i) got.push_back(CellOf(tasks, i, "Task Name")["text"]);
        EXPECT_EQ(got, names);
        // Record 2 is "Choose the floor". Its level and its number must agree: "1.1.1" has three
        // parts, hence level 3.
        EXPECT_EQ(CellOf(tasks, 2, "Outline Level")["value"], 3);
        EXPECT_EQ(CellOf(tasks, 2, "Outline Number")["text"], "1.1.1");
    }
    const ToolRun csv = Mppdump("--format csv --section tasks " + Sample("sample98.mpp"));
    // Taking exactly 12 characters from the start of the row checks that nothing precedes the name
    // and that the comma follows it at once.
    EXPECT_EQ(csv.out.substr(csv.out.find("\r\n") + 2, 12), "Office move,");
}

TEST(Mppdump, CsvIsOneSectionWithAHeaderRow) {
    const ToolRun run = Mppdump("--format csv --section project " + Sample("sample2000.mpp"));
    ASSERT_EQ(run.status, 0) << run.err;
    // The complete output is compared byte for byte, so rows end in CRLF and nothing may follow
    // the last one. Only the cost is quoted, because it contains the separator itself.
    EXPECT_EQ(run.out,
              "Start,Finish,Duration,Work,Cost,% Complete,% Work Complete\r\n"
              "Mon 05/01/04 08:00,Fri 27/02/04 17:00,40d,960h,\"\u00A312,400.00\",35%,30%\r\n");
    // A CSV file holds one table, so leaving the section out is a usage error with status 2, and
    // the message must name the option to add.
    const ToolRun without = Mppdump("--format csv " + Sample("sample2000.mpp"));
    EXPECT_EQ(without.status, 2);
    EXPECT_NE(without.err.find("--section"), std::string::npos);
}

TEST(Mppdump, SectionChoiceAndOutputFile) {
    const std::string out = mpptest::TemporaryDirectory() + "/out.json";
    const ToolRun run = Mppdump("--format json --section Tasks -o " + Quote(out) + " " +
                                Sample("sample98.mpp"));
    ASSERT_EQ(run.status, 0) << run.err;
    // With -o the document goes to the file alone; any copy on standard output would spoil use in
    // a pipeline.
    EXPECT_TRUE(run.out.empty());
    std::ifstream in(out);
    const nlohmann::json doc = nlohmann::json::parse(in);
    ASSERT_EQ(doc["sections"].size(), 1u);
    // JSON holds all 199 fields without --all-fields, which the text view needs to show as many.
    EXPECT_EQ(SectionNamed(doc, "Tasks")["fields"].size(), 199u);
    // An unknown section is not an error: the run still succeeds and says so only on the message
    // stream.
    const ToolRun missing = Mppdump("--format json --section Nope " + Sample("sample98.mpp"));
    EXPECT_EQ(missing.status, 0);
    EXPECT_NE(missing.err.find("no section \"Nope\""), std::string::npos);
    // The folder does not exist, so the output cannot be created. That has its own status, 9,
    // distinct from the 2 of a wrong command line.
    const ToolRun unwritable =
        Mppdump("-o /nonexistent-dir/x.json " + Sample("sample98.mpp"));
    EXPECT_EQ(unwritable.status, 9);
}

// --fields chooses the columns, by name in any case and in its order, in
// every format; a task's resource names are one of them.
TEST(Mppdump, FieldsChooseTheColumnsInEveryFormat) {
    // The list mixes lower and upper case, a blank after a comma and a name that no section has.
    // The single quotes keep it one argument despite its blanks.
    const ToolRun run = Mppdump("--format json --fields 'task name, ID,percent' " + Sample("sample2000.mpp"));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    // Each section keeps the chosen fields it has; the Project section has none.
    ASSERT_EQ(doc["sections"].size(), 3u);
    // Gives a section's field names in document order, so the comparisons below check the order of
    // the columns too.
    const auto names = [&](const char *section) {
        std::vector<std::string> out;
        for (const auto &field : SectionNamed(doc, section)["fields"]) out.push_back(field["name"]);
        return out;
    };
    EXPECT_EQ(doc["sections"].front()["name"], "Tasks");
    EXPECT_EQ(names("Tasks"), (std::vector<std::string>{"Task Name", "ID"}));
    EXPECT_EQ(names("Resources"), (std::vector<std::string>{"ID"}));
    EXPECT_EQ(names("Assignments"), (std::vector<std::string>{"Task Name", "ID"}));
    // Cells follow the order of the chosen fields, name first and ID second, so fields and records
    // must be reordered together.
    EXPECT_EQ(SectionNamed(doc, "Tasks")["records"][7],
              (nlohmann::json{{{"text", "Unpack"}}, {{"value", 8}, {"text", "8"}}}));
    // A name that matches nothing is reported but does not fail the run, whose status was already
    // required to be 0.
    EXPECT_NE(run.err.find("no field \"percent\""), std::string::npos) << run.err;
    // A plain return, not a skip: the checks on the sample have run by now and should count as
    // passed without the corpus.
    const std::string corpus = mpptest::CorpusDirectory();
    if (corpus.empty()) return;
    const ToolRun assigned = Mppdump("--format csv --section tasks --fields 'Task Name,Resource Names' " +
                                     Quote(corpus + "/mpp9resource.mpp"));
    EXPECT_EQ(assigned.status, 0) << assigned.err;
    // Several resource names share one cell, joined by a comma and a blank, so the cell is quoted;
    // the single name below needs no quotes.
    EXPECT_NE(assigned.out.find("Task A,\"Wade Golden, Jon Iles, Brian Leach\"\r\n"), std::string::npos)
        << assigned.out;
    EXPECT_NE(assigned.out.find("Completed Task,Wade Golden\r\n"), std::string::npos) << assigned.out;
}

TEST(Mppdump, OptionsThatDoNotApplyAreRefused) {
    // The object listing belongs to the text view. Combined with JSON it is refused with a message
    // naming the option, not silently ignored.
    const ToolRun objects = Mppdump("--format json --objects " + Sample("sample98.mpp"));
    EXPECT_EQ(objects.status, 2);
    EXPECT_NE(objects.err.find("--objects"), std::string::npos);
    const ToolRun unknown = Mppdump("--bogus " + Sample("sample98.mpp"));
    EXPECT_EQ(unknown.status, 2);
    // Searching backwards from position 0 finds the text only at the very start, so the message
    // must begin with the tool's name.
    EXPECT_EQ(unknown.err.rfind("mppdump: ", 0), 0u) << unknown.err;
}

TEST(Mppdump, HelpVersionAndUsage) {
    const ToolRun help = Mppdump("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("FILE"), std::string::npos);
    EXPECT_NE(help.out.find("Exit status"), std::string::npos);
    const ToolRun version = Mppdump("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find("mppdump "), std::string::npos);
    // With no file there is nothing to convert, which counts as a usage error like an unknown
    // option.
    const ToolRun none = Mppdump("");
    EXPECT_EQ(none.status, 2);
    const ToolRun unknown = Mppdump("--frobnicate x.mpp");
    EXPECT_EQ(unknown.status, 2);
}

}  // namespace
