// Project 98 tasks end to end: which records are tasks, how each field is
// decoded and rendered, hidden links and custom fields (what both versions
// share is in task_versions_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collected_document.h"
#include "task_rows.h"
#include "le_bytes.h"
#include "mppfilter/mppfilter.h"
#include "project98_builder.h"
#include "project_tree.h"

namespace {

using mppfixtures::ChainedData;
using mppfixtures::Link98;
using mppfixtures::Task98;

// The task ID doubles as the unique ID; tests that need to tell two records of one ID apart change
// the latter. An empty name is replaced by one ending in the ID's last digit, so it does not make
// a nameless task: that takes storeName = false. Day 7310 is 2004-01-05.
Task98 T(uint32_t id, std::u16string name = u"", uint16_t level = 1) {
    Task98 t;
    t.uniqueId = id;
    t.taskId = id;
    t.name = name.empty() ? u"Task " + std::u16string(1, static_cast<char16_t>(u'0' + id % 10)) : name;
    t.outlineLevel = level;
    t.startDay = 7310;
    t.finishDay = 7312;
    return t;
}

// `shortRecords` chooses Project 98's own record layout. Its default of false gives the longer
// records that later programs write, so a test of something only Project 98 keeps has to pass
// true. Texts and other variable data must already be in `variable`, since the tasks' custom
// fields refer to positions in it.
mpptest::CollectedDocument Read(std::vector<Task98> tasks, std::vector<Link98> links = {},
                                ChainedData variable = {}, bool shortRecords = false) {
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project98);
    mppfixtures::SetTasks98(tree, mppfixtures::BuildTasks98(std::move(tasks), links,
                                                            std::move(variable), shortRecords));
    return mpptest::ReadTree(std::move(tree), MPP_FILE_TYPE_PROJECT98);
}

using mpptest::Column;
using mpptest::Field;
using mpptest::TaskCell;

const std::vector<mpphost::Record> &Tasks(const mpptest::CollectedDocument &d) {
    return mpptest::TaskRecords(d);
}

TEST(Tasks98, DeliveredInIdOrderUntilTheFirstMissingId) {
    for (bool shortRecords : {false, true}) {
        SCOPED_TRACE(shortRecords);
        // The records are stored out of order and come out by ID. ID 3 is missing, so task 4 is
        // not delivered at all, whereas a Project 2000 file would show a blank row and go on.
        const auto d = Read({T(2), T(1), T(4)}, {}, {}, shortRecords);
        EXPECT_EQ(Column(d, "ID"), (std::vector<std::string>{"1", "2"}));
        EXPECT_TRUE(d.problems.empty()) << testing::PrintToString(d.problems);
        for (const auto &record : Tasks(d)) EXPECT_EQ(record.size(), 199u);
    }
}

TEST(Tasks98, UnusableRecordsAreNeverDelivered) {
    Task98 broken = T(1);
    // Status 0x01 rules a record out, while 0xFF, which has that bit set too, does not. The test
    // is therefore not one of bit 0 alone.
    broken.status = 0x01;
    Task98 fine = T(1);
    fine.status = 0xFF;
    fine.uniqueId = 11;
    // Two records claim task ID 1, and the unique ID tells which was taken: 11 is the usable one.
    EXPECT_EQ(Column(Read({broken, fine, T(2)}), "Unique ID"), (std::vector<std::string>{"11", "2"}));

    for (uint32_t kind : {1u, 2u}) {
        SCOPED_TRACE(kind);
        Task98 notATask = T(1);
        // With 1 or 2 in this word the record is no task. It does not hold its ID either, so a
        // following record with the same ID can take the place.
        notATask.liveWord = kind;
        // Task 2 is sound, but the walk starts at ID 1 and ends at the first one it cannot find.
        EXPECT_TRUE(Tasks(Read({notATask, T(2)})).empty()) << "no task 1: the section ends";
        Task98 later = T(1);
        later.uniqueId = 21;
        EXPECT_EQ(Column(Read({notATask, later}), "Unique ID"), (std::vector<std::string>{"21"}));
    }
}

// Project 2002 and 2003 write 4 at 272 on every task of the Project 98
// files they save.
TEST(Tasks98, TasksOfLaterProgramsAreTasks) {
    Task98 first = T(1);
    // The value 4 must pass where 1 and 2 do not, so being other than zero is not enough to reject
    // a record.
    first.liveWord = 4;
    Task98 second = T(2);
    second.liveWord = 4;
    EXPECT_EQ(Column(Read({first, second}), "Unique ID"), (std::vector<std::string>{"1", "2"}));
}

// Project 98 keeps the total slack at 40; the 366-byte records of later
// programs hold one word there for every task, no slack.
TEST(Tasks98, TotalSlackOnlyFromProject98Records) {
    for (bool shortRecords : {true, false}) {
        SCOPED_TRACE(shortRecords);
        Task98 t = T(1);
        // Free slack is read from both layouts, which shows that an empty total slack comes from
        // its own rule and not from a record that failed to read.
        t.freeSlack = 43200;
        t.totalSlack = 48000;
        const auto d = Read({t}, {}, {}, shortRecords);
        EXPECT_EQ(Field(d, 0, "Free Slack"), "43200 hrs");
        EXPECT_EQ(Field(d, 0, "Total Slack"), shortRecords ? "48000 hrs" : "");
    }
}

TEST(Tasks98, TasksWithoutANameAreBlankRowsAndReadingGoesOn) {
    Task98 nameless = T(2);
    // The record and its ID are there and just the name is missing. That gives a blank row, unlike
    // a missing ID, which ends the section.
    nameless.storeName = false;
    const auto d = Read({T(1), nameless, T(3)});
    EXPECT_EQ(Column(d, "ID"), (std::vector<std::string>{"1", "", "3"}));
    EXPECT_EQ(Tasks(d)[1].size(), 199u);
    // Every cell is empty, the ID among them, although the record holds one.
    for (const auto &cell : Tasks(d)[1]) EXPECT_EQ(mpptest::Show(cell), "");
}

TEST(Tasks98, OutlineNumbersAndTheIndentedName) {
    std::vector<Task98> tasks;
    const uint16_t levels[] = {1, 2, 2, 3, 1, 2, 4, 2, 1, 3};
    for (uint32_t i = 0; i < 10; ++i) tasks.push_back(T(i + 1, u"Build", levels[i]));
    const auto d = Read(tasks);
    EXPECT_EQ(Column(d, "Outline Number"), (std::vector<std::string>{"1", "1.1", "1.2", "1.2.1", "2", "2.1",
                                                       "2.1.1.1", "2.2", "3", "3.1.1"}));
    // Level 3 gives two indents of four spaces. Unlike in Project 2000 files, the outline number
    // stands before the name.
    EXPECT_EQ(Field(d, 3, "Task Name"), "        1.2.1 Build");
    EXPECT_EQ(Field(d, 0, "Task Name"), "1 Build");
    EXPECT_EQ(Field(d, 3, "WBS"), "1.2.1") << "no code: the outline number";
    EXPECT_EQ(Field(d, 3, "Outline Level"), "3");
}

TEST(Tasks98, DurationsRatiosAndDates) {
    Task98 t = T(1);
    t.duration = 4800;
    t.actualDuration = 2400;
    // The units differ from task to task, but this reading does not ask for the shown forms, so
    // the durations below all come out in hours.
    t.durationUnit = 5;
    t.baselineDuration = 2400;
    Task98 odd = T(2);
    odd.duration = 5100;  // 8.5 hours in days: kept exact
    odd.durationUnit = 7;
    // Day 65535 means no date. The start then shows as a single space, while the actual dates show
    // "NA".
    odd.startDay = 65535;
    Task98 zero = T(3);
    // A duration of 0 must not be divided by when the percentage is worked out; the result is 0.
    zero.duration = 0;
    zero.durationUnit = 3;
    const auto d = Read({t, odd, zero});
    EXPECT_EQ(Field(d, 0, "Duration"), "8 hrs");
    EXPECT_EQ(Field(d, 1, "Duration"), "8.5 hrs");
    EXPECT_EQ(Field(d, 2, "Duration"), "0 hrs");
    // The percentage is in hundredths: 2400 of 4800 is 50 percent, given as 5000.
    EXPECT_EQ(Field(d, 0, "% Complete"), "5000");
    EXPECT_EQ(Field(d, 2, "% Complete"), "0");
    // Duration minus baseline is 4800 - 2400 = 2400 tenths of a minute, or 4 hours.
    EXPECT_EQ(Field(d, 0, "Duration Variance"), "4 hrs");
    EXPECT_EQ(Field(d, 0, "Start"), "7310");
    EXPECT_EQ(TaskCell(d, 0, "Start").date, "2004-01-05");
    EXPECT_EQ(Field(d, 1, "Start"), " ");
    EXPECT_EQ(Field(d, 0, "Actual Start"), "NA");
    EXPECT_EQ(Field(d, 0, "Actual Finish"), "NA");
}

TEST(Tasks98, ChoicesFlagsAndStringIds) {
    Task98 t = T(1);
    // In these records 2 is End, 3 is Prorated and 4 is Start.
    t.fixedCostAccrual = 2;
    t.customFlags = 0x3;
    // 9 is a valid priority and shows as "Do Not Level". The third task keeps the fixture's
    // default, which shows as "Medium".
    t.priority = 9;
    t.constraintType = 7;
    Task98 u = T(2);
    u.fixedCostAccrual = 3;
    u.priority = 12;  // beyond the table: an empty cell
    Task98 v = T(3);
    v.fixedCostAccrual = 4;
    const auto d = Read({t, u, v}, {}, {}, true);
    EXPECT_EQ(Column(d, "Fixed Cost Accrual"), (std::vector<std::string>{"End", "Prorated", "Start"}));
    EXPECT_EQ(Column(d, "Priority"), (std::vector<std::string>{"Do Not Level", "", "Medium"}));
    EXPECT_EQ(Field(d, 0, "Constraint Type"), "Finish No Later Than");
    EXPECT_EQ(Field(d, 0, "Assignment"), "No");
    EXPECT_EQ(Field(d, 0, "Type"), "Fixed Units");
}

// Flag1..20 are the twenty bits from the lowest of the byte at 303 in
// Project 98's records and at 353 in the longer ones, whose words after
// 272 follow 50 bytes more.
TEST(Tasks98, CustomFlagsInBothRecordLayouts) {
    for (bool shortRecords : {true, false}) {
        SCOPED_TRACE(shortRecords);
        std::vector<Task98> tasks;
        for (uint32_t k = 1; k <= 20; ++k) {
            Task98 t = T(k);
            // In the fixture's word Flag k is bit k, so Flag1 is 0x2 and Flag20 is 0x100000. Bit 0
            // stays clear, as it is none of the twenty.
            t.customFlags = 1u << k;
            tasks.push_back(t);
        }
        Task98 all = T(21);
        // This is bits 1 to 20 together, the flags of the twenty tasks above in one.
        all.customFlags = 0x1FFFFE;
        tasks.push_back(all);
        const auto d = Read(tasks, {}, {}, shortRecords);
        for (uint32_t k = 1; k <= 20; ++k) {
            const std::string flag = "Flag" + std::to_string(k);
            // Each of the first twenty tasks has one flag and each flag one task, so a reader that
            // is off by a single bit fails here. Row 20, the task with all flags, is checked on
            // its own.
            for (uint32_t row = 0; row < 20; ++row)
                EXPECT_EQ(Field(d, row, flag), row + 1 == k ? "Yes" : "No") << flag << " of task " << row + 1;
            EXPECT_EQ(Field(d, 20, flag), "Yes") << flag;
        }
    }
}

// The later programs mark an estimated duration with bit 15 of the flag
// word at 8; Project 98 knows no estimated durations. The mark is the task's
// duration's: its custom durations are shown without it.
TEST(Tasks98, EstimatedDurationsOfTheLongerRecords) {
    for (bool shortRecords : {true, false}) {
        SCOPED_TRACE(shortRecords);
        Task98 estimated = T(1);
        estimated.estimated = true;
        estimated.durationUnit = 5;
        // Field 147 holds the value of Duration1, 9600 tenths of a minute or 16 hours, and 148 its
        // unit.
        estimated.custom = {{147, mppfixtures::LeBytes().U32(9600).Take()}, {148, {0x05, 0x00}}};
        Task98 plain = T(2);
        plain.durationUnit = 5;
        const auto d = Read({estimated, plain}, {}, {}, shortRecords);
        EXPECT_EQ(Field(d, 0, "Duration"), shortRecords ? "8 hrs" : "8 hrs?");
        EXPECT_EQ(Field(d, 0, "Duration1"), "16 hrs") << "the task's mark is not Duration1's";
        EXPECT_EQ(Field(d, 1, "Duration"), "8 hrs");
    }
}

// Milestone, critical and summary share the byte at 12, where the program's
// own exports of real files place them; Project 98 tasks have no deadline
// (the date at 138 is when the task was created).
TEST(Tasks98, FlagsOfTheByteAt12AndNoDeadline) {
    struct Case {
        uint8_t flags;
        const char *milestone, *critical, *summary;
    };
    // The bits are independent of one another: 0x23 is 0x01, 0x02 and 0x20 together and sets all
    // three fields.
    const Case cases[] = {{0x00, "No", "No", "No"},
                          {0x01, "Yes", "No", "No"},
                          {0x02, "No", "Yes", "No"},
                          {0x20, "No", "No", "Yes"},
                          {0x23, "Yes", "Yes", "Yes"}};
    std::vector<Task98> tasks;
    for (const Case &c : cases) {
        Task98 t = T(static_cast<uint32_t>(tasks.size() + 1));
        t.flags12 = c.flags;
        // A creation date is stored in every task so that a reader taking it for the deadline
        // would show a date instead of an empty cell.
        t.createdDay = 8271;
        tasks.push_back(t);
    }
    const auto d = Read(tasks);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Field(d, i, "Milestone"), cases[i].milestone);
        EXPECT_EQ(Field(d, i, "Critical"), cases[i].critical);
        EXPECT_EQ(Field(d, i, "Summary"), cases[i].summary);
        EXPECT_EQ(TaskCell(d, i, "Deadline").date, "") << "no deadline";
    }
}

TEST(Tasks98, AmountsBeyond32BitsAndNegativeDifferencesSurvive) {
    Task98 big = T(1);
    // Keeping just the low 32 bits would give 5000000000 - 4294967296 = 705032704. A double holds
    // both amounts exactly, so the checks can compare for equality.
    big.work = 5000000000ull;  // more than 2^32 thousandths of a minute
    big.cost = 6000000000ull;
    const auto d = Read({big});
    EXPECT_EQ(TaskCell(d, 0, "Work").handed.number, 5000000000.0);
    EXPECT_EQ(TaskCell(d, 0, "Cost").handed.number, 6000000000.0);
    // No overtime is set, so the difference is the whole work, and it too has to be worked out in
    // more than 32 bits.
    EXPECT_EQ(TaskCell(d, 0, "Regular Work").handed.number, 5000000000.0) << "regular work = work - overtime";
}

// The custom-field block's reference is the record's last word in both
// layouts (312 in Project 98's records, 362 in the longer ones).
TEST(Tasks98, CustomFieldsTextsAndHyperlink) {
    for (bool shortRecords : {true, false}) {
        SCOPED_TRACE(shortRecords);
        // The block is made anew in each round, since it is moved into Read() at the end. Adding a
        // text gives back its position, so the texts come before the task that refers to them.
        ChainedData variable;
        const uint32_t text = variable.AddText(u"custom two");
        const uint32_t twenty = variable.AddText(u"01234567890123456789");
        const uint32_t link = variable.Add(mppfixtures::HyperlinkRecord(u"", u"http://x.test/a", u""));
        const uint32_t code = variable.AddText(u"A.1");
        Task98 t = T(1);
        // Each custom field is an ID and its bytes. Texts and the hyperlink hold a reference into
        // the variable data, while numbers and costs lie in the field itself as doubles. In field
        // 175 the word at offset 2 is C4 8E, low byte first, or 0x8EC4 = 36548.
        t.custom = {{107, mppfixtures::PositionReference(text)},
                    {150, {0x07, 0x00}},
                    {175, {0x1E, 0x00, 0xC4, 0x8E}},
                    {172, mppfixtures::PositionReference(twenty)},
                    {236, mppfixtures::PositionReference(link)},
                    {104, mppfixtures::PositionReference(code)},
                    {137, mppfixtures::LeBytes().F64(42.5).Take()},
                    {237, mppfixtures::LeBytes().F64(-3.25).Take()},
                    {100, {1, 2, 3, 4}},
                    {250, {1, 2, 3, 4}}};
        const auto d = Read({t}, {}, std::move(variable), shortRecords);
        EXPECT_EQ(Field(d, 0, "Text2"), "custom two");
        EXPECT_EQ(Field(d, 0, "Date2"), "36548") << "Date2 takes the day word at offset 2";
        EXPECT_EQ(Field(d, 0, "Objects"), "5");
        // With an empty sub-address no # is added, so the link equals the address.
        EXPECT_EQ(Field(d, 0, "Hyperlink Href"), "http://x.test/a");
        EXPECT_EQ(Field(d, 0, "Hyperlink Address"), "http://x.test/a") << "the address is shown again";
        EXPECT_EQ(Field(d, 0, "Hyperlink"), "");
        EXPECT_EQ(Field(d, 0, "WBS"), "A.1");
        EXPECT_EQ(Field(d, 0, "Number1"), "42.5");
        EXPECT_EQ(Field(d, 0, "Cost1"), "-3.25");
    }
}

TEST(Tasks98, HyperlinkWithSubAddress) {
    ChainedData variable;
    const uint32_t link =
        variable.Add(mppfixtures::HyperlinkRecord(u"Plan", u"http://x.test", u"part2"));
    Task98 t = T(1);
    t.custom = {{236, mppfixtures::PositionReference(link)}};
    const auto d = Read({t}, {}, std::move(variable));
    // The sub-address follows the address after a #, and it is also given in a field of its own
    // below.
    EXPECT_EQ(Field(d, 0, "Hyperlink Href"), "http://x.test#part2");
    EXPECT_EQ(Field(d, 0, "Hyperlink"), "Plan");
    EXPECT_EQ(Field(d, 0, "Hyperlink SubAddress"), "part2");
}

// A hidden link is not written, nor a comma for it, last in a task's list
// or not (the links shown in both versions alike are in
// task_versions_test.cpp).
TEST(Tasks98, HiddenLinksAreNotWritten) {
    std::vector<Task98> tasks;
    // All ten tasks are needed: delivery ends at the first missing ID, and one of the links comes
    // from task 10.
    for (uint32_t i = 1; i <= 10; ++i) tasks.push_back(T(i));
    // The first two numbers are the predecessor and the successor, and a 2 at the end hides the
    // link. Task 2's one link is hidden, so its cell is empty. Task 3 has a shown link from 2 and
    // a hidden one from 10, which must give "2" and not "2,".
    const auto d = Read(tasks, {{1, 2, 1, 7, 0, 2}, {2, 3, 1, 7, 0}, {10, 3, 1, 7, 0, 2}});
    EXPECT_EQ(Field(d, 1, "Unique ID Predecessors"), "") << "a hidden link is not written";
    EXPECT_EQ(Field(d, 2, "Unique ID Predecessors"), "2") << "a hidden last link";
    EXPECT_EQ(Field(d, 0, "Unique ID Predecessors"), "");
}

}  // namespace
