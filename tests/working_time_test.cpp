// The project's working time from the version storage's "Props": lags and
// durations in days, weeks and months count with it, as the program shows
// them; a value missing, zero or beyond what a day, a week or a month holds
// keeps the default (480 minutes a day, 2400 a week, 20 days a month). The
// project's start and finish take their times of day from the same stream.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "collected_document.h"
#include "field_names.h"
#include "mppfilter/mppfilter.h"
#include "mppfilter/mppfilter_cells.h"
#include "project2000_builder.h"
#include "project98_builder.h"
#include "project_settings.h"
#include "project_tree.h"
#include "versions.h"

namespace {

using mppfixtures::ProjectSettings;
using mppfixtures::PropsDate;

constexpr uint16_t kMonday5January2004 = 7310;

// Task 1, linked to task 2 finish-to-start with a lag of 420 minutes in
// days; task 2 of 2100 minutes in weeks; task 3 of 8400 minutes in months.
constexpr int32_t kLag = 4200;  // tenths of a minute
constexpr uint32_t kWeekDuration = 21000, kMonthDuration = 84000;

mppfixtures::ProjectTreeOptions WithProjectDates() {
    mppfixtures::ProjectTreeOptions options;
    options.text.projectFields = {"Start", "Finish", "Duration", "Work", "Cost", "% Complete",
                                  "% Work Complete"};
    options.text.projectValues = {"Mon 05/01/04", "Fri 09/01/04", "5d", "40h", "0", "0%", "0%"};
    return options;
}

template <class Task>
std::vector<Task> ThreeTasks() {
    std::vector<Task> tasks(3);
    for (uint32_t i = 0; i < 3; ++i) {
        tasks[i].uniqueId = tasks[i].taskId = i + 1;
        tasks[i].name = u"Task " + std::u16string(1, static_cast<char16_t>(u'1' + i));
        tasks[i].startDay = kMonday5January2004;
        tasks[i].finishDay = kMonday5January2004;
    }
    tasks[1].duration = kWeekDuration;
    tasks[2].duration = kMonthDuration;
    return tasks;
}

mpphost::TreeEntry Tree98(const std::optional<ProjectSettings> &settings) {
    auto tasks = ThreeTasks<mppfixtures::Task98>();
    tasks[1].durationUnit = MPP_DURATION_WEEKS;
    tasks[2].durationUnit = MPP_DURATION_MONTHS;
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project98, WithProjectDates());
    if (settings) mppfixtures::SetProjectSettings(tree, mppfixtures::Version::Project98, *settings);
    mppfixtures::SetTasks98(tree, mppfixtures::BuildTasks98(tasks, {{1, 2, 1, MPP_DURATION_DAYS, kLag}}));
    return tree;
}

mpphost::TreeEntry Tree2000(const std::optional<ProjectSettings> &settings) {
    auto tasks = ThreeTasks<mppfixtures::Task2000>();
    tasks[1].durationFormat = MPP_DURATION_WEEKS;
    tasks[2].durationFormat = MPP_DURATION_MONTHS;
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project2000, WithProjectDates());
    if (settings) mppfixtures::SetProjectSettings(tree, mppfixtures::Version::Project2000, *settings);
    mppfixtures::SetTasks2000(tree, mppfixtures::BuildTasks2000(tasks, {{1, 2, 1, MPP_DURATION_DAYS, kLag}}));
    return tree;
}

struct Version {
    const char *name;
    uint16_t fileType;
    mpphost::TreeEntry (*tree)(const std::optional<ProjectSettings> &settings);
};

class WorkingTime : public testing::TestWithParam<Version> {
protected:
    mpptest::CollectedDocument Read(const std::optional<ProjectSettings> &settings) const {
        mpptest::ReadMode mode;
        mode.askShownForms = true;
        return mpptest::ReadTree(GetParam().tree(settings), GetParam().fileType, mode);
    }
};

std::string Shown(const mpptest::CollectedDocument &d, const std::string &section, std::size_t row,
                  std::string_view field) {
    return mpptest::CellNamed(d, section, row, field).text;
}

ProjectSettings Settings(std::optional<uint32_t> day, std::optional<uint32_t> week,
                         std::optional<uint16_t> month) {
    ProjectSettings s;
    s.minutesPerDay = day;
    s.minutesPerWeek = week;
    s.daysPerMonth = month;
    return s;
}

TEST_P(WorkingTime, LagsAndDurationsCountWithTheProjectsWorkingTime) {
    struct Case {
        const char *what;
        std::optional<ProjectSettings> settings;
        const char *lag, *week, *month;
    };
    const Case cases[] = {
        {"a day of 420 minutes, a week of 2100", Settings(420, 2100, 20), "1FS+1 day", "1 wk", "1 mon"},
        {"a month of 10 such days", Settings(420, 2100, 10), "1FS+1 day", "1 wk", "2 mons"},
        {"the defaults as real files hold them", ProjectSettings{}, "1FS+0.88 days", "0.88 wks",
         "0.88 mons"},
        {"no Props entries", Settings(std::nullopt, std::nullopt, std::nullopt), "1FS+0.88 days",
         "0.88 wks", "0.88 mons"},
        // Project 2000 trees keep a "Props" without the project's entries.
        {"no Props stream", std::nullopt, "1FS+0.88 days", "0.88 wks", "0.88 mons"},
        {"zeros keep the defaults", Settings(0, 0, 0), "1FS+0.88 days", "0.88 wks", "0.88 mons"},
        {"more than a day, a week or a month holds", Settings(1441, 10081, 32), "1FS+0.88 days",
         "0.88 wks", "0.88 mons"},
        {"all ones", Settings(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF), "1FS+0.88 days", "0.88 wks",
         "0.88 mons"},
        {"only the day set", Settings(420, std::nullopt, std::nullopt), "1FS+1 day", "0.88 wks",
         "1 mon"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto d = Read(c.settings);
        EXPECT_EQ(Shown(d, "Tasks", 1, "Unique ID Predecessors"), c.lag);
        EXPECT_EQ(Shown(d, "Tasks", 1, "Duration"), c.week);
        EXPECT_EQ(Shown(d, "Tasks", 2, "Duration"), c.month);
    }
}

// The project's start and finish are dates of the summary information; the
// times of day come from keys 2 and 3 of "Props", and without them the
// dates stand alone.
TEST_P(WorkingTime, TheProjectsStartAndFinishTakeTheirTimesOfDay) {
    ProjectSettings timed;
    timed.start = PropsDate{6000, kMonday5January2004};  // 10:00
    timed.finish = PropsDate{10200, kMonday5January2004 + 4};
    ProjectSettings startOnly;
    startOnly.start = PropsDate{4800, kMonday5January2004};
    struct Case {
        const char *what;
        std::optional<ProjectSettings> settings;
        const char *start, *finish;
    };
    const Case cases[] = {
        {"both times", timed, "Mon 05/01/04 10:00", "Fri 09/01/04 17:00"},
        {"the start's time alone", startOnly, "Mon 05/01/04 08:00", "Fri 09/01/04"},
        {"no Props stream", std::nullopt, "Mon 05/01/04", "Fri 09/01/04"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto d = Read(c.settings);
        EXPECT_EQ(Shown(d, "Project", 0, "Start"), c.start);
        EXPECT_EQ(Shown(d, "Project", 0, "Finish"), c.finish);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, WorkingTime,
                         testing::Values(Version{"Project98", MPP_FILE_TYPE_PROJECT98, Tree98},
                                         Version{"Project2000", MPP_FILE_TYPE_PROJECT2000, Tree2000}),
                         mpptest::VersionName{});

}  // namespace
