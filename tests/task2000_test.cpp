// Project 2000 tasks end to end: the walk of the index with blank rows,
// the fixed record, variable data, link partners and sub-projects.
#include <gtest/gtest.h>

#include <optional>


#include "collected_document.h"
#include "document/record_assembler.h"
#include "task_rows.h"
#include "large_project98.h"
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

Task2000 T(uint32_t id, uint32_t uid = 0) {
    Task2000 t;
    t.taskId = id;
    t.uniqueId = uid != 0 ? uid : id;
    t.name = u"Task " + std::u16string(1, static_cast<char16_t>(u'0' + id % 10));
    t.startDay = 8271;
    t.finishDay = 8277;
    return t;
}

mpptest::CollectedDocument Read(const std::vector<Task2000> &tasks, const std::vector<Link2000> &links = {},
                                const std::vector<mppfixtures::Subproject2000> &subprojects = {}) {
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project2000);
    mppfixtures::SetTasks2000(tree, mppfixtures::BuildTasks2000(tasks, links, subprojects));
    return mpptest::ReadTree(std::move(tree), MPP_FILE_TYPE_PROJECT2000);
}

using mpptest::Column;
using mpptest::Field;

const std::vector<mpphost::Record> &Tasks(const mpptest::CollectedDocument &d) {
    return mpptest::TaskRecords(d);
}

TEST(Tasks2000, MissingIdsBecomeBlankRows) {
    const auto d = Read({T(1), T(2), T(4)});
    EXPECT_EQ(Column(d, 11), (std::vector<std::string>{"1", "2", "", "4"}));
    for (const auto &record : Tasks(d)) EXPECT_EQ(record.size(), 199u);
    EXPECT_TRUE(d.problems.empty()) << testing::PrintToString(d.problems);
}

TEST(Tasks2000, LowestIdAboveOneStartsWithBlankRows) {
    const auto d = Read({T(3), T(4)});
    EXPECT_EQ(Column(d, 11), (std::vector<std::string>{"", "", "3", "4"}));
}

TEST(Tasks2000, BothBreakAnswersWalkTheSameRows) {
    mpphost::TreeEntry a = mppfixtures::ProjectTree(mppfixtures::Version::Project2000);
    mppfixtures::SetTasks2000(a, mppfixtures::BuildTasks2000({T(2), T(3), T(6)}, {}));
    mpphost::TreeEntry b = mppfixtures::ProjectTree(mppfixtures::Version::Project2000);
    mppfixtures::SetTasks2000(b, mppfixtures::BuildTasks2000({T(2), T(3), T(6)}, {}));
    const auto all = mpptest::ReadTree(std::move(a), MPP_FILE_TYPE_PROJECT2000, {0, false});
    const auto each = mpptest::ReadTree(std::move(b), MPP_FILE_TYPE_PROJECT2000, {1, true});
    EXPECT_EQ(Column(all, 11), (std::vector<std::string>{"", "2", "3", "", "", "6"}));
    EXPECT_EQ(Column(each, 11), Column(all, 11));
}

TEST(Tasks2000, FixedRecordValues) {
    Task2000 t = T(1);
    t.outlineLevel = 2;
    t.work = 2400000;
    t.baselineWork = 2400200;
    t.cost = 500000;
    t.baselineCost = 400000;
    t.priority = 600;
    t.percentComplete = 45;
    t.constraintType = 9;  // above 7: kept at 7
    Task2000 none = T(2);
    none.duration = 0xFFFF0002;
    Task2000 odd = T(3);
    odd.duration = 10;  // one minute: bit 1 is set, and it is a duration
    Task2000 estimated = T(4);
    estimated.flagsB = 0x2000;
    const auto d = Read({t, none, odd, estimated});
    EXPECT_EQ(Field(d, 0, 1), "8 hrs");
    EXPECT_EQ(Field(d, 1, 1), "0 hrs");
    EXPECT_EQ(Field(d, 2, 1), "0.016666668 hrs");
    EXPECT_EQ(Field(d, 3, 1), "8 hrs?");
    EXPECT_EQ(Tasks(d)[0][2].date, "2006-08-23");
    EXPECT_EQ(Tasks(d)[0][3].date, "2006-08-29");
    EXPECT_EQ(Field(d, 0, 5), "2400000 hrs");
    EXPECT_EQ(Field(d, 0, 6), "500000");
    EXPECT_EQ(Field(d, 0, 7), "600");
    EXPECT_EQ(Field(d, 0, 8), "45");
    EXPECT_EQ(Field(d, 0, 54), "Finish No Later Than");
    EXPECT_EQ(Field(d, 0, 36), "-200 hrs") << "work variance, signed";
    EXPECT_EQ(Field(d, 0, 45), "100000") << "cost variance";
    EXPECT_EQ(Field(d, 0, 67), "2");
    EXPECT_EQ(Field(d, 0, 0), "    Task 1") << "indented, without the outline number";
    EXPECT_EQ(Field(d, 0, 78), "1.1") << "no code: the outline number";
}

// The yes/no flags of the index entry, the deadline, the fixed cost and its
// accrual, where the program's own exports of real files place them.
TEST(Tasks2000, FlagsDeadlineAndFixedCost) {
    struct Case {
        const char *what;
        uint32_t flagsA;
        uint16_t flagsB;
        const char *critical, *milestone, *summary, *marked;
    };
    const Case cases[] = {
        {"plain task", 0, 0, "No", "No", "No", "No"},
        {"critical (A bit 6)", 0x40, 0, "Yes", "No", "No", "No"},
        {"milestone (A bit 5)", 0x20, 0, "No", "Yes", "No", "No"},
        {"summary (A bit 10)", 0x400, 0, "No", "No", "Yes", "No"},
        {"marked (A bit 15) is no summary", 0x8000, 0, "No", "No", "No", "Yes"},
        {"B bit 9 is no milestone, set or clear", 0, 0x200, "No", "No", "No", "No"},
    };
    std::vector<Task2000> tasks;
    for (const Case &c : cases) {
        Task2000 t = T(static_cast<uint32_t>(tasks.size() + 1));
        t.flagsA = c.flagsA;
        t.flagsB = c.flagsB;
        tasks.push_back(t);
    }
    tasks[0].deadlineTime = 10200;
    tasks[0].deadlineDay = 8278;
    tasks[0].fixedCost = 100000;
    tasks[0].fixedCostAccrual = 1;
    tasks[1].fixedCostAccrual = 2;
    tasks[1].deadlineDay = 0xFFFF;
    const auto d = Read(tasks);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(Field(d, i, 58), cases[i].critical);
        EXPECT_EQ(Field(d, i, 62), cases[i].milestone);
        EXPECT_EQ(Field(d, i, 69), cases[i].summary);
        EXPECT_EQ(Field(d, i, 61), cases[i].marked);
    }
    EXPECT_EQ(Tasks(d)[0][57].date, "2006-08-30") << "deadline";
    EXPECT_EQ(Tasks(d)[1][57].date, "") << "no deadline";
    EXPECT_EQ(Tasks(d)[2][57].date, "") << "no deadline";
    EXPECT_EQ(Field(d, 0, 37), "100000") << "fixed cost";
    EXPECT_EQ(Field(d, 0, 44), "Start");
    EXPECT_EQ(Field(d, 1, 44), "End");
    EXPECT_EQ(Field(d, 2, 44), "Prorated");
}

TEST(Tasks2000, VariableDataItems) {
    Task2000 t = T(1);
    t.items = {mppfixtures::TextItem(0x0A00, u"WBS-1"),
               mppfixtures::TextItem(0x0F00, u"second text"),
               mppfixtures::TextItem(0x5A00, u"eleventh text"),
               mppfixtures::EightByteItem(0x2D00, 42.5),
               mppfixtures::EightByteItem(0x8600, 1250.0),
               mppfixtures::DateItem(0x5000, 480, 8300),
               mppfixtures::DateItem(0x1800, 480, 8301),
               mppfixtures::DateItem(0x1900, 480, 8302),
               mppfixtures::WordItem(0x3700, 9600),
               mppfixtures::HyperlinkItem(u"", u"http://x.test", u"s"),
               {0x4D00, {}},
               {0x4E00, mppfixtures::LeBytes().U32(36).Take()},
               mppfixtures::TextItem(0x9900, u"unknown type")};
    const auto d = Read({t});
    EXPECT_EQ(Field(d, 0, 78), "WBS-1");
    EXPECT_EQ(Field(d, 0, 170), "second text");
    EXPECT_EQ(Field(d, 0, 179), "eleventh text");
    EXPECT_EQ(Field(d, 0, 139), "42.5");
    EXPECT_EQ(Field(d, 0, 79), "1250");
    EXPECT_EQ(Field(d, 0, 89), "8300");
    EXPECT_EQ(Field(d, 0, 159), "8301");
    EXPECT_EQ(Field(d, 0, 109), "8302");
    EXPECT_EQ(Field(d, 0, 99), "16 hrs");
    EXPECT_EQ(Field(d, 0, 48), "") << "a first count of 0: no hyperlink text";
    EXPECT_EQ(Field(d, 0, 49), "http://x.test");
    EXPECT_EQ(Field(d, 0, 47), "http://x.test#s");
    EXPECT_EQ(Field(d, 0, 63), "Yes");
    EXPECT_EQ(Field(d, 0, 66), "3");
}

TEST(Tasks2000, ConsecutiveItemsOfOneKeyAreApplied) {
    Task2000 five = T(1, 5);
    Task2000 sameKey = T(2, 65541);
    sameKey.name.clear();
    sameKey.items = {mppfixtures::TextItem(0x0E00, u"shared")};
    const auto d = Read({five, sameKey});
    EXPECT_EQ(Field(d, 0, 169), "shared");
}

// Links interleaved across tasks, each link given twice, the second time
// as start-to-start: every task keeps the first of each, in file order,
// with few links and with many.
TEST(Tasks2000, ManyLinksKeepTheFirstOfEachInFileOrder) {
    for (uint32_t count : {3u, 16u, 17u, 40u}) {
        SCOPED_TRACE(count);
        std::vector<Task2000> tasks;
        for (uint32_t i = 1; i <= count + 2; ++i) tasks.push_back(T(i));
        std::vector<mppfixtures::Link2000> links;
        for (uint32_t round = 0; round < 2; ++round)
            for (uint32_t p = count; p >= 1; --p) {  // backwards: file order, not ID order
                links.push_back({p, count + 1, round == 0 ? uint16_t{1} : uint16_t{3}});
                links.push_back({p, count + 2, round == 0 ? uint16_t{0} : uint16_t{3}});
            }
        const auto d = Read(tasks, links);
        std::string fs, ff;
        for (uint32_t p = count; p >= 1; --p) {
            if (p != count) fs += ',', ff += ',';
            fs += std::to_string(p);
            fs += "FS";
            ff += std::to_string(p);
            ff += "FF";
        }
        EXPECT_EQ(Field(d, count, 4), fs);
        EXPECT_EQ(Field(d, count + 1, 4), ff);
        EXPECT_EQ(Field(d, 0, 75), std::to_string(count + 1) + "FS," + std::to_string(count + 2) + "FF");
    }
}

TEST(Tasks2000, EveryLinkWithItsTypeAndLag) {
    // Task 3 has two predecessors; a second link between 1 and 3 is a
    // repeat and the first one stays.
    const auto d = Read({T(1), T(2), T(3)},
                        {{1, 3, 1, 7, 4800}, {2, 3, 3, 5, -600}, {1, 2, 0}, {1, 3, 2}});
    EXPECT_EQ(Column(d, 4), (std::vector<std::string>{"", "1FF", "1FS+8 hrs,2SS-1 hrs"}));
    EXPECT_EQ(Column(d, 75), (std::vector<std::string>{"3FS+8 hrs,2FF", "3SS-1 hrs", ""}));
}

TEST(Tasks2000, WithoutLinkStreamsBothLinkCellsHoldASpace) {
    mppfixtures::ProjectTreeOptions options;
    options.omitStorages = {"TBkndCons"};
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project2000, options);
    mppfixtures::SetTasks2000(tree, mppfixtures::BuildTasks2000({T(1)}, {}));
    const auto d = mpptest::ReadTree(std::move(tree), MPP_FILE_TYPE_PROJECT2000);
    EXPECT_EQ(Field(d, 0, 4), " ");
    EXPECT_EQ(Field(d, 0, 75), " ");
}

TEST(Tasks2000, BlankRowsFlaggedInTheIndexAndSubprojects) {
    Task2000 blank = T(2);
    blank.flagsA = 0x4;
    const auto d = Read({T(1), blank, T(3)}, {}, {{3, u"C:\\plans\\sub.mpp"}, {3, u"second"}});
    EXPECT_EQ(Column(d, 11), (std::vector<std::string>{"1", "", "3"}));
    EXPECT_EQ(Field(d, 2, 72), "C:\\plans\\sub.mpp");
    EXPECT_EQ(Field(d, 0, 72), "");
}

TEST(Tasks2000, TextLengthsBeyondTheStreamGiveNoText) {
    Task2000 t = T(1);
    t.name.clear();
    t.items = {{0x0B00, mppfixtures::LeBytes().U32(0x7FFFFFF0).Utf16(u"abc", false).Take()}};
    const auto d = Read({t, T(2)});
    EXPECT_EQ(Column(d, 11), (std::vector<std::string>{"", "2"})) << "no name: a blank row";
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
    EXPECT_EQ(Column(d, 0), (std::vector<std::string>{"Task 1", ""}));
    EXPECT_EQ(Column(d, 169), (std::vector<std::string>{"", ""})) << "task 2 has no name: a blank row";
}

}  // namespace

namespace {

TEST(Tasks2000, AFarMissingIdCannotAskForEndlessBlankRows) {
    // An index of two entries stands for at most three missing IDs; after
    // those the walk goes on with the next task it holds.
    const auto d = Read({T(1), T(1000000)});
    EXPECT_EQ(Column(d, 11), (std::vector<std::string>{"1", "", "", "", "1000000"}));
}

}  // namespace

namespace {

TEST(Tasks2000, ReadingCostGrowsLinearlyWithTheTasks) {
    // Variable data, link partners and sub-projects are indexed once.
    mpptest::ExpectLinearCost(&mppfixtures::LargeProject2000, MPP_FILE_TYPE_PROJECT2000);
}

}  // namespace

namespace {

TEST(Tasks2000, AHighlightedNameStandsBetweenTwoAttributeCalls) {
    Task2000 plain = T(1);
    Task2000 marked = T(2);
    marked.flagsA = 0x400;
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project2000);
    mppfixtures::SetTasks2000(tree, mppfixtures::BuildTasks2000({plain, marked}, {}));
    mpphost::Recorder recorder;
    mpphost::OutputTable table;
    recorder.Install(table);
    auto handles = mpptest::Handles(std::move(tree));
    mpphost::FilterSession session(mpptest::Filter(), table, recorder.UserWord(), 0);
    ASSERT_EQ(session.Open(handles->Root(), MPP_FILE_TYPE_PROJECT2000), MPP_OK);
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
    EXPECT_EQ(attributes, (std::vector<std::pair<uint64_t, uint64_t>>{{2, 0}, {2, 1}, {2, 0}}));
}

}  // namespace

namespace {

// The links and the variable-data index are given back when the task rows
// are written; a save block handed back that sets the reading among the
// tasks again reads them again: the rows after it come as they came the
// first time, their links among them.
TEST(TaskRows, AfterTheDocumentASaveBlockFromAmongTheTasksReadsThemAgainWhole) {
    for (const uint16_t fileType : {MPP_FILE_TYPE_PROJECT98, MPP_FILE_TYPE_PROJECT2000}) {
        SCOPED_TRACE(fileType);
        mpptest::CollectedDocument document;
        mpptest::Collector collector(document);
        mpphost::RecordAssembler builder(collector, fileType);
        builder.breakAnswer = 1;  // one record a read
        mpphost::OutputTable table;
        builder.Install(table);
        auto handles = mpptest::Handles(fileType == MPP_FILE_TYPE_PROJECT98 ? mppfixtures::LargeProject98(12)
                                                                            : mppfixtures::LargeProject2000(12));
        mpphost::FilterSession session(mpptest::Filter(), table, builder.UserWord(), 0);
        ASSERT_EQ(session.Open(handles->Root(), fileType), MPP_OK);
        std::optional<mpphost::SaveBlockBytes> kept;
        for (int calls = 0; !builder.DocumentEnded() && calls < 1000; ++calls) {
            session.Section();
            while (!builder.SectionEnded() && !builder.DocumentEnded()) {
                session.Read();
                const mpptest::CollectedSection *tasks = document.Find("Tasks");
                if (!kept && tasks != nullptr && tasks->records.size() == 3) kept = session.GetData();
            }
        }
        ASSERT_TRUE(builder.DocumentEnded());
        ASSERT_TRUE(kept.has_value());
        const std::size_t sections = document.sections.size();
        session.SetData(*kept);
        session.Section();
        for (int calls = 0; !builder.SectionEnded() && calls < 100; ++calls) session.Read();
        session.Close(handles->Root());

        ASSERT_GT(document.sections.size(), sections);
        const mpptest::CollectedSection &first = *document.Find("Tasks");
        const mpptest::CollectedSection &again = document.sections.back();
        ASSERT_EQ(again.section.name, "Tasks");
        ASSERT_EQ(again.records.size(), first.records.size() - 3);
        // A task section started again numbers its outline from the start:
        // the outline number and the WBS code made of it differ.
        for (std::size_t r = 0; r < again.records.size(); ++r)
            for (std::size_t f = 0; f < again.records[r].size(); ++f) {
                const std::string &name = first.section.fields[f].name;
                if (name == "Outline Number" || name == "WBS") continue;
                EXPECT_EQ(again.records[r][f].text, first.records[r + 3][f].text)
                    << "task " << r + 4 << ", field " << name;
            }
        EXPECT_FALSE(first.records[5][4].text.empty()) << "the tasks have links";
    }
}

}  // namespace
