// Task behaviour both versions share, each case read from a file built by
// each version's own assembler: link texts, files without links, the save
// block handed back among the tasks and the cost of reading many tasks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "collected_document.h"
#include "document/record_assembler.h"
#include "field_names.h"
#include "large_project98.h"
#include "loader/filter_session.h"
#include "mppfilter/mppfilter.h"
#include "project2000_builder.h"
#include "project98_builder.h"
#include "project_tree.h"
#include "task_rows.h"
#include "test_support.h"
#include "versions.h"

namespace {

using mpptest::Field;

struct Link {
    uint32_t predecessor, successor;
    uint16_t type = 1;  // 0 FF, 1 FS, 2 SF, 3 SS
    uint16_t lagUnit = 7;
    int32_t lag = 0;  // tenths of a minute
};

mppfixtures::ProjectTreeOptions Without(bool linkStream) {
    mppfixtures::ProjectTreeOptions options;
    if (!linkStream) options.omitStorages = {"TBkndCons"};
    return options;
}

// Tasks 1 … count (unique IDs the same), with the links given; without the
// link stream the file has no links storage at all.
// Tasks 1 … count of either version's fixture records.
template <class Task>
std::vector<Task> NumberedTasks(uint32_t count) {
    std::vector<Task> tasks(count);
    for (uint32_t i = 0; i < count; ++i) {
        tasks[i].uniqueId = tasks[i].taskId = i + 1;
        tasks[i].name = u"Task " + std::u16string(1, static_cast<char16_t>(u'0' + (i + 1) % 10));
    }
    return tasks;
}

// The links as either version's fixture records.
template <class Built>
std::vector<Built> BuiltLinks(const std::vector<Link> &links) {
    std::vector<Built> built;
    for (const Link &l : links) built.push_back({l.predecessor, l.successor, l.type, l.lagUnit, l.lag});
    return built;
}

mpphost::TreeEntry Tasks98(uint32_t count, const std::vector<Link> &links, bool linkStream) {
    std::vector<mppfixtures::Task98> tasks = NumberedTasks<mppfixtures::Task98>(count);
    const auto links98 = BuiltLinks<mppfixtures::Link98>(links);
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project98, Without(linkStream));
    auto streams = mppfixtures::BuildTasks98(std::move(tasks), links98);
    if (linkStream) {
        mppfixtures::SetTasks98(tree, std::move(streams));
    } else {
        mppfixtures::SetStream(tree, {"   1", "TBkndTask", "FixFix   0"}, streams.fixed);
        mppfixtures::SetStream(tree, {"   1", "TBkndTask", "FixDeferFix   0"}, streams.variable);
    }
    return tree;
}

mpphost::TreeEntry Tasks2000(uint32_t count, const std::vector<Link> &links, bool linkStream) {
    const auto tasks = NumberedTasks<mppfixtures::Task2000>(count);
    const auto links2000 = BuiltLinks<mppfixtures::Link2000>(links);
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project2000, Without(linkStream));
    mppfixtures::SetTasks2000(tree, mppfixtures::BuildTasks2000(tasks, links2000));
    return tree;
}

struct TaskVersion {
    const char *name;
    uint16_t fileType;
    mpphost::TreeEntry (*tasks)(uint32_t count, const std::vector<Link> &links, bool linkStream);
    mpphost::TreeEntry (*large)(uint32_t tasks);
};

void PrintTo(const TaskVersion &version, std::ostream *out) { *out << version.name; }

class TaskVersions : public testing::TestWithParam<TaskVersion> {
protected:
    mpptest::CollectedDocument Read(uint32_t count, const std::vector<Link> &links,
                                    bool linkStream = true) const {
        return mpptest::ReadTree(GetParam().tasks(count, links, linkStream), GetParam().fileType);
    }
};

// Each link shown in its predecessor's and its successor's row with its
// type and lag; a second link between the same two tasks is a repeat, and
// the first one stays.
TEST_P(TaskVersions, LinksAreShownWithTheirTypeAndLag) {
    struct Case {
        const char *what;
        uint32_t tasks;
        std::vector<Link> links;
        std::vector<std::pair<uint32_t, std::string>> predecessors, successors;  // by task ID
    };
    // Lags in tenths of a minute (tenths of a percent for a percentage)
    // with their format (MPP_DURATION_...), counted with the default working
    // time: 480 minutes a day, 2400 a week, 20 days a month. A
    // finish-to-start link without a lag shows its task alone.
    const Case cases[] = {
        {"two predecessors, a repeat",
         3,
         {{1, 3, 1, 7, 4800}, {2, 3, 3, 5, -600}, {1, 2, 0}, {1, 3, 2}},
         {{1, ""}, {2, "1FF"}, {3, "1FS+1 day,2SS-1 hr"}},
         {{1, "3FS+1 day,2FF"}, {2, "3SS-1 hr"}, {3, ""}}},
        {"lags in minutes, percent and elapsed days",
         12,
         {{7, 12, 1, 7, 0}, {9, 12, 3, 7, 9600}, {5, 6, 1, 3, -300}, {5, 6, 3, 3, 0},
          {4, 5, 0, 19, 500}, {3, 5, 2, 8, 21600}, {2, 3, 1, 8, 14400}},
         {{12, "7,9SS+2 days"}, {6, "5FS-30 mins"}, {5, "4FF+50%,3SF+1.5 edays"},
          {3, "2FS+1 eday"}, {1, ""}},
         {{7, "12"}, {9, "12SS+2 days"}, {5, "6FS-30 mins"}, {12, ""}}},
        {"weeks, months, fractions, an estimate and a format the program has not",
         4,
         {{1, 2, 1, 9, 24000}, {1, 3, 1, 9, 48000}, {2, 3, 3, 7, 1600}, {3, 4, 1, 11, 96000},
          {1, 4, 1, 39, 9600}, {2, 4, 0, 2, 1200}},
         {{2, "1FS+1 wk"}, {3, "1FS+2 wks,2SS+0.33 days"}, {4, "3FS+1 mon,1FS+2 days,2FF+2 hrs"}},
         {{1, "2FS+1 wk,3FS+2 wks,4FS+2 days"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto d = Read(c.tasks, c.links);
        for (const auto &[id, text] : c.predecessors)
            EXPECT_EQ(Field(d, id - 1, "Unique ID Predecessors"), text) << "task " << id;
        for (const auto &[id, text] : c.successors)
            EXPECT_EQ(Field(d, id - 1, "Unique ID Successors"), text) << "task " << id;
    }
}

// Two tasks linked from many: each link given twice, the second time as
// start-to-start, in ID order and backwards. Every task keeps the first
// link of each pair, in file order, below the count that a task's list is
// looked through and above it.
TEST_P(TaskVersions, ManyLinksKeepTheFirstOfEachInFileOrder) {
    for (const bool backwards : {false, true})
        for (const bool second : {false, true})
            for (const uint32_t count : {3u, 15u, 16u, 17u, 40u}) {
                SCOPED_TRACE(testing::Message() << count << " links" << (backwards ? ", backwards" : "")
                                                << (second ? ", a second successor" : ""));
                std::vector<uint32_t> order;
                for (uint32_t p = 1; p <= count; ++p) order.push_back(backwards ? count + 1 - p : p);
                std::vector<Link> links;
                for (uint16_t type : {uint16_t{1}, uint16_t{3}})
                    for (uint32_t p : order) {
                        links.push_back({p, count + 1, type});
                        if (second) links.push_back({p, count + 2, type == 1 ? uint16_t{0} : type});
                    }
                const auto d = Read(count + 2, links);
                // The link texts expected, "3,1,..." or "3FF,1FF,...": each link's
                // task and type (none for finish-to-start without a lag).
                auto links_text = [](const std::vector<uint32_t> &tasks, const char *type) {
                    std::string text;
                    for (uint32_t p : tasks) {
                        if (!text.empty()) text.append(",");
                        text.append(std::to_string(p)).append(type);
                    }
                    return text;
                };
                EXPECT_EQ(Field(d, count, "Unique ID Predecessors"), links_text(order, ""));
                EXPECT_EQ(Field(d, count + 1, "Unique ID Predecessors"), second ? links_text(order, "FF") : "");
                std::string successors = links_text({count + 1}, "");
                if (second) successors.append(",").append(links_text({count + 2}, "FF"));
                EXPECT_EQ(Field(d, 0, "Unique ID Successors"), successors);
            }
}

TEST_P(TaskVersions, WithoutLinkStreamsBothLinkCellsHoldASpace) {
    const auto d = Read(1, {}, false);
    EXPECT_EQ(Field(d, 0, "Unique ID Predecessors"), " ");
    EXPECT_EQ(Field(d, 0, "Unique ID Successors"), " ");
}

// The links and the variable-data index are given back when the task rows
// are written; a save block handed back that sets the reading among the
// tasks again reads them again: the rows after it come as they came the
// first time, their links among them.
TEST_P(TaskVersions, AfterTheDocumentASaveBlockFromAmongTheTasksReadsThemAgainWhole) {
    const uint16_t fileType = GetParam().fileType;
    mpptest::CollectedDocument document;
    mpptest::Collector collector(document);
    mpphost::RecordAssembler assembler(collector, fileType);
    assembler.breakAnswer = 1;  // one record a read
    mpphost::OutputTable table;
    assembler.Install(table);
    auto handles = mpptest::Handles(GetParam().large(12));
    mpphost::FilterSession session(mpptest::Filter(), table, assembler.UserWord(), 0);
    ASSERT_EQ(session.Open(handles->Root(), fileType), MPP_OK);
    std::optional<mpphost::SaveBlockBytes> kept;
    for (int calls = 0; !assembler.DocumentEnded() && calls < 1000; ++calls) {
        session.Section();
        while (!assembler.SectionEnded() && !assembler.DocumentEnded()) {
            session.Read();
            const mpptest::CollectedSection *tasks = document.Find("Tasks");
            if (!kept && tasks != nullptr && tasks->records.size() == 3) kept = session.GetData();
        }
    }
    ASSERT_TRUE(assembler.DocumentEnded());
    ASSERT_TRUE(kept.has_value());
    const std::size_t sections = document.sections.size();
    session.SetData(*kept);
    session.Section();
    for (int calls = 0; !assembler.SectionEnded() && calls < 100; ++calls) session.Read();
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
    const std::size_t predecessors = mpptest::FieldIndex(first.section, "Unique ID Predecessors");
    EXPECT_FALSE(first.records[5][predecessors].text.empty()) << "the tasks have links";
}

// Each task is found and the links are built once per document; variable
// data, link partners and sub-projects are indexed once.
TEST_P(TaskVersions, ReadingCostGrowsLinearlyWithTheTasks) {
    mpptest::ExpectLinearCost(GetParam().large, GetParam().fileType);
}

INSTANTIATE_TEST_SUITE_P(
    BothVersions, TaskVersions,
    testing::Values(
        TaskVersion{"Project98", MPP_FILE_TYPE_PROJECT98, &Tasks98, &mppfixtures::LargeProject98},
        TaskVersion{"Project2000", MPP_FILE_TYPE_PROJECT2000, &Tasks2000, &mppfixtures::LargeProject2000}),
    mpptest::VersionName());

}  // namespace
