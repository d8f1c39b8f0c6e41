// Project 2000 assignments end to end: the walk in unique-ID order, the
// fixed record, the assignment's own custom fields, the hyperlink and the
// join, also with the project's summary task (what
// both versions share is in assignment_versions_test.cpp).
#include <gtest/gtest.h>

#include "assignment2000_builder.h"
#include "collected_document.h"
#include "field_names.h"
#include "loader/filter_session.h"
#include "output/recorder.h"
#include "mppfilter/mppfilter.h"
#include "project2000_builder.h"
#include "project_tree.h"
#include "resource2000_builder.h"
#include "task_rows.h"
#include "test_support.h"

namespace {

using mppfixtures::Assignment2000;

// Builds small Project 2000 files, reads them through the filter and compares the cells of the
// Assignments section with the values put in. Tree makes the file: its tasks and resources are the
// same for each test, its assignments come from the caller. Read runs the filter over that tree,
// and Col and Cell pick text out of the collected result. One test drives a FilterSession by hand
// instead, because it has to change the save block between calls.
constexpr const char *kAssignments = "Assignments";

// Days count from 1983-12-31 as day 0, so 8271 is 2006-08-23 and 8277 is 2006-08-29. Members not
// set here keep the fixture's defaults.
Assignment2000 A(uint32_t uid, uint32_t task, uint32_t resource) {
    Assignment2000 a;
    a.uniqueId = uid;
    a.taskUniqueId = task;
    a.resourceUniqueId = resource;
    a.startDay = 8271;
    a.finishDay = 8277;
    return a;
}

// The project's summary task "Plan" (ID and unique ID 0), tasks with unique
// IDs 10 and 20 (IDs 1 and 2; the first with Text1, Cost1, Start1 and a
// flag), resources 1, 2 and 65539.
mpphost::TreeEntry Tree(const std::vector<Assignment2000> &assignments) {
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project2000);
    std::vector<mppfixtures::Task2000> tasks(3);
    for (uint32_t i = 0; i < 3; ++i) {
        tasks[i].taskId = i;
        // Gives 0, 10 and 20 against task IDs 0, 1 and 2, so a join by task ID would find no task
        // for 10 or 20.
        tasks[i].uniqueId = 10 * i;
        tasks[i].name = i == 0 ? u"Plan" : i == 1 ? u"Design" : u"Build";
        tasks[i].priority = 700;
    }
    // The same field has another key in a task than in an assignment: Text1 is 0x0E00 here and
    // 0x0F00 there, Cost1 0x8600 and 0x8000, Start1 0x1800 and 0x2D00.
    tasks[1].items = {mppfixtures::TextItem(0x0E00, u"task text"),
                      mppfixtures::EightByteItem(0x8600, 12.5),
                      mppfixtures::DateItem(0x1800, 0, 9000)};
    // The task's flag word, shifted as the index keeps it: bit 13 is Flag1
    // in the assignment's flag layout.
    tasks[1].customFlagWord = (1u << 13) << 4;
    mppfixtures::SetTasks2000(tree, mppfixtures::BuildTasks2000(tasks, {}));
    std::vector<mppfixtures::Resource2000> resources(3);
    const uint32_t uids[] = {1, 2, 65539};
    for (uint32_t i = 0; i < 3; ++i) {
        resources[i].uniqueId = uids[i];
        resources[i].resourceId = i + 1;
        resources[i].name = i == 0 ? u"Ann" : i == 1 ? u"Bob" : u"Cy";
        // Gives 100, 200 and 300. FixedRecordValues sets no overtime work on its assignment and
        // expects resource 2's 200 hrs, so the amounts must differ between resources.
        resources[i].overtimeWork = 100 * (i + 1);
    }
    mppfixtures::SetResources2000(tree, mppfixtures::BuildResources2000(resources, {}));
    mppfixtures::SetAssignments2000(tree, mppfixtures::BuildAssignments2000(assignments));
    return tree;
}

mpptest::CollectedDocument Read(const std::vector<Assignment2000> &assignments,
                                mpptest::ReadMode mode = {}) {
    return mpptest::ReadTree(Tree(assignments), MPP_FILE_TYPE_PROJECT2000, mode);
}

std::vector<std::string> Col(const mpptest::CollectedDocument &d, std::string_view field) {
    return mpptest::Column(d, kAssignments, field);
}
std::string Cell(const mpptest::CollectedDocument &d, std::size_t row, std::string_view field) {
    return mpptest::Field(d, kAssignments, row, field);
}

TEST(Assignments2000, InUniqueIdOrderJoinedWithTaskAndResource) {
    // Listed as 8, 3, 7 but read as 3, 7, 8, which gives tasks 10, 10, 20 and resources 1, 2, 2.
    const auto d = Read({A(8, 20, 2), A(3, 10, 1), A(7, 10, 2)});
    EXPECT_EQ(Col(d, "Task Name"), (std::vector<std::string>{"Design", "Design", "Build"}));
    EXPECT_EQ(Col(d, "Resource Name"), (std::vector<std::string>{"Ann", "Bob", "Bob"}));
    EXPECT_EQ(Col(d, "Priority"), (std::vector<std::string>{"700", "700", "700"})) << "the task's priority";
    for (const auto &record : mpptest::SectionRecords(d, kAssignments)) EXPECT_EQ(record.size(), 166u);
    EXPECT_TRUE(d.problems.empty()) << testing::PrintToString(d.problems);
}

TEST(Assignments2000, ResourceUniqueIdsAreWholeWords) {
    // The placeholder's 0xFFFF0001 has resource 1's low 16 bits, and 3 is
    // the low 16 bits of 65539: neither names a resource the file holds.
    const auto d = Read({A(1, 10, 65539), A(2, 10, mppfixtures::kNoResourceAssignment2000),
                         A(3, 10, 3), A(4, 10, 1)});
    // Four assignments, two rows. Comparing only the low 16 bits would give four: Cy, Ann, Cy,
    // Ann.
    EXPECT_EQ(Col(d, "Resource Name"), (std::vector<std::string>{"Cy", "Ann"}));
}

TEST(Assignments2000, FarApartUniqueIdsCostOneStepEach) {
    // The second ID is past the signed 32-bit range. Trying each number in between would take
    // about four billion steps; going from key to key takes two.
    const auto d = Read({A(1, 10, 1), A(4000000000u, 20, 2)});
    EXPECT_EQ(Col(d, "Resource Name"), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST(Assignments2000, FixedRecordValues) {
    Assignment2000 a = A(1, 10, 2);
    a.unitsStored = 5000;
    a.work = 6.0;
    a.actualWork = 1.5;
    a.baselineWork = 10.0;
    a.remainingWork = 4.5;
    a.cost = 100;
    a.baselineCost = 40;
    a.actualCost = 60;
    a.rateTable = 4;
    a.baselineStartDay = 8000;
    const auto d = Read({a});
    // Some cells are worked out from the record: 1.5 of 6 hours is 25 percent, work variance is 6
    // - 10 = -4, cost variance is 100 - 40 = 60. Rate tables count from 0 as A, so 4 is E.
    const std::pair<const char *, std::string> expected[] = {
        {"Start", "8271"},     {"Finish", "8277"},   {"Cost", "100"},     {"Work", "6 hrs"},   {"% Work Complete", "25"},
        {"Baseline Start", "NA"},      {"Baseline Work", "10 hrs"}, {"Actual Work", "1.5 hrs"}, {"Remaining Work", "4.5 hrs"}, {"Overtime Work", "200 hrs"},
        {"Work Variance", "-4 hrs"},  {"Baseline Cost", "40"},    {"Actual Cost", "60"},     {"Cost Variance", "60"},     {"Cost Rate Table", "E"},
        {"Units", "5000"},    {"Peak", "5000"},  {"Confirmed", "No"},     {"Assignment", "Yes"},    {"Delay", "0 hrs"},
    };
    for (const auto &[field, text] : expected) EXPECT_EQ(Cell(d, 0, field), text) << field;
}

// Each family's first and last entry, under the assignment's own types.
TEST(Assignments2000, CustomCellsShowTheAssignmentsOwnValues) {
    using mppfixtures::DateItem;
    using mppfixtures::EightByteItem;
    using mppfixtures::TextItem;
    using mppfixtures::WordItem;
    Assignment2000 own = A(1, 20, 1);
    // Keys go up by 0x0100 per entry: 0x0F00 to 0x2C00 are the 30 texts, 0x4100 to 0x5400 the 20
    // numbers. Of a date item the cell shows the day, not the 480. Durations are tenths of a
    // minute, so 4800 / 600 = 8 hrs.
    own.items = {TextItem(0x0F00, u"first text"),  TextItem(0x2C00, u"last text"),
                 DateItem(0x2D00, 480, 9001),      DateItem(0x3600, 480, 9002),
                 DateItem(0x3700, 480, 9003),      DateItem(0x4000, 480, 9004),
                 EightByteItem(0x4100, 3.25),      EightByteItem(0x5400, -7),
                 WordItem(0x5500, 4800),           WordItem(0x5E00, 600),
                 DateItem(0x6C00, 480, 9005),      DateItem(0x7500, 480, 9006),
                 EightByteItem(0x8000, 12.5),      EightByteItem(0x8900, 99)};
    // Flag1 to Flag9 go up from bit 23 to bit 31, and Flag10 sits below them at bit 22. The second
    // word starts again at bit 0 with Flag11.
    own.flagWordA = (1u << 23) | (1u << 31) | (1u << 22);  // Flag1, Flag9, Flag10
    own.flagWordB = (1u << 0) | (1u << 9);                 // Flag11, Flag20
    const auto d = Read({own, A(2, 10, 2)});
    const std::pair<const char *, std::string> expected[] = {
        {"Text1", "first text"}, {"Text30", "last text"}, {"Start1", "9001"},   {"Start10", "9002"},
        {"Finish1", "9003"},     {"Finish10", "9004"},    {"Number1", "3.25"},  {"Number20", "-7"},
        {"Duration1", "8 hrs"},  {"Duration10", "1 hrs"},  {"Date1", "9005"},   {"Date10", "9006"},
        {"Cost1", "12.5"},       {"Cost10", "99"},        {"Flag1", "Yes"},     {"Flag9", "Yes"},
        {"Flag10", "Yes"},       {"Flag11", "Yes"},       {"Flag20", "Yes"},    {"Flag2", "No"},
        {"Text2", ""},           {"Number2", "0"},        {"Date2", "NA"},      {"Cost2", "0"},
    };
    for (const auto &[field, text] : expected) EXPECT_EQ(Cell(d, 0, field), text) << field;
    // The second assignment's task has Text1, Cost1, Start1 and Flag1 set:
    // the assignment shows none of them.
    const std::pair<const char *, std::string> empty[] = {
        {"Text1", ""}, {"Cost1", "0"}, {"Start1", "NA"}, {"Flag1", "No"}, {"Duration1", "0 hrs"}};
    for (const auto &[field, text] : empty) EXPECT_EQ(Cell(d, 1, field), text) << field;
}

// The work by day begins with the contour's number; an assignment without
// it is flat, and a number past the program's contours shows no name.
TEST(Assignments2000, TheWorkContourIsTheFirstWordOfTheWorkByDay) {
    Assignment2000 turtle = A(1, 10, 1), plain = A(2, 20, 1), past = A(3, 20, 2);
    turtle.items = {mppfixtures::WordItem(0x0700, 7)};
    // The largest value a word can hold; used unchecked as an index, it would read far beyond the
    // names.
    past.items = {mppfixtures::WordItem(0x0700, 0xFFFF)};
    const auto d = Read({turtle, plain, past});
    EXPECT_EQ(Col(d, "Work Contour"), (std::vector<std::string>{"Turtle", "Flat", ""}));
}

TEST(Assignments2000, AssignmentsToTheProjectSummaryTaskJoinWithIt) {
    // Unique ID 0 is a real task here, so the join must not take zero to mean that there is no
    // task.
    const auto d = Read({A(1, 0, 1), A(2, 10, 2)});
    EXPECT_EQ(Col(d, "Task Name"), (std::vector<std::string>{"Plan", "Design"}));
    EXPECT_EQ(Col(d, "ID"), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(Col(d, "Resource Name"), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST(Assignments2000, TheHyperlinkComesFromTheAssignmentsFirstRunOfItems) {
    Assignment2000 a = A(5, 10, 1);
    // A text item stands before the hyperlink, so the link has to be found by its key and not by
    // its place.
    a.items = {mppfixtures::TextItem(0x0100, u"other"),
               mppfixtures::AssignmentHyperlinkItem2000(u"Site", u"http://x", u"top")};
    const auto d = Read({a});
    EXPECT_EQ(Cell(d, 0, "Hyperlink Href"), "http://x#top");
    EXPECT_EQ(Cell(d, 0, "Hyperlink"), "Site");
}

TEST(Assignments2000, AForgedLastAssignmentPastTheIndexEndsTheSection) {
    mpphost::OutputTable table;
    mpphost::Recorder recorder;
    recorder.Install(table);
    auto handles = mpptest::Handles(Tree({A(3, 10, 1)}));
    mpphost::FilterSession session(mpptest::Filter(), table, recorder.UserWord(), 0);
    ASSERT_EQ(session.Open(handles->Root(), MPP_FILE_TYPE_PROJECT2000), MPP_OK);
    // The first six passes change only the local copy of the block, so the session goes on
    // undisturbed. From the seventh on, SetData hands the changed copy back before Section and
    // Read. The fixed count of passes ends the loop even if no document break comes.
    for (int i = 0; i < 12; ++i) {
        mpphost::SaveBlockBytes block = session.GetData();
        // The last assignment ID (bytes 24..27) far past every key.
        for (int k = 24; k < 28; ++k) block[k] = 0xFF;
        if (i >= 6) session.SetData(block);
        session.Section();
        session.Read();
    }
    session.Close(handles->Root());
    int documentEnds = 0;
    for (const auto &c : recorder.Calls())
        if (c.slot == MPP_SO_SIGNAL_BREAK && c.args[0] == MPP_BREAK_DOCUMENT) ++documentEnds;
    // The loop doesn't stop at the first document break, so more than one is accepted.
    EXPECT_GE(documentEnds, 1);
}

}  // namespace

// Every date of the record is a time word and then its day word.
TEST(Assignments2000, DatesKeepTheirTimesOfDay) {
    Assignment2000 a = A(1, 10, 2);
    a.startTime = 13800;   // 23:00
    a.finishTime = 5484;   // 09:08.4
    // Start and baseline start share the day, so the variance comes from the times alone: 13800 -
    // 12600 = 1200 tenths of a minute, or 2 hours.
    a.baselineStartDay = a.startDay;
    a.baselineStartTime = 12600;  // 21:00: the start is 2 hours later
    a.baselineFinishDay = a.finishDay;
    a.baselineFinishTime = 4800;  // 08:00
    a.actualWork = 1.0;
    a.work = 2.0;
    mpptest::ReadMode mode;
    mode.askShownForms = true;
    const auto d = Read({a}, mode);
    const auto *section = d.Find(kAssignments);
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->records.size(), 1u);
    // The return type is spelled out because a deduced one would copy the cell; the reference
    // stays valid as long as d does.
    auto cell = [&](std::string_view field) -> const mpphost::Cell & {
        return section->records[0][mpptest::FieldIndex(section->section, field)];
    };
    EXPECT_EQ(cell("Start").date, "2006-08-23T23:00");
    EXPECT_EQ(cell("Finish").date, "2006-08-29T09:08");
    EXPECT_EQ(cell("Actual Start").date, "2006-08-23T23:00");
    EXPECT_EQ(cell("Start Variance").text, "2 hrs");
    // The finishes also share a day and differ by 5484 - 4800 = 684 tenths of a minute, so zero
    // would mean that the times were left out.
    EXPECT_NE(cell("Finish Variance").text, "0 hrs") << "the baseline finish's time is read";
}
