// The whole generated schedules of tools/make_large, converted by mppdump:
// every task, resource and assignment is there, and each assignment shows
// the task and the resource it was generated for.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "converter_run.h"
#include "large_schedule.h"
#include "test_support.h"

namespace {

using nlohmann::json;

using Run = mpptest::CommandRun;

// Runs a program of the build with standard error thrown away.
Run Tool(const char *path, const std::string &arguments) {
    return mpptest::RunCommand(std::string("'") + path + "' " + arguments + " 2>/dev/null");
}

using mpptest::FieldIndex;
using mpptest::SectionNamed;

// The number of a value cell; -1 when it has none.
int64_t Number(const json &cell) {
    const auto value = cell.find("value");
    return value != cell.end() && value->is_number_integer() ? value->get<int64_t>() : -1;
}
std::string Text(const json &cell) { return cell.value("text", ""); }

void ExpectWholeSchedule(const char *version) {
    SCOPED_TRACE(std::string("Project ") + version);
    constexpr uint32_t kTasks = 50, kResources = 7, kAssignments = 120;
    const std::string path = mpptest::TemporaryDirectory() + "/whole" + version + ".mpp";
    ASSERT_EQ(Tool(MAKE_LARGE_PATH, std::string(version) + " whole 50 7 120 '" + path + "'").status, 0);
    const Run run = Tool(MPPDUMP_PATH, "--format json '" + path + "'");
    ASSERT_EQ(run.status, 0);
    const json doc = json::parse(run.out);

    const json &tasks = SectionNamed(doc, "Tasks");
    ASSERT_EQ(tasks["records"].size(), kTasks);
    const std::size_t taskId = FieldIndex(tasks, "ID"), taskUid = FieldIndex(tasks, "Unique ID"),
                      taskName = FieldIndex(tasks, "Task Name"), taskStart = FieldIndex(tasks, "Start");
    for (uint32_t k = 0; k < kTasks; ++k) {
        const json &task = tasks["records"][k];
        ASSERT_EQ(Number(task[taskId]), k + 1);
        EXPECT_EQ(Number(task[taskUid]), mppfixtures::kScheduleFirstTaskUniqueId + k);
    }

    const json &resources = SectionNamed(doc, "Resources");
    ASSERT_EQ(resources["records"].size(), kResources);
    const std::size_t resourceId = FieldIndex(resources, "ID"),
                      resourceUid = FieldIndex(resources, "Unique ID"),
                      resourceName = FieldIndex(resources, "Resource Name");
    for (uint32_t k = 0; k < kResources; ++k) {
        const json &resource = resources["records"][k];
        ASSERT_EQ(Number(resource[resourceId]), k + 1);
        EXPECT_EQ(Number(resource[resourceUid]), mppfixtures::kScheduleFirstResourceUniqueId + k);
        EXPECT_EQ(Text(resource[resourceName]), "Resource " + std::to_string(k + 1));
    }

    // Assignment k is the n-th of task ⌊k·T / A⌋ + 1 and has resource
    // (task − 1 + n) mod R + 1; it shows that task's name and start and that
    // resource's name, found through their unique IDs.
    const json &assignments = SectionNamed(doc, "Assignments");
    ASSERT_EQ(assignments["records"].size(), kAssignments);
    const std::size_t id = FieldIndex(assignments, "ID"), rid = FieldIndex(assignments, "Resource ID"),
                      name = FieldIndex(assignments, "Task Name"),
                      rname = FieldIndex(assignments, "Resource Name"),
                      start = FieldIndex(assignments, "Start");
    std::set<std::pair<int64_t, int64_t>> pairs;
    int64_t previousTask = 0, nth = 0;
    for (uint32_t k = 0; k < kAssignments; ++k) {
        SCOPED_TRACE("assignment " + std::to_string(k + 1));
        const json &a = assignments["records"][k];
        const int64_t task = k * kTasks / kAssignments + 1;
        nth = task == previousTask ? nth + 1 : 0;
        previousTask = task;
        const int64_t resource = (task - 1 + nth) % kResources + 1;
        ASSERT_EQ(Number(a[id]), task);
        ASSERT_EQ(Number(a[rid]), resource);
        EXPECT_TRUE(pairs.insert({task, resource}).second) << "a task with a resource twice";
        const json &itsTask = tasks["records"][task - 1];
        EXPECT_EQ(Text(a[name]), Text(itsTask[taskName]));
        // The same day: the fixture's assignments hold time words of their own.
        EXPECT_EQ(Text(a[start]).substr(0, 10), Text(itsTask[taskStart]).substr(0, 10));
        EXPECT_EQ(Text(a[rname]), Text(resources["records"][resource - 1][resourceName]));
    }
    // Every resource has its turn.
    std::set<int64_t> used;
    for (const auto &pair : pairs) used.insert(pair.second);
    EXPECT_EQ(used.size(), kResources);
}

TEST(MakeLarge, WholeScheduleReadsWithEveryRecordJoined) {
    ExpectWholeSchedule("98");
    ExpectWholeSchedule("2000");
}

TEST(MakeLarge, RefusesSizesItCannotMake) {
    const std::string path = mpptest::TemporaryDirectory() + "/refused.mpp";
    for (const char *sizes : {"whole 5 2 11", "whole 0 2 1", "whole 5 0 1", "whole 5 2 x", "whole 5 2",
                              "tasks 10000001", "tasks -3", "assignments 1e3"}) {
        SCOPED_TRACE(sizes);
        EXPECT_EQ(Tool(MAKE_LARGE_PATH, std::string("98 ") + sizes + " '" + path + "'").status, 2);
        EXPECT_FALSE(std::ifstream(path).good());
    }
    EXPECT_EQ(Tool(MAKE_LARGE_PATH, "98 whole 5 2 10 '" + path + "'").status, 0);
}

}  // namespace
