// Assignment behaviour both versions share, each case read from a file
// built by each version's own builder: which assignments have rows, the
// actual dates and the work done, both break answers and the reading cost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assignment2000_builder.h"
#include "assignment98_builder.h"
#include "collected_document.h"
#include "large_assignments.h"
#include "mppfilter/mppfilter.h"
#include "project2000_builder.h"
#include "project98_builder.h"
#include "project_tree.h"
#include "resource2000_builder.h"
#include "resource98_builder.h"
#include "task_rows.h"
#include "versions.h"

namespace {

constexpr const char *kAssignments = "Assignments";

// An assignment of a task to a resource, both by unique ID; work in the
// version's own unit.
struct Assignment {
    uint32_t uniqueId, task, resource;
    double work = 0, actualWork = 0;
};

constexpr uint16_t kStart98 = 7310, kFinish98 = 7312, kStart2000 = 8271, kFinish2000 = 8277;

// Tasks with unique IDs 10 and 20 (IDs 1 and 2), resources 1 and 2, of
// either version's fixture records.
template <class Task, class Resource>
void TwoTasksTwoResources(std::vector<Task> &tasks, std::vector<Resource> &resources) {
    tasks.resize(2);
    resources.resize(2);
    for (uint32_t i = 0; i < 2; ++i) {
        tasks[i].taskId = i + 1;
        tasks[i].uniqueId = 10 * (i + 1);
        tasks[i].name = i == 0 ? u"Design" : u"Build";
        resources[i].uniqueId = resources[i].resourceId = i + 1;
        resources[i].name = i == 0 ? u"Ann" : u"Bob";
    }
}

// The assignments as either version's fixture records, from `start` to
// `finish`.
template <class Built>
std::vector<Built> BuiltAssignments(const std::vector<Assignment> &assignments, uint16_t start, uint16_t finish) {
    std::vector<Built> built;
    for (const Assignment &a : assignments) {
        Built b;
        b.uniqueId = a.uniqueId;
        b.taskUniqueId = a.task;
        b.resourceUniqueId = a.resource;
        b.startDay = start;
        b.finishDay = finish;
        b.work = static_cast<decltype(b.work)>(a.work);
        b.actualWork = static_cast<decltype(b.actualWork)>(a.actualWork);
        built.push_back(b);
    }
    return built;
}

mpphost::TreeEntry Assignments98(const std::vector<Assignment> &assignments) {
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project98);
    std::vector<mppfixtures::Task98> tasks;
    std::vector<mppfixtures::Resource98> resources;
    TwoTasksTwoResources(tasks, resources);
    mppfixtures::SetTasks98(tree, mppfixtures::BuildTasks98(tasks, {}));
    mppfixtures::SetResources98(tree, mppfixtures::BuildResources98(resources, {}));
    mppfixtures::SetAssignments98(tree, mppfixtures::BuildAssignments98(
        BuiltAssignments<mppfixtures::Assignment98>(assignments, kStart98, kFinish98)));
    return tree;
}

mpphost::TreeEntry Assignments2000(const std::vector<Assignment> &assignments) {
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project2000);
    std::vector<mppfixtures::Task2000> tasks;
    std::vector<mppfixtures::Resource2000> resources;
    TwoTasksTwoResources(tasks, resources);
    mppfixtures::SetTasks2000(tree, mppfixtures::BuildTasks2000(tasks, {}));
    mppfixtures::SetResources2000(tree, mppfixtures::BuildResources2000(resources, {}));
    mppfixtures::SetAssignments2000(tree, mppfixtures::BuildAssignments2000(
        BuiltAssignments<mppfixtures::Assignment2000>(assignments, kStart2000, kFinish2000)));
    return tree;
}

struct AssignmentVersion {
    const char *name;
    uint16_t fileType;
    mpphost::TreeEntry (*assignments)(const std::vector<Assignment> &assignments);
    mpphost::TreeEntry (*large)(uint32_t assignments);
    uint16_t startDay, finishDay;  // of every assignment built
    double work;                   // a day's work in the version's unit
    uint32_t noResource;           // the resource of a task's placeholder assignment
};

void PrintTo(const AssignmentVersion &version, std::ostream *out) { *out << version.name; }

class AssignmentVersions : public testing::TestWithParam<AssignmentVersion> {
protected:
    mpptest::CollectedDocument Read(const std::vector<Assignment> &assignments,
                                    mpptest::ReadMode mode = {}) const {
        return mpptest::ReadTree(GetParam().assignments(assignments), GetParam().fileType, mode);
    }
};

std::vector<std::string> Col(const mpptest::CollectedDocument &d, std::string_view field) {
    return mpptest::Column(d, kAssignments, field);
}

// The placeholder the program keeps for a task without resources names
// resource 0xFFFF0001, whose low 16 bits would be resource 1; an
// assignment of a task or resource the file does not hold has no row.
TEST_P(AssignmentVersions, OnlyAssignmentsOfATaskAndAResourceHaveRows) {
    const auto d = Read({{1, 10, GetParam().noResource}, {2, 99, 1}, {3, 10, 3}, {4, 20, 1}});
    EXPECT_EQ(Col(d, "Task Name"), (std::vector<std::string>{"Build"}));
    EXPECT_EQ(Col(d, "Resource Name"), (std::vector<std::string>{"Ann"}));
}

// The program shows an assignment's start as its actual start once work on
// it has begun, and its finish as its actual finish once all of it is done.
TEST_P(AssignmentVersions, ActualDatesFollowTheWorkDone) {
    struct Case {
        double work, done;  // shares of a day's work
        bool started, finished;
    };
    const Case cases[] = {{1, 0, false, false}, {1, 0.25, true, false}, {1, 0.5, true, false},
                          {1, 1, true, true},   {0, 0, false, false}};
    std::vector<Assignment> assignments;
    for (const Case &c : cases)
        assignments.push_back({static_cast<uint32_t>(assignments.size() + 1), 10, 1,
                               c.work * GetParam().work, c.done * GetParam().work});
    const auto d = Read(assignments);
    const std::string start = std::to_string(GetParam().startDay),
                      finish = std::to_string(GetParam().finishDay);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << cases[i].done << " of " << cases[i].work << " done");
        EXPECT_EQ(mpptest::Field(d, kAssignments, i, "Actual Start"), cases[i].started ? start : "NA");
        EXPECT_EQ(mpptest::Field(d, kAssignments, i, "Actual Finish"), cases[i].finished ? finish : "NA");
    }
}

TEST_P(AssignmentVersions, WorkDoneIsZeroPercentWithoutWork) {
    const auto d = Read({{1, 10, 1, 0, GetParam().work / 2}, {2, 20, 1, 0, 0}});
    EXPECT_EQ(Col(d, "% Work Complete"), (std::vector<std::string>{"0", "0"}));
}

TEST_P(AssignmentVersions, BothBreakAnswersGiveTheSameRowsAndEndTheSection) {
    mpptest::ReadMode stepwise;
    stepwise.breakAnswer = 1;
    stepwise.restoreSaveBlock = true;
    const std::vector<Assignment> all = {{3, 10, 1}, {9, 20, 2}, {4, 20, 1}};
    const auto a = Read(all);
    const auto b = Read(all, stepwise);
    ASSERT_EQ(mpptest::SectionRecords(a, kAssignments).size(), 3u);
    for (const char *field : {"Task Name", "Resource Name", "Start"}) EXPECT_EQ(Col(a, field), Col(b, field)) << field;
    ASSERT_NE(b.Find(kAssignments), nullptr);
    EXPECT_TRUE(b.Find(kAssignments)->ended);
    EXPECT_TRUE(b.ended);
}

TEST_P(AssignmentVersions, ReadingCostGrowsLinearlyWithTheAssignments) {
    mpptest::ExpectLinearCost(GetParam().large, GetParam().fileType, kAssignments);
}

INSTANTIATE_TEST_SUITE_P(
    BothVersions, AssignmentVersions,
    testing::Values(AssignmentVersion{"Project98", MPP_FILE_TYPE_PROJECT98, &Assignments98,
                                      &mppfixtures::LargeAssignments98, kStart98, kFinish98, 4800,
                                      mppfixtures::kNoResourceAssignment98},
                    AssignmentVersion{"Project2000", MPP_FILE_TYPE_PROJECT2000, &Assignments2000,
                                      &mppfixtures::LargeAssignments2000, kStart2000, kFinish2000, 6,
                                      mppfixtures::kNoResourceAssignment2000}),
    mpptest::VersionName());

}  // namespace
