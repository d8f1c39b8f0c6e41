// Project 98 assignments end to end: which records are assignments, how each
// field is read and shown, the join with the task and the resource (what
// both versions share is in assignment_versions_test.cpp).
#include <gtest/gtest.h>

#include "assignment98_builder.h"
#include "assignment98_items.h"
#include "collected_document.h"
#include "mppfilter/mppfilter.h"
#include "project98_builder.h"
#include "project_tree.h"
#include "resource98_builder.h"
#include "task_rows.h"
#include "test_support.h"

namespace {

using mppfixtures::Assignment98;
using mppfixtures::ChainedData;

// Builds small Project 98 files, reads them through the filter and compares the Assignments cells
// with the values put in. Read adds two fixed tasks and two fixed resources to the caller's
// assignments and runs the filter; Col and Cell pick text out of the result. Custom fields need
// one more step: a test fills a ChainedData while making its text, contour and hyperlink items,
// then moves it into Read along with the assignments.
constexpr const char *kAssignments = "Assignments";

Assignment98 A(uint32_t uid, uint32_t task, uint32_t resource) {
    Assignment98 a;
    a.uniqueId = uid;
    a.taskUniqueId = task;
    a.resourceUniqueId = resource;
    a.startDay = 7310;
    a.finishDay = 7312;
    return a;
}

// Tasks with unique IDs 10 and 20 (IDs 1 and 2), resources 1 and 2.
mpptest::CollectedDocument Read(std::vector<Assignment98> assignments, ChainedData variable = {},
                                mpptest::ReadMode mode = {}) {
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project98);
    std::vector<mppfixtures::Task98> tasks(2);
    for (uint32_t i = 0; i < 2; ++i) {
        tasks[i].taskId = i + 1;
        tasks[i].uniqueId = 10 * (i + 1);
        tasks[i].name = i == 0 ? u"Design" : u"Build";
        // Design gets 4 and Build 5, which the cells show as Medium and High.
        tasks[i].priority = static_cast<uint16_t>(4 + i);
    }
    mppfixtures::SetTasks98(tree, mppfixtures::BuildTasks98(tasks, {}));
    std::vector<mppfixtures::Resource98> resources(2);
    for (uint32_t i = 0; i < 2; ++i) {
        resources[i].uniqueId = resources[i].resourceId = i + 1;
        resources[i].name = i == 0 ? u"Ann" : u"Bob";
        resources[i].initials = i == 0 ? u"A" : u"B";
    }
    mppfixtures::SetResources98(tree, mppfixtures::BuildResources98(resources, {}));
    // The ChainedData must be the one the assignments' items were built with. It is empty by
    // default, which is enough for tests without custom items.
    mppfixtures::SetAssignments98(
        tree, mppfixtures::BuildAssignments98(assignments, std::move(variable)));
    return mpptest::ReadTree(std::move(tree), MPP_FILE_TYPE_PROJECT98, mode);
}

std::vector<std::string> Col(const mpptest::CollectedDocument &d, std::string_view field) {
    return mpptest::Column(d, kAssignments, field);
}
std::string Cell(const mpptest::CollectedDocument &d, std::size_t row, std::string_view field) {
    return mpptest::Field(d, kAssignments, row, field);
}

TEST(Assignments98, UsedRecordsInFileOrderJoinedWithTaskAndResource) {
    Assignment98 unused = A(7, 10, 2);
    // The unused record names a task and a resource that exist, so only the cleared mark can keep
    // it out. The others come in file order, 3 before 1, not sorted by unique ID.
    unused.inUse = false;
    const auto d = Read({A(3, 20, 2), unused, A(1, 10, 1)});
    EXPECT_EQ(Col(d, "ID"), (std::vector<std::string>{"2", "1"})) << "task IDs";
    EXPECT_EQ(Col(d, "Task Name"), (std::vector<std::string>{"Build", "Design"}));
    EXPECT_EQ(Col(d, "Resource Name"), (std::vector<std::string>{"Bob", "Ann"}));
    EXPECT_EQ(Col(d, "Resource ID"), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(Col(d, "Resource Initials"), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(Col(d, "Priority"), (std::vector<std::string>{"High", "Medium"}))
        << "the task's priority by name";
    for (const auto &record : mpptest::SectionRecords(d, kAssignments)) EXPECT_EQ(record.size(), 166u);
    EXPECT_TRUE(d.problems.empty()) << testing::PrintToString(d.problems);
}

TEST(Assignments98, FixedRecordValues) {
    Assignment98 a = A(1, 10, 1);
    a.unitsStored = 250;  // 2.5, shown as 2
    a.work = 4800;
    a.actualWork = 2400;
    a.baselineWork = 3000;
    a.remainingWork = 2400;
    // The sum is 8589934593; a reader that kept only 32 bits would show 1.
    a.overtimeWork = (uint64_t{1} << 33) + 1;  // past 32 bits
    a.cost = 500;
    a.baselineCost = 700;
    a.overtimeCost = 11;
    a.rateTable = 3;
    a.flagWordA = mppfixtures::kAssignment98Confirmed | mppfixtures::AssignmentFlagBit98(1) |
                  mppfixtures::AssignmentFlagBit98(10);
    // Bits 0 and 9, which are Flag11 and Flag20; Flag12 at bit 1 stays clear.
    a.flagWordB = 0x201;
    a.overallocationFlags = mppfixtures::kAssignment98Overallocated;
    a.baselineStartDay = 7300;
    a.delay = 14400;  // a day of 24 hours, in tenths of a minute
    a.delayUnit = 7;
    const auto d = Read({a});
    // Work variance is 4800 - 3000 = 1800, and 14400 tenths of a minute make a delay of 1 day.
    // Actual Start repeats the start because some work is done. Baseline Finish, Date1 and the
    // contour were not set and show their defaults.
    const std::pair<const char *, std::string> expected[] = {
        {"Start", "7310"},      {"Finish", "7312"},      {"Cost", "500"},       {"Work", "4800 hrs"},
        {"% Work Complete", "5000"},     {"Baseline Start", "7300"},     {"Actual Start", "7310"},     {"Baseline Finish", "NA"},
        {"Baseline Work", "3000 hrs"}, {"Actual Work", "2400 hrs"}, {"Remaining Work", "2400 hrs"}, {"Overtime Work", "8589934593 hrs"},
        {"Work Variance", "1800 hrs"}, {"Baseline Cost", "700"},      {"Overtime Cost", "11"},       {"Actual Overtime Cost", "0"},
        {"Cost Rate Table", "D"},        {"Assignment", "Yes"},      {"Delay", "1 days"},   {"Units", "2"},
        {"Confirmed", "Yes"},      {"Overallocated", "Yes"},      {"Peak", "2"},        {"Flag1", "Yes"},
        {"Flag2", "No"},       {"Flag10", "Yes"},      {"Flag11", "Yes"},      {"Flag12", "No"},
        {"Flag20", "Yes"},     {"Date1", "NA"},       {"Work Contour", "Flat"},
    };
    for (const auto &[field, text] : expected) EXPECT_EQ(Cell(d, 0, field), text) << field;
}

TEST(Assignments98, ARateTablePastTheTablesGivesAnEmptyCell) {
    Assignment98 a = A(1, 10, 1);
    // Tables count from 0, so 3 is D as in FixedRecordValues, and 5 is past the last one, E.
    a.rateTable = 5;
    EXPECT_EQ(Cell(Read({a}), 0, "Cost Rate Table"), "");
}

TEST(Assignments98, LongRecordsTakeTheirReferenceFrom234) {
    namespace f = mppfixtures;
    ChainedData v;
    Assignment98 longOne = A(1, 10, 1);
    // Only the first record is long, so the layout has to be chosen for each record and not once
    // for the file. Both carry Text1 with different words, so a reference read from the wrong
    // place can't pass unnoticed.
    longOne.longRecord = true;
    longOne.custom = {f::TextItem98(v, f::AssignmentTextId98(1), u"long")};
    Assignment98 next = A(2, 20, 2);
    next.custom = {f::TextItem98(v, f::AssignmentTextId98(1), u"short")};
    // The move comes last, since both assignments' items are added to the same v.
    const auto d = Read({longOne, next}, std::move(v));
    EXPECT_EQ(Col(d, "Text1"), (std::vector<std::string>{"long", "short"}));
}

TEST(Assignments98, CustomFieldItems) {
    namespace f = mppfixtures;
    ChainedData v;
    Assignment98 a = A(1, 10, 1);
    // A braced list is evaluated left to right, so the items enter v in the order written. A
    // duration and its unit are two separate items: 2400 tenths of a minute, shown as 4 hrs.
    // Contour 3 is Double Peak.
    a.custom = {
        f::TextItem98(v, f::AssignmentTextId98(30), u"thirty"),
        f::DayItem98(f::AssignmentStartId98(1), 10000),
        f::DayItem98(f::AssignmentFinishId98(1), 10001),
        f::DayItem98(f::AssignmentDateId98(10), 10002),
        f::NumberItem98(f::AssignmentNumberId98(1), 2.5),
        f::NumberItem98(f::AssignmentCostId98(10), 99),
        f::DurationItem98(f::AssignmentDurationId98(1), 2400),
        f::DurationUnitItem98(f::AssignmentDurationUnitId98(1), 5),
        f::ContourItem98(v, 3),
        f::AssignmentHyperlinkItem98(v, u"", u"http://x", u"part"),
    };
    const auto d = Read({a}, std::move(v));
    const std::pair<const char *, std::string> expected[] = {
        {"Text30", "thirty"}, {"Start1", "10000"}, {"Finish1", "10001"}, {"Date10", "10002"}, {"Number1", "2.5"},
        {"Cost10", "99"},      {"Duration1", "4 hrs"},  {"Work Contour", "Double Peak"}, {"Hyperlink Href", "http://x#part"},
        {"Hyperlink Address", "http://x"}, {"Hyperlink SubAddress", "part"},  {"Hyperlink", ""},
    };
    for (const auto &[field, text] : expected) EXPECT_EQ(Cell(d, 0, field), text) << field;
}

TEST(Assignments98, AContourTextTooShortGivesNoContour) {
    namespace f = mppfixtures;
    ChainedData v;
    Assignment98 a = A(1, 10, 1);
    // The contour's key is there but its data is too short to hold a contour. The cell then reads
    // Flat, the same as with no contour item at all.
    a.custom = {f::TextItem98(v, f::kAssignmentContourId98, u"short")};
    EXPECT_EQ(Cell(Read({a}, std::move(v)), 0, "Work Contour"), "Flat");
}

TEST(Assignments98, BothBreakAnswersPassOverUnusedRecords) {
    Assignment98 unused = A(9, 10, 1);
    unused.inUse = false;
    // One unused record lies between the used ones and one at the end. The first must not end the
    // section early, and the last must neither give a row nor keep the section from ending.
    const std::vector<Assignment98> all = {A(1, 10, 1), unused, A(2, 20, 2), unused};
    mpptest::ReadMode stepwise;
    stepwise.breakAnswer = 1;
    stepwise.restoreSaveBlock = true;
    const auto a = Read(all);
    const auto b = Read(all, {}, stepwise);
    // The first read is checked against fixed names, so the comparison below can't pass with two
    // equally wrong results.
    EXPECT_EQ(Col(a, "Resource Name"), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(Col(a, "Resource Name"), Col(b, "Resource Name"));
    ASSERT_NE(b.Find(kAssignments), nullptr);
    EXPECT_TRUE(b.Find(kAssignments)->ended);
    EXPECT_TRUE(b.ended);
}

}  // namespace
