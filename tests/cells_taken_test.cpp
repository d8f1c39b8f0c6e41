// A host that takes the cells of some sections or records only, or hands
// the save block back among them: what it takes comes as in a reading that
// takes every cell, however it reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "assignment2000_builder.h"
#include "collected_document.h"
#include "document/record_assembler.h"
#include "index_streams.h"
#include "large_project98.h"
#include "large_schedule.h"
#include "loader/filter_session.h"
#include "output/recorder.h"
#include "project2000_builder.h"
#include "project_tree.h"
#include "resource2000_builder.h"
#include "test_support.h"

namespace {

using mppfixtures::ProjectTree;
using mppfixtures::Version;
using mpptest::ReadTree;
using Names = std::vector<std::string>;

const Names kAllSections = {"Project", "Tasks", "Resources", "Assignments"};

// The generated files of either version: tasks alone, or a whole schedule.
mpphost::TreeEntry LargeProject(uint16_t type, uint32_t tasks) {
    return type == MPP_FILE_TYPE_PROJECT98 ? mppfixtures::LargeProject98(tasks)
                                           : mppfixtures::LargeProject2000(tasks);
}
mpphost::TreeEntry LargeSchedule(uint16_t type, const mppfixtures::ScheduleSize &size) {
    return type == MPP_FILE_TYPE_PROJECT98 ? mppfixtures::LargeSchedule98(size)
                                           : mppfixtures::LargeSchedule2000(size);
}

// Each cell of a record as one text: what it shows and the number handed.
std::vector<std::string> CellTexts(const mpphost::Record &record) {
    std::vector<std::string> texts;
    for (const mpphost::Cell &cell : record)
        texts.push_back(cell.text + "|" + cell.date + "|" + std::to_string(cell.value.value_or(-1)) + "|" +
                        std::to_string(cell.handed.number) + mpphost::HandedText(cell));
    return texts;
}

// Whether two records hold the same cells, as shown and as handed.
bool SameCells(const mpphost::Record &a, const mpphost::Record &b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const mpphost::Cell &x = a[i], &y = b[i];
        if (x.value != y.value || x.date != y.date || x.text != y.text ||
            x.handed.isValue != y.handed.isValue || x.handed.day != y.handed.day ||
            std::memcmp(&x.handed.number, &y.handed.number, sizeof x.handed.number) != 0 ||
            mpphost::HandedText(x) != mpphost::HandedText(y))
            return false;
    }
    return true;
}

// A section whose records the host does not take is still read, as the
// sections after it show its tasks and resources, but the filter makes
// none of its cells: the host sees only the section and its breaks, and
// every other section comes as when all are taken.
TEST(Pump, SectionsNotTakenComeWithoutCellsAndLeaveTheOthersAsTheyAre) {
    using mpphost::SectionKind;
    const mppfixtures::ScheduleSize size{40, 6, 90};
    const std::vector<std::vector<SectionKind>> leftOuts = {
        {SectionKind::Tasks},
        {SectionKind::Tasks, SectionKind::Resources},
        {SectionKind::Resources},
        {SectionKind::Assignments},
        {SectionKind::Project, SectionKind::Assignments},
    };
    for (const uint16_t type : {MPP_FILE_TYPE_PROJECT98, MPP_FILE_TYPE_PROJECT2000}) {
        const auto tree = [&] { return LargeSchedule(type, size); };
        const mpptest::CollectedDocument all = ReadTree(tree(), type);
        ASSERT_EQ(all.SectionNames(), kAllSections);
        for (const auto &leftOut : leftOuts) {
            SCOPED_TRACE(testing::Message() << "version " << type << ", " << leftOut.size() << " left out, first "
                                            << static_cast<int>(leftOut[0]));
            mpphost::Recorder seen;
            mpptest::ReadMode mode;
            mode.observer = &seen;
            const mpptest::CollectedDocument some = ReadTree(tree(), type, mode, leftOut);
            EXPECT_TRUE(some.problems.empty());
            ASSERT_EQ(some.SectionNames(), kAllSections);
            for (std::size_t i = 0; i < all.sections.size(); ++i) {
                const bool taken = std::find(leftOut.begin(), leftOut.end(), all.sections[i].section.kind) ==
                                   leftOut.end();
                ASSERT_EQ(some.sections[i].records.size(), taken ? all.sections[i].records.size() : 0u);
                EXPECT_TRUE(some.sections[i].ended);
                for (std::size_t r = 0; taken && r < all.sections[i].records.size(); ++r)
                    ASSERT_EQ(CellTexts(some.sections[i].records[r]), CellTexts(all.sections[i].records[r]))
                        << all.sections[i].section.name << " record " << r;
            }
            // The calls the filter made while each section was read.
            std::map<std::string, std::size_t> cellCalls, breaks;
            std::string section;
            for (const mpphost::OutputCall &call : seen.Calls()) {
                if (call.slot == MPP_SO_SET_SECTION_NAME) section = call.text;
                if (call.slot == MPP_SO_SIGNAL_BREAK && !call.args.empty() && call.args[0] == MPP_BREAK_RECORD)
                    ++breaks[section];
                if (call.slot == MPP_SO_BEGIN_TEXT_CELL || call.slot == MPP_SO_BEGIN_VALUE_CELL ||
                    call.slot == MPP_SO_APPEND_CHAR || call.slot == MPP_SO_END_CELL)
                    ++cellCalls[section];
            }
            for (const mpptest::CollectedSection &s : some.sections) {
                const bool taken = std::find(leftOut.begin(), leftOut.end(), s.section.kind) == leftOut.end();
                EXPECT_EQ(cellCalls[s.section.name] == 0, !taken) << s.section.name;
                EXPECT_GT(breaks[s.section.name], 0u) << s.section.name;
            }
        }
    }
}

// The tasks before the assignments read for the table alone leave nothing
// of one task to the next: after a blank row (flagged in the index, or an
// ID the index lacks) and an overallocated task, the next task's
// assignments show it as a reading of every section does.
TEST(Pump, TasksReadForTheTableAloneLeaveNothingToTheNext) {
    const auto schedule = [] {
        mpphost::TreeEntry tree = ProjectTree(Version::Project2000);
        std::vector<mppfixtures::Task2000> tasks;
        // IDs 1 to 6 but 5; the second is a blank row, the third overallocated.
        for (const uint32_t id : {1u, 2u, 3u, 4u, 6u}) {
            mppfixtures::Task2000 task;
            task.taskId = id;
            task.uniqueId = 10 * id;
            task.name = u"Task " + std::u16string(1, static_cast<char16_t>(u'0' + id));
            task.priority = static_cast<uint16_t>(100 * id);
            tasks.push_back(task);
        }
        tasks[1].flagsA = 0x4;
        tasks[2].items = {mppfixtures::WordItem(0x4D00, 1)};
        mppfixtures::SetTasks2000(tree, mppfixtures::BuildTasks2000(tasks, {}));
        std::vector<mppfixtures::Resource2000> resources(1);
        resources[0].uniqueId = 1;
        resources[0].resourceId = 1;
        resources[0].name = u"Ann";
        mppfixtures::SetResources2000(tree, mppfixtures::BuildResources2000(resources, {}));
        std::vector<mppfixtures::Assignment2000> assignments;
        for (const uint32_t task : {10u, 30u, 40u, 60u}) {
            mppfixtures::Assignment2000 a;
            a.uniqueId = task + 1;
            a.taskUniqueId = task;
            a.resourceUniqueId = 1;
            assignments.push_back(a);
        }
        mppfixtures::SetAssignments2000(tree, mppfixtures::BuildAssignments2000(assignments));
        return tree;
    };
    const mpptest::CollectedDocument all = ReadTree(schedule(), MPP_FILE_TYPE_PROJECT2000);
    const mpptest::CollectedDocument some =
        ReadTree(schedule(), MPP_FILE_TYPE_PROJECT2000, {}, {mpphost::SectionKind::Tasks});
    ASSERT_EQ(all.SectionNames(), kAllSections);
    ASSERT_EQ(some.SectionNames(), kAllSections);
    const auto &expected = all.sections[3].records, &got = some.sections[3].records;
    ASSERT_EQ(got.size(), 4u);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t r = 0; r < got.size(); ++r)
        EXPECT_EQ(CellTexts(got[r]), CellTexts(expected[r])) << "assignment " << r;
}

// The task rows as the host shows them, read record by record with the
// routines of the cells set from the record `firstTaken` on and unset
// before it (those rows come as blank rows).
std::vector<mpphost::Record> TaskRows(mpphost::TreeEntry tree, uint16_t fileType, std::size_t firstTaken) {
    struct Rows : mpphost::DocumentSink {
        std::vector<mpphost::Record> tasks;
        void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override {
            if (section.kind == mpphost::SectionKind::Tasks) tasks.push_back(record);
        }
    } rows;
    mpphost::RecordAssembler assembler(rows, fileType);
    assembler.breakAnswer = 1;
    mpphost::OutputTable table;
    assembler.Install(table);
    auto handles = mpptest::Handles(std::move(tree));
    mpphost::FilterSession session(mpptest::Filter(), table, assembler.UserWord(), 0);
    EXPECT_EQ(session.Open(handles->Root(), fileType), MPP_OK);
    for (int section = 0; section < 2; ++section) {  // the project, then the tasks
        session.Section();
        for (int reads = 0; reads < 1000 && !assembler.SectionEnded() && !assembler.DocumentEnded(); ++reads) {
            if (section == 1) session.TakeCells(rows.tasks.size() >= firstTaken);
            session.Read();
        }
    }
    session.TakeCells(true);
    session.Close(handles->Root());
    EXPECT_TRUE(assembler.Problems().empty());
    return rows.tasks;
}

// A host may take the cells of a section from any record on: the tasks
// read before without cells still count for the outline numbers of the
// rows after them (the name cell of Project 98 and the "Outline Number"
// field of both), which come as in a reading that takes every cell.
TEST(Pump, TaskRowsAfterTasksReadWithoutCellsAreNumberedAsInAFullReading) {
    constexpr uint32_t kTasks = 24;
    for (const uint16_t type : {MPP_FILE_TYPE_PROJECT98, MPP_FILE_TYPE_PROJECT2000}) {
        const auto tree = [&] { return LargeProject(type, kTasks); };
        const std::vector<mpphost::Record> all = TaskRows(tree(), type, 0);
        ASSERT_EQ(all.size(), kTasks);
        for (const std::size_t firstTaken : {1u, 5u, 23u}) {
            SCOPED_TRACE(testing::Message() << "version " << type << ", cells from task " << firstTaken);
            const std::vector<mpphost::Record> some = TaskRows(tree(), type, firstTaken);
            ASSERT_EQ(some.size(), all.size());
            for (std::size_t r = 0; r < all.size(); ++r) {
                if (r < firstTaken) {
                    EXPECT_TRUE(std::all_of(some[r].begin(), some[r].end(),
                                            [](const mpphost::Cell &cell) { return cell.Empty(); }))
                        << "task " << r;
                } else if (!SameCells(some[r], all[r])) {
                    ASSERT_EQ(CellTexts(some[r]), CellTexts(all[r])) << "task " << r;
                }
            }
        }
    }
}

// A host that reads a record a call and keeps the task rows and the
// assignments it gets; the tests say when it takes the cells and the save
// block.
struct PassingHost : mpphost::DocumentSink {
    std::vector<mpphost::Record> tasks, assignments;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override {
        if (section.kind == mpphost::SectionKind::Tasks) tasks.push_back(record);
        if (section.kind == mpphost::SectionKind::Assignments) assignments.push_back(record);
    }
    mpphost::RecordAssembler assembler;
    mpphost::OutputTable table;
    std::unique_ptr<mpphost::HandleTable> handles;
    std::optional<mpphost::FilterSession> session;

    PassingHost(mpphost::TreeEntry tree, uint16_t type) : assembler(*this, type) {
        assembler.breakAnswer = 1;
        assembler.Install(table);
        handles = mpptest::Handles(std::move(tree));
        session.emplace(mpptest::Filter(), table, assembler.UserWord(), 0);
        EXPECT_EQ(session->Open(handles->Root(), type), MPP_OK);
    }
    ~PassingHost() override { session->Close(handles->Root()); }
    // Reads to the end of the section; starts the next when `next`.
    void ReadSection(bool next) {
        if (next) {
            session->Section();
            assembler.TakeBreaks();
        }
        for (int reads = 0; reads < 100000 && !assembler.SectionEnded() && !assembler.DocumentEnded(); ++reads)
            session->Read();
    }
    void ReadToTheEnd() {
        ReadSection(false);
        for (int sections = 0; sections < 8 && !assembler.DocumentEnded(); ++sections) ReadSection(true);
        }
};

// The save block a host takes after each task is the same whether it takes
// the tasks' cells or passes over them: the outline counters in it stand
// where the tasks before have left them, their entries in the task table
// made before the block is taken. The host starts the section again after
// the tenth task, which sets the counters back, and reads on; it takes no
// block from the fifth task to then.
TEST(Pump, SaveBlocksTakenAmongTasksPassedOverAreThoseOfTheirRows) {
    constexpr uint32_t kTasks = 30;
    for (const uint16_t type : {MPP_FILE_TYPE_PROJECT98, MPP_FILE_TYPE_PROJECT2000}) {
        SCOPED_TRACE(testing::Message() << "version " << type);
        const auto tree = [&] { return LargeProject(type, kTasks); };
        std::vector<mpphost::SaveBlockBytes> blocks[2];
        for (const bool cells : {true, false}) {
            PassingHost host(tree(), type);
            host.ReadSection(true);  // the project
            host.session->Section();
            host.session->TakeCells(cells);
            for (uint32_t task = 0; task < kTasks; ++task) {
                if (task == 10) host.session->Section();
                host.session->Read();
                // None taken from the fifth task to the start.
                if (task < 4 || task >= 10) blocks[cells].push_back(host.session->GetData());
            }
            host.session->TakeCells(true);
        }
        ASSERT_EQ(blocks[0].size(), kTasks - 6);
        for (std::size_t n = 0; n < blocks[0].size(); ++n)
            EXPECT_EQ(blocks[0][n], blocks[1][n]) << "block " << n + 1;
        // The outline counters move: the blocks differ from task to task.
        EXPECT_NE(blocks[0][2], blocks[0][3]);
    }
}

// A host passes over some tasks, keeps the block, passes over more, hands
// the block back and reads on with the cells: the rows from the block on,
// numbered from its outline counters, and every assignment with its task
// come as in a reading that takes every cell.
TEST(Pump, ABlockHandedBackAmongTasksPassedOverReadsOnAsAFullReading) {
    const mppfixtures::ScheduleSize size{40, 4, 80};
    for (const uint16_t type : {MPP_FILE_TYPE_PROJECT98, MPP_FILE_TYPE_PROJECT2000}) {
        const auto tree = [&] { return LargeSchedule(type, size); };
        const mpptest::CollectedDocument all = ReadTree(tree(), type);
        ASSERT_EQ(all.SectionNames(), kAllSections);
        const auto &allTasks = all.sections[1].records, &allAssignments = all.sections[3].records;
        ASSERT_EQ(allTasks.size(), size.tasks);
        ASSERT_FALSE(allAssignments.empty());
        // Kept after `kept` tasks, handed back after `more` more.
        for (const auto &[kept, more] : {std::pair{0u, 3u}, {7u, 1u}, {13u, 20u}, {38u, 1u}}) {
            SCOPED_TRACE(testing::Message() << "version " << type << ", kept after " << kept
                                            << " tasks, handed back after " << kept + more);
            PassingHost host(tree(), type);
            host.ReadSection(true);
            host.session->Section();
            host.session->TakeCells(false);
            for (uint32_t task = 0; task < kept; ++task) host.session->Read();
            const mpphost::SaveBlockBytes block = host.session->GetData();
            for (uint32_t task = 0; task < more; ++task) host.session->Read();
            host.session->SetData(block);
            host.session->TakeCells(true);
            host.ReadToTheEnd();
            ASSERT_TRUE(host.assembler.Problems().empty());
            // The rows passed over come as blank rows, then the rows after the block.
            ASSERT_EQ(host.tasks.size(), kept + more + (size.tasks - kept));
            for (uint32_t task = kept; task < size.tasks; ++task) {
                const mpphost::Record &row = host.tasks[kept + more + (task - kept)];
                if (!SameCells(row, allTasks[task])) {
                    ASSERT_EQ(CellTexts(row), CellTexts(allTasks[task])) << "task " << task + 1;
                }
            }
            ASSERT_EQ(host.assignments.size(), allAssignments.size());
            for (std::size_t r = 0; r < allAssignments.size(); ++r)
                ASSERT_EQ(CellTexts(host.assignments[r]), CellTexts(allAssignments[r])) << "assignment " << r;
        }
    }
}

// However the host reads (record by record, keeping the save block and
// handing it back), the document comes as in a reading of all at once:
// every property, every cell, every section in its place.
TEST(Pump, EveryWayOfReadingGivesTheSameDocument) {
    const mppfixtures::ScheduleSize size{160, 12, 320};
    struct Mode {
        const char *what;
        mpptest::ReadMode mode;
    };
    const Mode modes[] = {
        {"record by record", {1, false}},
        {"keeping the save block", {1, true}},
        {"keeping the save block, all at once", {0, true}},
    };
    for (const uint16_t type : {MPP_FILE_TYPE_PROJECT98, MPP_FILE_TYPE_PROJECT2000}) {
        const auto tree = [&] { return LargeSchedule(type, size); };
        const mpptest::CollectedDocument atOnce = ReadTree(tree(), type);
        ASSERT_EQ(atOnce.SectionNames(), kAllSections);
        for (const Mode &m : modes) {
            SCOPED_TRACE(testing::Message() << "version " << type << ", " << m.what);
            const mpptest::CollectedDocument read = ReadTree(tree(), type, m.mode);
            ASSERT_EQ(read.SectionNames(), kAllSections);
            EXPECT_EQ(read.problems, atOnce.problems);
            EXPECT_EQ(read.error, atOnce.error);
            EXPECT_EQ(read.recordsOutOfPlace, 0u);
            EXPECT_TRUE(read.ended);
            ASSERT_EQ(read.properties.size(), atOnce.properties.size());
            for (std::size_t i = 0; i < atOnce.properties.size(); ++i)
                EXPECT_EQ(read.properties[i].text, atOnce.properties[i].text);
            for (std::size_t i = 0; i < atOnce.sections.size(); ++i) {
                const mpptest::CollectedSection &expected = atOnce.sections[i];
                const mpptest::CollectedSection &got = read.sections[i];
                EXPECT_TRUE(got.ended);
                ASSERT_EQ(got.section.fields.size(), expected.section.fields.size());
                ASSERT_EQ(got.records.size(), expected.records.size()) << expected.section.name;
                for (std::size_t r = 0; r < expected.records.size(); ++r) {
                    if (!SameCells(got.records[r], expected.records[r])) {
                        ASSERT_EQ(CellTexts(got.records[r]), CellTexts(expected.records[r]))
                            << expected.section.name << " record " << r;
                    }
                }
            }
        }
    }
}

}  // namespace
