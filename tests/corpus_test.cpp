// The real schedule files: each opens with the result its kind calls for.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "cells/field_types.h"
#include "collected_document.h"
#include "field_names.h"
#include "reading/read_file.h"
#include "test_support.h"

namespace {

using mpphost::ReadOutcome;

// The outcome and laterVersion are independent: a file can open normally and still carry a note of
// a later version, as mpp12filter.mpp does, while the header files end with the LaterVersion
// outcome and no such note.
struct Expected {
    ReadOutcome outcome;
    uint16_t fileType;
    bool laterVersion;
};

// Files whose result is not simply that of their version storage.
const std::map<std::string, Expected> kSpecial = {
    {"legacy__readpassword9.mpp", {ReadOutcome::Protected, MPP_FILE_TYPE_PROJECT2000, false}},
    {"mpp12header.mpp", {ReadOutcome::LaterVersion, 0, false}},
    {"mpp14header.mpp", {ReadOutcome::LaterVersion, 0, false}},
    {"mpp12filter.mpp", {ReadOutcome::Ok, MPP_FILE_TYPE_PROJECT2000, true}},
};

// Project 98 files carry "mpp8" or "98"/"8" in their names; the rest are 2000.
uint16_t TypeFromName(const std::string &name) {
    // The digits may stand anywhere in the name, so a file added to the corpus must follow this
    // naming or be listed in kSpecial. DurationTest8.mpp has neither pattern and is therefore
    // matched whole.
    const bool is98 = name.find("mpp8") != std::string::npos ||
                      name.find("98") != std::string::npos ||
                      name == "DurationTest8.mpp" || name == "legacy__mpp8flags1.mpp";
    return is98 ? MPP_FILE_TYPE_PROJECT98 : MPP_FILE_TYPE_PROJECT2000;
}

TEST(Corpus, EveryFileOpensWithTheResultItsKindCallsFor) {
    const std::string corpus = mpptest::CorpusDirectory();
    if (corpus.empty()) GTEST_SKIP() << "no corpus folder";
    // Counted so that a folder that exists but is nearly empty fails at the end instead of passing
    // with nothing checked.
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(corpus)) {
        // The folder holds other files as well, such as the .mpd database that has its own test
        // below.
        if (entry.path().extension() != ".mpp") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++files;
        auto special = kSpecial.find(name);
        // An entry in the table wins over the rule by name; all other files must open normally,
        // with no later version noted.
        const Expected expected = special != kSpecial.end()
                                      ? special->second
                                      : Expected{ReadOutcome::Ok, TypeFromName(name), false};
        const mpphost::ReadResult result =
            mpphost::OpenAndCloseFile(entry.path().string(), mpphost::FilterLibrary::DefaultPath());
        // Compared as integers so that a failure prints readable numbers; the reader's message
        // tells the rest.
        EXPECT_EQ(static_cast<int>(result.outcome), static_cast<int>(expected.outcome))
            << result.message;
        EXPECT_EQ(result.fileType, expected.fileType);
        EXPECT_EQ(!result.laterVersion.empty(), expected.laterVersion);
        // Checked before files with another outcome are left out, so a refused or protected file
        // must release its handles as cleanly as one that opened.
        EXPECT_EQ(result.unreleasedHandles, 0u);
        EXPECT_EQ(result.badCloses, 0u);
        // The list of opened objects is only expected to be complete when the file opened
        // normally.
        if (result.outcome != ReadOutcome::Ok) continue;
        // Real files hold every storage the filter opens; streams may be
        // missing (a Project 98 file without resources has no resource
        // variable data), but each entity's fixed stream is there.
        int fixedStreams = 0;
        // Counts the fixed streams that were found. The two endings are alternative names for such
        // a stream, and the slash makes each match a whole last path part. Every file must reach
        // five, whichever name it uses.
        for (const mpphost::OpenEvent &open : result.opens) {
            if (open.storage) {
                EXPECT_TRUE(open.found) << open.path;
            }
            const bool fixed = open.path.ends_with("/FixFix   0") ||
                               open.path.ends_with("/FixedMeta");
            if (fixed && open.found) ++fixedStreams;
        }
        EXPECT_EQ(fixedStreams, 5);
    }
    EXPECT_GT(files, 20);
}

// Reads one file into a CollectedDocument. The answer is what the sink side replies at a break,
// and restore turns on putting the save block back; the callers use 0 with false for a plain read
// and 1 with true for one record per call.
mpptest::CollectedDocument ReadReal(const std::string &path, int16_t answer, bool restore) {
    mpptest::CollectedDocument document;
    mpptest::Collector collector(document);
    mpphost::ReadOptions options;
    options.filterLibrary = mpphost::FilterLibrary::DefaultPath();
    // The reader gets a pointer to a local object, so the collector must stay alive until ReadFile
    // returns.
    options.sink = &collector;
    options.breakAnswer = answer;
    options.restoreSaveBlock = restore;
    const mpphost::ReadResult result = mpphost::ReadFile(path, options);
    // Problems are kept apart from the error: a read can end normally and still report some, while
    // the error stays empty unless the outcome is not Ok.
    document.problems = result.problems;
    if (result.outcome != ReadOutcome::Ok) document.error = result.message;
    return document;
}

// Writes the document as one string, so that two readings can be compared at once. Each cell gives
// its shown text, its handed number and its handed text, so a difference in the raw data shows
// even where the shown texts agree.
std::string Flatten(const mpptest::CollectedDocument &d) {
    std::string out;
    for (const auto &p : d.properties) out += p.name + "=" + p.text + "\n";
    for (const auto &s : d.sections) {
        out += "[" + s.section.name + "]\n";
        for (const auto &f : s.section.fields) out += f.name + "|" + mpphost::NameOfQuantity(f.quantity) + ";";
        for (const auto &r : s.records) {
            out += "\n";
            for (const auto &c : r)
                out += c.text + "/" + std::to_string(c.handed.number) + mpphost::HandedText(c) + ";";
        }
        // The end marks are part of the string, so a reading that delivers the same rows but never
        // closes a section or the document compares as different.
        out += s.ended ? "\n(end)\n" : "\n(open)\n";
    }
    return out + (d.ended ? "(document end)" : "(no end)");
}

TEST(Corpus, OneRecordPerCallWithTheSaveBlockRestoredGivesTheSameDocument) {
    const std::string corpus = mpptest::CorpusDirectory();
    if (corpus.empty()) GTEST_SKIP() << "no corpus folder";
    for (const auto &entry : std::filesystem::directory_iterator(corpus)) {
        const std::string name = entry.path().filename().string();
        // The special files are left out, as they do not all open to a document that can be
        // compared.
        if (entry.path().extension() != ".mpp" || kSpecial.count(name) != 0) continue;
        SCOPED_TRACE(name);
        // Two independent readings of the same file, each with its own collector, so nothing
        // carries over from the first to the second.
        const auto all = ReadReal(entry.path().string(), 0, false);
        const auto each = ReadReal(entry.path().string(), 1, true);
        EXPECT_EQ(all.error, "");
        EXPECT_TRUE(all.ended);
        EXPECT_TRUE(all.problems.empty()) << testing::PrintToString(all.problems);
        const std::string a = Flatten(all), b = Flatten(each);
        // Compared by hand because a failed EXPECT_EQ would print both documents in full, which
        // for a real schedule is unreadable.
        if (a != b) {
            // Finds the first differing character. If one string is the start of the other, the
            // search stops at the shorter one's end.
            std::size_t at = 0;
            while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
            // Shows 160 characters with up to 80 before the difference: at 200 the excerpt starts
            // at 120, at 50 it starts at 0, since the unsigned subtraction must not go below zero.
            const std::size_t from = at > 80 ? at - 80 : 0;
            ADD_FAILURE() << "the documents differ at " << at << ":\n  one call: "
                          << a.substr(from, 160) << "\n  per record: " << b.substr(from, 160);
        }
    }
}

// What the scheduling program lists for these Project 98 files, checked by
// eye against the files' own project records and names.
TEST(Corpus, Project98TasksAsTheSchedulingProgramListsThem) {
    const std::string corpus = mpptest::CorpusDirectory();
    if (corpus.empty()) GTEST_SKIP() << "no corpus folder";
    struct Listing {
        const char *file;
        std::size_t tasks;
        std::vector<std::string> firstNames;  // field 0: indented outline number and name
        std::vector<std::string> durations;   // field 1, as a person reads it; "" not checked
    };
    // The lists cover only the leading tasks. Where both are empty, the task count and the IDs are
    // still checked. The names keep four blanks per outline level, so "2.2.1" stands eight in.
    const Listing files[] = {
        {"legacy__mpp8flags1.mpp", 14,
         {"1 Task 1", "2 Task 2", "    2.1 Task 3", "    2.2 Task 4", "        2.2.1 Task 5",
          "        2.2.2 Task 6", "            2.2.2.1 Task 7", "            2.2.2.2 Task 8"},
         {"1 day"}},
        {"DurationTest8.mpp", 8,
         {"1 Task 1", "2 Task 2", "3 Task 3", "4 Task 4", "5 Task 1el"},
         {"1 min", "1 hr", "1 day", "1 wk", "1 emin", "1 ehr", "1 eday", "1 ewk"}},
        {"mpp8recurring.mpp", 27,
         {"1 Daily Every Day", "    1.1 Daily Every Day 1", "    1.2 Daily Every Day 2",
          "2 Daily Every Other Workday"},
         // The summary rows keep no format and show the project's days.
         {"0.13 days", "1 hr", "1 hr", "4.13 days"}},
        {"legacy__sample98.mpp", 19, {"1 First Task"}, {"50 days"}},
        {"generated__task-durations__task-durations-project98-mpp8.mpp", 90, {}, {}},
        {"generated__task-links__task-links-project98-mpp8.mpp", 16, {"1 Task 1", "2 Task 2"}, {}},
    };
    for (const Listing &e : files) {
        SCOPED_TRACE(e.file);
        const auto d = ReadReal(corpus + "/" + e.file, 0, false);
        const auto *tasks = d.Find("Tasks");
        // ASSERT leaves the whole test, not just this file, because the pointer is used on every
        // line that follows.
        ASSERT_NE(tasks, nullptr);
        EXPECT_EQ(tasks->records.size(), e.tasks);
        // Positions are looked up by name once per file and then used to index the cells of each
        // record.
        const std::size_t name = mpptest::FieldIndex(tasks->section, "Task Name"),
                          duration = mpptest::FieldIndex(tasks->section, "Duration"),
                          id = mpptest::FieldIndex(tasks->section, "ID");
        // Bounded by both lengths, so a file that yields too few tasks fails the count above
        // instead of reading past the end. HandedText gives the name as the filter delivered it,
        // with the indent and outline number that the shown text leaves out.
        for (std::size_t i = 0; i < e.firstNames.size() && i < tasks->records.size(); ++i)
            EXPECT_EQ(mpphost::HandedText(tasks->records[i][name]), e.firstNames[i]);
        for (std::size_t i = 0; i < e.durations.size() && i < tasks->records.size(); ++i)
            EXPECT_EQ(tasks->records[i][duration].text, e.durations[i]) << i;
        // In these files the IDs run from 1 without gaps: the record at index 0 has ID 1. The
        // value is a double, hence the cast.
        for (std::size_t i = 0; i < tasks->records.size(); ++i)
            EXPECT_EQ(tasks->records[i][id].value, static_cast<double>(i + 1)) << "IDs in order";
    }
}

TEST(Corpus, Project2000TasksAsTheSchedulingProgramListsThem) {
    const std::string corpus = mpptest::CorpusDirectory();
    if (corpus.empty()) GTEST_SKIP() << "no corpus folder";
    // Returns the shown text of one field for every record in order, so comparing a column also
    // checks the number of rows.
    auto column = [](const mpptest::CollectedSection &tasks, std::string_view name) {
        const std::size_t field = mpptest::FieldIndex(tasks.section, name);
        std::vector<std::string> values;
        for (const auto &r : tasks.records) values.push_back(r[field].text);
        return values;
    };
    // Deleted tasks keep their IDs as blank rows.
    const auto deletion =
        ReadReal(corpus + "/task__task-deletion__task-deletion1-project2000-mpp9.mpp", 0, false);
    // Must hold before the pointer is dereferenced below.
    ASSERT_NE(deletion.Find("Tasks"), nullptr);
    // Nine rows, of which five hold tasks. The remaining IDs equal their row positions, and the
    // blanks fall in the same rows as in the name column below, so a deleted row keeps its place.
    EXPECT_EQ(column(*deletion.Find("Tasks"), "ID"),
              (std::vector<std::string>{"", "2", "", "4", "5", "6", "", "", "9"}));
    EXPECT_EQ(column(*deletion.Find("Tasks"), "Task Name"),
              (std::vector<std::string>{"", "T1", "", "T2", "T3", "T4", "", "", "T5"}));
    // The durations of DurationTest9, one of each unit the program has,
    // estimated ones marked, each in the unit it is shown in.
    const auto durations = ReadReal(corpus + "/DurationTest9.mpp", 0, false);
    ASSERT_NE(durations.Find("Tasks"), nullptr);
    // Three groups of the same five units: plain, estimated with a trailing question mark, and
    // elapsed with an "e" before the unit.
    EXPECT_EQ(column(*durations.Find("Tasks"), "Duration"),
              (std::vector<std::string>{"1 min", "1 hr", "1 day", "1 wk", "1 mon",
                                        "1 min?", "1 hr?", "1 day?", "1 wk?", "1 mon?",
                                        "1 emin", "1 ehr", "1 eday", "1 ewk", "1 emon"}));
}

TEST(Corpus, CompanionDatabasesAreNotCompoundFiles) {
    const std::string corpus = mpptest::CorpusDirectory();
    if (corpus.empty()) GTEST_SKIP() << "no corpus folder";
    // The refusal must come from the container format, not from the version or a missing stream,
    // so the exact outcome is checked and not merely that the read failed.
    const mpphost::ReadResult result =
        mpphost::OpenAndCloseFile(corpus + "/mpp9task.mpd", mpphost::FilterLibrary::DefaultPath());
    EXPECT_EQ(static_cast<int>(result.outcome), static_cast<int>(ReadOutcome::NotCompound));
}

}  // namespace
