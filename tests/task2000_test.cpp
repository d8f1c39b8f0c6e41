// Project 2000 tasks end to end: the walk of the index with blank rows,
// the fixed record, variable data and sub-projects (what both versions
// share is in task_versions_test.cpp).
#include <gtest/gtest.h>

#include "collected_document.h"
#include "task_rows.h"
#include "le_bytes.h"
#include "loader/filter_session.h"
#include "output/recorder.h"
#include "test_support.h"
#include "mppfilter/mppfilter.h"
#include "project2000_builder.h"
#include "project_tree.h"

namespace {

using mppfixtures::Link2000;
using mppfixtures::Task2000;

// A unique ID of 0 stands for "same as the task ID". The name has to be there, since a task
// without one is read as a blank row. It ends in the ID's last digit, so task 14 would be "Task
// 4". Day 8271 is 2006-08-23 and day 8277 is 2006-08-29.
Task2000 T(uint32_t id, uint32_t uid = 0) {
    Task2000 t;
    t.taskId = id;
    t.uniqueId = uid != 0 ? uid : id;
    t.name = u"Task " + std::u16string(1, static_cast<char16_t>(u'0' + id % 10));
    t.startDay = 8271;
    t.finishDay = 8277;
    return t;
}

// Builds the task streams, puts them into an otherwise complete project tree and runs the filter
// over it. The tree is moved into the reading, so a test that reads twice has to build two. Tests
// that patch the streams or choose a read mode do these steps themselves.
mpptest::CollectedDocument Read(const std::vector<Task2000> &tasks, const std::vector<Link2000> &links = {},
                                const std::vector<mppfixtures::Subproject2000> &subprojects = {}) {
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project2000);
    mppfixtures::SetTasks2000(tree, mppfixtures::BuildTasks2000(tasks, links, subprojects));
    return mpptest::ReadTree(std::move(tree), MPP_FILE_TYPE_PROJECT2000);
}

using mpptest::Column;
using mpptest::Field;
using mpptest::TaskCell;

const std::vector<mpphost::Record> &Tasks(const mpptest::CollectedDocument &d) {
    return mpptest::TaskRecords(d);
}

TEST(Tasks2000, MissingIdsBecomeBlankRows) {
    const auto d = Read({T(1), T(2), T(4)});
    EXPECT_EQ(Column(d, "ID"), (std::vector<std::string>{"1", "2", "", "4"}));
    // The blank row for the missing ID 3 is a full record of 199 cells too, so columns keep their
    // places.
    for (const auto &record : Tasks(d)) EXPECT_EQ(record.size(), 199u);
    EXPECT_TRUE(d.problems.empty()) << testing::PrintToString(d.problems);
}

TEST(Tasks2000, LowestIdAboveOneStartsWithBlankRows) {
    // Rows are counted from ID 1, not from the lowest ID in the index: IDs 1 and 2 are missing
    // here and give two blank rows before task 3.
    const auto d = Read({T(3), T(4)});
    EXPECT_EQ(Column(d, "ID"), (std::vector<std::string>{"", "", "3", "4"}));
}

TEST(Tasks2000, BothBreakAnswersWalkTheSameRows) {
    mpphost::TreeEntry a = mppfixtures::ProjectTree(mppfixtures::Version::Project2000);
    mppfixtures::SetTasks2000(a, mppfixtures::BuildTasks2000({T(2), T(3), T(6)}, {}));
    mpphost::TreeEntry b = mppfixtures::ProjectTree(mppfixtures::Version::Project2000);
    mppfixtures::SetTasks2000(b, mppfixtures::BuildTasks2000({T(2), T(3), T(6)}, {}));
    // The two modes differ in how the reading is broken up, and the rows may not depend on it. IDs
    // 2, 3 and 6 give one blank row before 2 and two between 3 and 6, six rows in all.
    const auto all = mpptest::ReadTree(std::move(a), MPP_FILE_TYPE_PROJECT2000, {0, false});
    const auto each = mpptest::ReadTree(std::move(b), MPP_FILE_TYPE_PROJECT2000, {1, true});
    EXPECT_EQ(Column(all, "ID"), (std::vector<std::string>{"", "2", "3", "", "", "6"}));
    EXPECT_EQ(Column(each, "ID"), Column(all, "ID"));
}

TEST(Tasks2000, FixedRecordValues) {
    Task2000 t = T(1);
    t.outlineLevel = 2;
    // Work and cost show up unscaled below: 2400000 stays "2400000 hrs". The variances are current
    // minus baseline, so 2400000 - 2400200 gives -200, which must not wrap round as an unsigned
    // number.
    t.work = 2400000;
    t.baselineWork = 2400200;
    t.cost = 500000;
    t.baselineCost = 400000;
    t.priority = 600;
    t.percentComplete = 45;
    t.constraintType = 9;  // above 7: kept at 7
    Task2000 none = T(2);
    // This value stands for no duration and shows as 0 hours.
    none.duration = 0xFFFF0002;
    Task2000 odd = T(3);
    // Durations count tenths of a minute, so 10 is 1/60 hour. In binary 10 is 1010, which shares
    // bit 1 with the low half of the "none" value above, so that bit alone cannot tell the two
    // apart.
    odd.duration = 10;  // one minute: bit 1 is set, and it is a duration
    Task2000 estimated = T(4);
    // Bit 13 of this word marks the duration as estimated, which adds the question mark to "8
    // hrs?".
    estimated.flagsB = 0x2000;
    const auto d = Read({t, none, odd, estimated});
    EXPECT_EQ(Field(d, 0, "Duration"), "8 hrs");
    EXPECT_EQ(Field(d, 1, "Duration"), "0 hrs");
    EXPECT_EQ(Field(d, 2, "Duration"), "0.016666668 hrs");
    EXPECT_EQ(Field(d, 3, "Duration"), "8 hrs?");
    EXPECT_EQ(TaskCell(d, 0, "Start").date, "2006-08-23");
    EXPECT_EQ(TaskCell(d, 0, "Finish").date, "2006-08-29");
    EXPECT_EQ(Field(d, 0, "Work"), "2400000 hrs");
    EXPECT_EQ(Field(d, 0, "Cost"), "500000");
    EXPECT_EQ(Field(d, 0, "Priority"), "600");
    EXPECT_EQ(Field(d, 0, "% Complete"), "45");
    EXPECT_EQ(Field(d, 0, "Constraint Type"), "Finish No Later Than");
    EXPECT_EQ(Field(d, 0, "Work Variance"), "-200 hrs") << "work variance, signed";
    EXPECT_EQ(Field(d, 0, "Cost Variance"), "100000") << "cost variance";
    EXPECT_EQ(Field(d, 0, "Outline Level"), "2");
    // Four spaces stand for each outline level below the first, so level 2 is indented once.
    EXPECT_EQ(Field(d, 0, "Task Name"), "    Task 1") << "indented, without the outline number";
    // The first task is already at level 2 with no parent before it. The missing level counts as
    // 1, which gives 1.1.
    EXPECT_EQ(Field(d, 0, "WBS"), "1.1") << "no code: the outline number";
}

// The yes/no flags of the index entry, the deadline, the fixed cost and its
// accrual, where the program's own exports of real files place them.
TEST(Tasks2000, FlagsDeadlineAndFixedCost) {
    struct Case {
        const char *what;
        uint32_t flagsA;
        uint16_t flagsB;
        const char *critical, *milestone, *summary, *marked;
        uint32_t fieldMask = 0;  // index entry bytes 14..17
    };
    // The mask 0xFFFFE07F has bits 7 to 12 clear. With it the critical cell must come out empty,
    // meaning unknown, rather than "Yes" or "No". A mask of 0 or of all ones leaves the critical
    // bit in force.
    const Case cases[] = {
        {"plain task", 0, 0, "No", "No", "No", "No"},
        {"critical (A bit 6)", 0x40, 0, "Yes", "No", "No", "No"},
        {"milestone (A bit 5)", 0x20, 0, "No", "Yes", "No", "No"},
        {"summary (A bit 10)", 0x400, 0, "No", "No", "Yes", "No"},
        {"marked (A bit 15) is no summary", 0x8000, 0, "No", "No", "No", "Yes"},
        {"B bit 9 is no milestone, set or clear", 0, 0x200, "No", "No", "No", "No"},
        {"critical as Project 2000 writes the entry", 0x40, 0, "Yes", "No", "No", "No", 0xFFFFFFFF},
        // Project 2010 and 2013 set bit 6 on tasks they show as not
        // critical; the entry's other flags show as they are.
        {"critical bit of a Project 2010 entry", 0x40, 0, "", "No", "No", "No", 0xFFFFE07F},
        {"summary of a Project 2013 entry", 0x440, 0, "", "No", "Yes", "No", 0xFFFFE07F},
    };
    std::vector<Task2000> tasks;
    for (const Case &c : cases) {
        // IDs run from 1 without a gap, so row i of the result is case i. A gap would put blank
        // rows in between and shift the checks.
        Task2000 t = T(static_cast<uint32_t>(tasks.size() + 1));
        t.flagsA = c.flagsA;
        t.flagsB = c.flagsB;
        t.fieldMask = c.fieldMask;
        tasks.push_back(t);
    }
    // The deadline and cost values ride on the first tasks of the flag cases, as they have no
    // bearing on the flags. Day 8278 is the day after T()'s finish, 2006-08-30.
    tasks[0].deadlineTime = 10200;
    tasks[0].deadlineDay = 8278;
    tasks[0].fixedCost = 100000;
    // Here 1 is Start and 2 is End. The numbering is not that of Project 98, where Start is 4.
    tasks[0].fixedCostAccrual = 1;
    tasks[1].fixedCostAccrual = 2;
    // A day of 0xFFFF means no date. The third task leaves the deadline at the fixture's default,
    // and both must give an empty cell.
    tasks[1].deadlineDay = 0xFFFF;
    const auto d = Read(tasks);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(Field(d, i, "Critical"), cases[i].critical);
        EXPECT_EQ(Field(d, i, "Milestone"), cases[i].milestone);
        EXPECT_EQ(Field(d, i, "Summary"), cases[i].summary);
        EXPECT_EQ(Field(d, i, "Marked"), cases[i].marked);
    }
    EXPECT_EQ(TaskCell(d, 0, "Deadline").date, "2006-08-30") << "deadline";
    EXPECT_EQ(TaskCell(d, 1, "Deadline").date, "") << "no deadline";
    EXPECT_EQ(TaskCell(d, 2, "Deadline").date, "") << "no deadline";
    EXPECT_EQ(Field(d, 0, "Fixed Cost"), "100000") << "fixed cost";
    EXPECT_EQ(Field(d, 0, "Fixed Cost Accrual"), "Start");
    EXPECT_EQ(Field(d, 1, "Fixed Cost Accrual"), "End");
    EXPECT_EQ(Field(d, 2, "Fixed Cost Accrual"), "Prorated");
}

// Project 2010 and 2013 keep a task scheduled by hand as one held at its
// start by Start No Earlier Than, and show it As Soon As Possible.
TEST(Tasks2000, ConstraintOfHandScheduledTasksOfLaterSaves) {
    struct Case {
        const char *what;
        uint32_t fieldMask;
        uint16_t constraintTime, constraintDay;
        const char *type, *date;
    };
    constexpr uint32_t kProject2000 = 0xFFFFFFFF, kProject2010 = 0xFFFFE07F;
    // Each of the last three cases breaks one condition of the first: the day, the time or the
    // mask. Only when all three hold does the constraint turn into As Soon As Possible, and its
    // date goes with it. Times count tenths of a minute from midnight, so 4800 is 8:00 and 6000 is
    // 10:00.
    const Case cases[] = {
        {"Project 2010, held at its start", kProject2010, 4800, 8300, "As Soon As Possible", ""},
        {"Project 2010, on a later day", kProject2010, 4800, 8301, "Start No Earlier Than", "2006-09-22"},
        {"Project 2010, at another time of its start", kProject2010, 6000, 8300, "Start No Earlier Than",
         "2006-09-21"},
        {"Project 2000, held at its start", kProject2000, 4800, 8300, "Start No Earlier Than", "2006-09-21"},
    };
    std::vector<Task2000> tasks;
    for (const Case &c : cases) {
        Task2000 t = T(static_cast<uint32_t>(tasks.size() + 1));
        t.fieldMask = c.fieldMask;
        // The start time stays at the fixture's default, which has to be 4800 for the first case
        // to count as held at its start.
        t.startDay = 8300;
        // Type 4 is Start No Earlier Than, the one kind of constraint that this rule rewrites.
        t.constraintType = 4;
        t.constraintTime = c.constraintTime;
        t.constraintDay = c.constraintDay;
        tasks.push_back(t);
    }
    const auto d = Read(tasks);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(Field(d, i, "Constraint Type"), cases[i].type);
        EXPECT_EQ(TaskCell(d, i, "Constraint Date").date, cases[i].date);
    }
}

TEST(Tasks2000, VariableDataItems) {
    Task2000 t = T(1);
    // Each item is a type and its bytes. The types of one family need not be neighbours: Text2 is
    // 0x0F00, yet Text11 is 0x5A00. The item of type 0x4D00 has no bytes at all and counts by
    // being there. The last type belongs to no field and must not disturb the others.
    t.items = {mppfixtures::TextItem(0x0A00, u"WBS-1"),
               mppfixtures::TextItem(0x0F00, u"second text"),
               mppfixtures::TextItem(0x5A00, u"eleventh text"),
               mppfixtures::EightByteItem(0x2D00, 42.5),
               mppfixtures::EightByteItem(0x8600, 1250.0),
               mppfixtures::DateItem(0x5000, 4800, 8300),
               mppfixtures::DateItem(0x1800, 4800, 8301),
               mppfixtures::DateItem(0x1900, 10200, 8302),
               mppfixtures::WordItem(0x3700, 9600),
               mppfixtures::HyperlinkItem(u"", u"http://x.test", u"s"),
               {0x4D00, {}},
               {0x4E00, mppfixtures::LeBytes().U32(36).Take()},
               mppfixtures::TextItem(0x9900, u"unknown type")};
    const auto d = Read({t});
    // A WBS code of its own takes the place of the outline number that a task without one shows.
    EXPECT_EQ(Field(d, 0, "WBS"), "WBS-1");
    EXPECT_EQ(Field(d, 0, "Text2"), "second text");
    EXPECT_EQ(Field(d, 0, "Text11"), "eleventh text");
    EXPECT_EQ(Field(d, 0, "Number1"), "42.5");
    EXPECT_EQ(Field(d, 0, "Cost1"), "1250");
    EXPECT_EQ(Field(d, 0, "Date1"), "8300");
    EXPECT_EQ(Field(d, 0, "Start1"), "8301");
    EXPECT_EQ(Field(d, 0, "Finish1"), "8302");
    // 9600 tenths of a minute are 960 minutes, or 16 hours.
    EXPECT_EQ(Field(d, 0, "Duration1"), "16 hrs");
    EXPECT_EQ(Field(d, 0, "Hyperlink"), "") << "a first count of 0: no hyperlink text";
    EXPECT_EQ(Field(d, 0, "Hyperlink Address"), "http://x.test");
    // The link is put together from the address and the sub-address with a # between them.
    EXPECT_EQ(Field(d, 0, "Hyperlink Href"), "http://x.test#s");
    EXPECT_EQ(Field(d, 0, "Overallocated"), "Yes");
    EXPECT_EQ(Field(d, 0, "Objects"), "3");
}

TEST(Tasks2000, ConsecutiveItemsOfOneKeyAreApplied) {
    Task2000 five = T(1, 5);
    // 65541 is 65536 + 5, so its low 16 bits are 5, the same as the first task's unique ID. In a
    // key of 16 bits the two tasks' items look alike.
    Task2000 sameKey = T(2, 65541);
    // Without a name of its own this task stores just the Text1 item, which then follows directly
    // on those of the first task and is taken as one of them.
    sameKey.name.clear();
    sameKey.items = {mppfixtures::TextItem(0x0E00, u"shared")};
    const auto d = Read({five, sameKey});
    EXPECT_EQ(Field(d, 0, "Text1"), "shared");
}

TEST(Tasks2000, BlankRowsFlaggedInTheIndexAndSubprojects) {
    Task2000 blank = T(2);
    // Bit 2 of the flags makes the row blank even though the index holds an entry with a name for
    // it.
    blank.flagsA = 0x4;
    // Task 3 is given two sub-projects, and the first one is shown.
    const auto d = Read({T(1), blank, T(3)}, {}, {{3, u"C:\\plans\\sub.mpp"}, {3, u"second"}});
    EXPECT_EQ(Column(d, "ID"), (std::vector<std::string>{"1", "", "3"}));
    EXPECT_EQ(Field(d, 2, "Subproject File"), "C:\\plans\\sub.mpp");
    EXPECT_EQ(Field(d, 0, "Subproject File"), "");
}

TEST(Tasks2000, TextLengthsBeyondTheStreamGiveNoText) {
    Task2000 t = T(1);
    t.name.clear();
    // Type 0x0B00 is the task's name. Its length claims 0x7FFFFFF0 while three characters follow,
    // so the length has to be checked against the stream before anything is read or allocated.
    t.items = {{0x0B00, mppfixtures::LeBytes().U32(0x7FFFFFF0).Utf16(u"abc", false).Take()}};
    // The second task shows that the walk goes on after the bad item.
    const auto d = Read({t, T(2)});
    EXPECT_EQ(Column(d, "ID"), (std::vector<std::string>{"", "2"})) << "no name: a blank row";
}

// An item whose position is all ones lies past any stream: it is no text,
// not a text read from wherever the previous item left off.
TEST(Tasks2000, AnItemPositionOfAllOnesGivesNoText) {
    Task2000 second = T(2);
    second.items = {mppfixtures::TextItem(0x0E00, u"Text1 of 2")};
    mppfixtures::Tasks2000 streams = mppfixtures::BuildTasks2000({T(1), second}, {});
    // Entries of "VarMeta" from 24: task 1's name, task 2's name, its Text1.
    for (int k = 0; k < 4; ++k) streams.varMeta[32 + 4 + k] = 0xFF;
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project2000);
    mppfixtures::SetTasks2000(tree, std::move(streams));
    const auto d = mpptest::ReadTree(std::move(tree), MPP_FILE_TYPE_PROJECT2000);
    EXPECT_EQ(Column(d, "Task Name"), (std::vector<std::string>{"Task 1", ""}));
    // The Text1 item of task 2 is sound, but a task without a name is blank in every column.
    EXPECT_EQ(Column(d, "Text1"), (std::vector<std::string>{"", ""})) << "task 2 has no name: a blank row";
}

}  // namespace

namespace {

TEST(Tasks2000, AFarMissingIdCannotAskForEndlessBlankRows) {
    // An index of two entries stands for at most three missing IDs; after
    // those the walk goes on with the next task it holds.
    const auto d = Read({T(1), T(1000000)});
    EXPECT_EQ(Column(d, "ID"), (std::vector<std::string>{"1", "", "", "", "1000000"}));
}

}  // namespace

namespace {

TEST(Tasks2000, AHighlightedNameStandsBetweenTwoAttributeCalls) {
    Task2000 plain = T(1);
    Task2000 marked = T(2);
    // This is the summary bit, not the "Marked" flag, which is bit 15. A summary task's name is
    // the one that gets highlighted.
    marked.flagsA = 0x400;
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project2000);
    mppfixtures::SetTasks2000(tree, mppfixtures::BuildTasks2000({plain, marked}, {}));
    mpphost::Recorder recorder;
    mpphost::OutputTable table;
    // The recorder fills the table with its own functions, so this has to come before the session
    // is given the table.
    recorder.Install(table);
    auto handles = mpptest::Handles(std::move(tree));
    mpphost::FilterSession session(mpptest::Filter(), table, recorder.UserWord(), 0);
    ASSERT_EQ(session.Open(handles->Root(), MPP_FILE_TYPE_PROJECT2000), MPP_OK);
    // What Section() and Read() return is not looked at; the test judges by the recorded calls
    // alone.
    for (int i = 0; i < 3; ++i) {
        session.Section();
        session.Read();
    }
    session.Close(handles->Root());
    // The attribute calls around each name, as (code, value) pairs in order.
    std::vector<std::pair<uint64_t, uint64_t>> attributes;
    for (const auto &call : recorder.Calls())
        if (call.slot == MPP_SO_SET_ATTRIBUTE && call.args[0] == 8)
            attributes.emplace_back(call.args[1], call.args[2]);
    // The value 1 occurs once, for the one summary task, and a 0 follows it, so the highlight does
    // not run on into the text after the name.
    EXPECT_EQ(attributes, (std::vector<std::pair<uint64_t, uint64_t>>{{2, 0}, {2, 1}, {2, 0}}));
}

}  // namespace

// Each custom duration's format is the item after its value's; one that
// keeps none, or an unknown one, shows the project's (days when its
// "Props" does not say).
TEST(Tasks2000, CustomDurationsShowTheirKeptFormat) {
    Task2000 t = T(1);
    // The pairs are 0x3700 and 0x3800 for Duration1, 0x4900 and 0x4A00 for Duration10, and 0x3B00
    // and 0x3C00 for Duration3. Duration2 at 0x3900 has no format item, and 21 is no known format,
    // so those two fall back to days. The 32 added to the hours format must not hide it.
    t.items = {mppfixtures::WordItem(0x3700, 9600), mppfixtures::WordItem(0x3800, MPP_DURATION_WEEKS),
               mppfixtures::WordItem(0x4900, 4800), mppfixtures::WordItem(0x4A00, MPP_DURATION_HOURS + 32),
               mppfixtures::WordItem(0x3900, 9600), mppfixtures::WordItem(0x3B00, 4800),
               mppfixtures::WordItem(0x3C00, 21)};
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project2000);
    mppfixtures::SetTasks2000(tree, mppfixtures::BuildTasks2000({t}, {}));
    mpptest::ReadMode mode;
    // The checks below need the unit and the text as shown, which the reading is asked for here.
    mode.askShownForms = true;
    const auto d = mpptest::ReadTree(std::move(tree), MPP_FILE_TYPE_PROJECT2000, mode);
    // A day is 4800 tenths of a minute and a week five days, 24000, so 9600 is 0.4 weeks or 2
    // days.
    const struct {
        const char *field;
        uint16_t shownIn;
        const char *text;
    } cases[] = {{"Duration1", MPP_DURATION_WEEKS, "0.4 wks"},
                 {"Duration10", MPP_DURATION_HOURS, "8 hrs"},
                 {"Duration2", MPP_DURATION_DAYS, "2 days"},
                 {"Duration3", MPP_DURATION_DAYS, "1 day"}};
    for (const auto &c : cases) {
        EXPECT_EQ(TaskCell(d, 0, c.field).shownIn, c.shownIn) << c.field;
        EXPECT_EQ(TaskCell(d, 0, c.field).text, c.text) << c.field;
    }
}
