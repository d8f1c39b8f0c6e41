// Project 98 tasks end to end: which records are tasks, how each field is
// decoded and rendered, links, custom fields and the task table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "collected_document.h"
#include "task_rows.h"
#include "large_project98.h"
#include "le_bytes.h"
#include "mppfilter/mppfilter.h"
#include "project98_builder.h"
#include "project_tree.h"
#include "tasks/task_table.h"

namespace {

using mppfixtures::ChainedData;
using mppfixtures::Link98;
using mppfixtures::Task98;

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
        const auto d = Read({T(2), T(1), T(4)}, {}, {}, shortRecords);
        EXPECT_EQ(Column(d, "ID"), (std::vector<std::string>{"1", "2"}));
        EXPECT_TRUE(d.problems.empty()) << testing::PrintToString(d.problems);
        for (const auto &record : Tasks(d)) EXPECT_EQ(record.size(), 199u);
    }
}

TEST(Tasks98, UnusableRecordsAreNeverDelivered) {
    Task98 broken = T(1);
    broken.status = 0x01;
    Task98 fine = T(1);
    fine.status = 0xFF;
    fine.uniqueId = 11;
    EXPECT_EQ(Column(Read({broken, fine, T(2)}), "Unique ID"), (std::vector<std::string>{"11", "2"}));

    for (uint32_t kind : {1u, 2u}) {
        SCOPED_TRACE(kind);
        Task98 notATask = T(1);
        notATask.liveWord = kind;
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
        t.freeSlack = 43200;
        t.totalSlack = 48000;
        const auto d = Read({t}, {}, {}, shortRecords);
        EXPECT_EQ(Field(d, 0, "Free Slack"), "43200 hrs");
        EXPECT_EQ(Field(d, 0, "Total Slack"), shortRecords ? "48000 hrs" : "");
    }
}

TEST(Tasks98, TasksWithoutANameAreBlankRowsAndReadingGoesOn) {
    Task98 nameless = T(2);
    nameless.storeName = false;
    const auto d = Read({T(1), nameless, T(3)});
    EXPECT_EQ(Column(d, "ID"), (std::vector<std::string>{"1", "", "3"}));
    EXPECT_EQ(Tasks(d)[1].size(), 199u);
    for (const auto &cell : Tasks(d)[1]) EXPECT_EQ(mpptest::Show(cell), "");
}

TEST(Tasks98, OutlineNumbersAndTheIndentedName) {
    std::vector<Task98> tasks;
    const uint16_t levels[] = {1, 2, 2, 3, 1, 2, 4, 2, 1, 3};
    for (uint32_t i = 0; i < 10; ++i) tasks.push_back(T(i + 1, u"Build", levels[i]));
    const auto d = Read(tasks);
    EXPECT_EQ(Column(d, "Outline Number"), (std::vector<std::string>{"1", "1.1", "1.2", "1.2.1", "2", "2.1",
                                                       "2.1.1.1", "2.2", "3", "3.1.1"}));
    EXPECT_EQ(Field(d, 3, "Task Name"), "        1.2.1 Build");
    EXPECT_EQ(Field(d, 0, "Task Name"), "1 Build");
    EXPECT_EQ(Field(d, 3, "WBS"), "1.2.1") << "no code: the outline number";
    EXPECT_EQ(Field(d, 3, "Outline Level"), "3");
}

TEST(Tasks98, DurationsRatiosAndDates) {
    Task98 t = T(1);
    t.duration = 4800;
    t.actualDuration = 2400;
    t.durationUnit = 5;
    t.baselineDuration = 2400;
    Task98 odd = T(2);
    odd.duration = 5100;  // 8.5 hours in days: kept exact
    odd.durationUnit = 7;
    odd.startDay = 65535;
    Task98 zero = T(3);
    zero.duration = 0;
    zero.durationUnit = 3;
    const auto d = Read({t, odd, zero});
    EXPECT_EQ(Field(d, 0, "Duration"), "8 hrs");
    EXPECT_EQ(Field(d, 1, "Duration"), "8.5 hrs");
    EXPECT_EQ(Field(d, 2, "Duration"), "0 hrs");
    EXPECT_EQ(Field(d, 0, "% Complete"), "5000");
    EXPECT_EQ(Field(d, 2, "% Complete"), "0");
    EXPECT_EQ(Field(d, 0, "Duration Variance"), "4 hrs");
    EXPECT_EQ(Field(d, 0, "Start"), "7310");
    EXPECT_EQ(TaskCell(d, 0, "Start").date, "2004-01-05");
    EXPECT_EQ(Field(d, 1, "Start"), " ");
    EXPECT_EQ(Field(d, 0, "Actual Start"), "NA");
    EXPECT_EQ(Field(d, 0, "Actual Finish"), "NA");
}

TEST(Tasks98, ChoicesFlagsAndStringIds) {
    Task98 t = T(1);
    t.fixedCostAccrual = 2;
    t.customFlags = 0x3;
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
    EXPECT_EQ(Field(d, 0, "Flag1"), "Yes");
    for (int k = 2; k <= 20; ++k) {
        const std::string flag = "Flag" + std::to_string(k);
        EXPECT_EQ(Field(d, 0, flag), "No") << flag;
    }
    EXPECT_EQ(Field(d, 0, "Assignment"), "No");
    EXPECT_EQ(Field(d, 0, "Type"), "Fixed Units");
    // The longer records of later programs keep the flags elsewhere: the
    // cells are empty rather than guessed.
    const auto longer = Read({t}, {}, {}, false);
    for (int k = 1; k <= 20; ++k) {
        const std::string flag = "Flag" + std::to_string(k);
        EXPECT_EQ(Field(longer, 0, flag), "") << flag;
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
    const Case cases[] = {{0x00, "No", "No", "No"},
                          {0x01, "Yes", "No", "No"},
                          {0x02, "No", "Yes", "No"},
                          {0x20, "No", "No", "Yes"},
                          {0x23, "Yes", "Yes", "Yes"}};
    std::vector<Task98> tasks;
    for (const Case &c : cases) {
        Task98 t = T(static_cast<uint32_t>(tasks.size() + 1));
        t.flags12 = c.flags;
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
    big.work = 5000000000ull;  // more than 2^32 thousandths of a minute
    big.cost = 6000000000ull;
    const auto d = Read({big});
    EXPECT_EQ(TaskCell(d, 0, "Work").handed.number, 5000000000.0);
    EXPECT_EQ(TaskCell(d, 0, "Cost").handed.number, 6000000000.0);
    EXPECT_EQ(TaskCell(d, 0, "Regular Work").handed.number, 5000000000.0) << "regular work = work - overtime";
}

TEST(Tasks98, CustomFieldsTextsAndHyperlink) {
    ChainedData variable;
    const uint32_t text = variable.AddText(u"custom two");
    const uint32_t twenty = variable.AddText(u"01234567890123456789");
    const uint32_t link = variable.Add(mppfixtures::HyperlinkRecord(u"", u"http://x.test/a", u""));
    const uint32_t code = variable.AddText(u"A.1");
    Task98 t = T(1);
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
    const auto d = Read({t}, {}, std::move(variable));
    EXPECT_EQ(Field(d, 0, "Text2"), "custom two");
    EXPECT_EQ(Field(d, 0, "Date2"), "36548") << "Date2 takes the day word at offset 2";
    EXPECT_EQ(Field(d, 0, "Objects"), "5");
    EXPECT_EQ(Field(d, 0, "Hyperlink Href"), "http://x.test/a");
    EXPECT_EQ(Field(d, 0, "Hyperlink Address"), "http://x.test/a") << "the address is shown again";
    EXPECT_EQ(Field(d, 0, "Hyperlink"), "");
    EXPECT_EQ(Field(d, 0, "WBS"), "A.1");
    EXPECT_EQ(Field(d, 0, "Number1"), "42.5");
    EXPECT_EQ(Field(d, 0, "Cost1"), "-3.25");
}

TEST(Tasks98, HyperlinkWithSubAddress) {
    ChainedData variable;
    const uint32_t link =
        variable.Add(mppfixtures::HyperlinkRecord(u"Plan", u"http://x.test", u"part2"));
    Task98 t = T(1);
    t.custom = {{236, mppfixtures::PositionReference(link)}};
    const auto d = Read({t}, {}, std::move(variable));
    EXPECT_EQ(Field(d, 0, "Hyperlink Href"), "http://x.test#part2");
    EXPECT_EQ(Field(d, 0, "Hyperlink"), "Plan");
    EXPECT_EQ(Field(d, 0, "Hyperlink SubAddress"), "part2");
}

TEST(Tasks98, LinksBecomePredecessorAndSuccessorTexts) {
    std::vector<Task98> tasks;
    for (uint32_t i = 1; i <= 12; ++i) tasks.push_back(T(i));
    const std::vector<Link98> links = {
        {7, 12, 1, 7, 0},     {9, 12, 3, 7, 4800},  {5, 6, 1, 3, -300},  {5, 6, 3, 3, 0},
        {4, 5, 0, 19, 50},    {3, 5, 2, 8, 7},      {1, 2, 1, 7, 0, 2},  {2, 3, 1, 7, 0},
        {10, 3, 1, 7, 0, 2},
    };
    const auto d = Read(tasks, links);
    EXPECT_EQ(Field(d, 11, "Unique ID Predecessors"), "7FS,9SS+8 hrs");
    EXPECT_EQ(Field(d, 6, "Unique ID Successors"), "12FS");
    EXPECT_EQ(Field(d, 8, "Unique ID Successors"), "12SS+8 hrs");
    EXPECT_EQ(Field(d, 5, "Unique ID Predecessors"), "5FS-30 mins") << "the second link between 5 and 6 is dropped";
    EXPECT_EQ(Field(d, 4, "Unique ID Predecessors"), "4FF+50%,3SF+7 default");
    EXPECT_EQ(Field(d, 1, "Unique ID Predecessors"), "") << "a hidden link is not written";
    EXPECT_EQ(Field(d, 2, "Unique ID Predecessors"), "2FS,") << "a hidden last link leaves the comma";
    EXPECT_EQ(Field(d, 0, "Unique ID Predecessors"), "");
}

// The first link between two tasks wins however many links a task has:
// below the count that a task's list is looked through and above it.
TEST(Tasks98, ATaskWithManyPredecessorsKeepsTheFirstLinkOfEach) {
    for (uint32_t count : {3u, 15u, 16u, 40u}) {
        SCOPED_TRACE(count);
        std::vector<Task98> tasks;
        for (uint32_t i = 1; i <= count + 1; ++i) tasks.push_back(T(i));
        std::vector<Link98> links;
        for (uint32_t round = 0; round < 2; ++round)  // every link twice, the second SS
            for (uint32_t p = 1; p <= count; ++p) links.push_back({p, count + 1, round == 0 ? uint16_t{1} : uint16_t{3}});
        const auto d = Read(tasks, links);
        std::string expected;
        for (uint32_t p = 1; p <= count; ++p) {
            if (p != 1) expected += ',';
            expected += std::to_string(p);
            expected += "FS";
        }
        EXPECT_EQ(Field(d, count, "Unique ID Predecessors"), expected);
        EXPECT_EQ(Field(d, 0, "Unique ID Successors"), std::to_string(count + 1) + "FS");
    }
}

TEST(Tasks98, WithoutLinkStreamBothLinkCellsHoldASpace) {
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project98,
                                                       [] {
                                                           mppfixtures::ProjectTreeOptions o;
                                                           o.omitStorages = {"TBkndCons"};
                                                           return o;
                                                       }());
    auto streams = mppfixtures::BuildTasks98({T(1)}, {});
    mppfixtures::SetStream(tree, {"   1", "TBkndTask", "FixFix   0"}, streams.fixed);
    mppfixtures::SetStream(tree, {"   1", "TBkndTask", "FixDeferFix   0"}, streams.variable);
    const auto d = mpptest::ReadTree(std::move(tree), MPP_FILE_TYPE_PROJECT98);
    EXPECT_EQ(Field(d, 0, "Unique ID Predecessors"), " ");
    EXPECT_EQ(Field(d, 0, "Unique ID Successors"), " ");
}

TEST(TaskTable, GrowsByTenKeepsTheFirstOfAUniqueIdAndNeverHoldsZero) {
    mpp::TaskTable table;
    EXPECT_EQ(mpp::FindInTaskTable(table, 0), nullptr);
    mpp::TaskRecord task;
    for (uint32_t i = 1; i <= 10; ++i) {
        task.uniqueId = i;
        task.id = 100 + i;
        mpp::AddToTaskTable(table, task);
    }
    EXPECT_EQ(table.capacity, 10u);
    EXPECT_EQ(mpp::FindInTaskTable(table, 0), nullptr) << "no spare entry when full";
    task.uniqueId = 11;
    mpp::AddToTaskTable(table, task);
    EXPECT_EQ(table.capacity, 20u);
    ASSERT_NE(mpp::FindInTaskTable(table, 0), nullptr);
    EXPECT_EQ(mpp::FindInTaskTable(table, 0)->id, 0u);
    task.uniqueId = 3;
    task.id = 999;
    mpp::AddToTaskTable(table, task);
    EXPECT_EQ(mpp::FindInTaskTable(table, 3)->id, 103u);
    task.uniqueId = 0;
    mpp::AddToTaskTable(table, task);
    EXPECT_EQ(table.entries.size(), 11u);
    EXPECT_EQ(mpp::FindInTaskTable(table, 77), nullptr);
}

// Tasks out of unique-ID order switch the table from its binary search to
// an index: the first of a unique ID still wins, before and after, and
// every task is found with its own name, however many blocks the names take.
TEST(TaskTable, FindsEveryTaskInAnyOrderWithItsName) {
    struct Case {
        const char *order;
        std::vector<uint32_t> ids;
    };
    std::vector<uint32_t> many;
    for (uint32_t i = 0; i < 3000; ++i) many.push_back(i % 2 == 0 ? 5000 - i : 5000 + i);
    const Case cases[] = {
        {"ascending", {2, 3, 5, 8, 13}},
        {"descending", {13, 8, 5, 3, 2}},
        {"repeats after the switch", {1, 2, 9, 4, 9, 10, 10, 4, 11, 2}},
        {"alternating, names over several blocks", many},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        mpp::TaskTable table;
        std::vector<uint32_t> firstOf;  // unique IDs in the order first added
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            mpp::TaskRecord task;
            task.uniqueId = c.ids[i];
            task.id = static_cast<uint32_t>(i + 1);
            // A name of the unique ID's digits, repeated: 20 to 80 characters.
            std::u16string name;
            const std::string digits = std::to_string(c.ids[i]);
            while (name.size() < 20 + c.ids[i] % 61)
                for (char d : digits) name += static_cast<char16_t>(d);
            task.name.allocation = std::make_unique<uint16_t[]>(name.size());
            std::copy(name.begin(), name.end(), task.name.allocation.get());
            task.name.count = static_cast<uint32_t>(name.size());
            mpp::AddToTaskTable(table, task);
            if (std::find(firstOf.begin(), firstOf.end(), c.ids[i]) == firstOf.end())
                firstOf.push_back(c.ids[i]);
        }
        EXPECT_EQ(table.entries.size(), firstOf.size());
        for (uint32_t id : firstOf) {
            const mpp::TaskTableEntry *entry = mpp::FindInTaskTable(table, id);
            ASSERT_NE(entry, nullptr) << id;
            const std::size_t first =
                std::find(c.ids.begin(), c.ids.end(), id) - c.ids.begin();
            EXPECT_EQ(entry->id, first + 1) << "the first task of unique ID " << id;
            const std::span<const uint16_t> name = mpp::TaskTableName(table, *entry);
            ASSERT_FALSE(name.empty());
            EXPECT_EQ(name.back(), 0);
            const std::string digits = std::to_string(id);
            EXPECT_EQ(name.size(), 20 + id % 61 + (digits.size() - (20 + id % 61) % digits.size()) % digits.size() + 1);
            for (std::size_t k = 0; k + 1 < name.size(); ++k)
                ASSERT_EQ(name[k], digits[k % digits.size()]) << id;
        }
        EXPECT_EQ(mpp::FindInTaskTable(table, 4999 * 3), nullptr);
    }
}

}  // namespace

namespace {

TEST(Tasks98, ReadingCostGrowsLinearlyWithTheTasks) {
    // Each task is found and the links are built once per document.
    mpptest::ExpectLinearCost(&mppfixtures::LargeProject98, MPP_FILE_TYPE_PROJECT98);
}

}  // namespace
