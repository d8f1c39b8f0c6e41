// Writes the bundled sample files: one Project 98 and one Project 2000
// schedule, synthetic, made with the fixture writer.
#include <cstdio>
#include <exception>
#include <string>

#include "compound_writer.h"
#include "le_bytes.h"
#include "project2000_builder.h"
#include "project98_builder.h"
#include "project_settings.h"
#include "project_tree.h"

namespace {

using mppfixtures::ChainedData;
using mppfixtures::CustomItem;
using mppfixtures::Link98;
using mppfixtures::Task98;

// From 1 January 1984 to 1 January 2004 there are 20 * 365 + 5 = 7305 days; four more reach the
// 5th, and counting from 1 gives 7310.
constexpr uint16_t kMonday5January2004 = 7310;  // day numbers count from 1984-01-01 as 1
constexpr uint32_t kHour = 600;                 // tenths of a minute
constexpr uint32_t kDay = 8 * kHour;
// Work uses a finer unit than durations, so an hour is 60000 here but 600 in kHour. Mixing the two
// puts a value off by a factor of 100.
constexpr uint64_t kWorkHour = 60000;           // thousandths of a minute
constexpr uint16_t kEight = 4800;               // 08:00 in tenths of a minute

std::vector<uint8_t> Double(double value) { return mppfixtures::LeBytes().F64(value).Take(); }
// A custom date at 08:00: {u16 tenths of a minute after midnight, u16 day}.
std::vector<uint8_t> Day(uint16_t day) { return mppfixtures::LeBytes().U16(kEight).U16(day).Take(); }

// Offsets and lengths run straight through the calendar, weekends included. The finish day counts
// as part of the task, so days must be at least 1. "Sign the lease", with offset 3 and 3 days,
// runs from 7313 to 7315.
Task98 MakeTask(uint32_t id, std::u16string name, uint16_t level, uint16_t startOffset,
                uint16_t days) {
    Task98 t;
    t.uniqueId = id;
    t.taskId = id;
    t.name = std::move(name);
    t.outlineLevel = level;
    t.duration = days * kDay;
    t.remainingDuration = t.duration;
    t.startDay = static_cast<uint16_t>(kMonday5January2004 + startOffset);
    t.finishDay = static_cast<uint16_t>(t.startDay + days - 1);
    t.work = days * 8 * kWorkHour;
    // Each day costs 400.00, so a task of 3 days holds 120000.
    t.cost = days * 40000;  // hundredths
    // Early and late dates are equal, which leaves the tasks no slack.
    t.earlyStartDay = t.lateStartDay = t.startDay;
    t.earlyFinishDay = t.lateFinishDay = t.finishDay;
    return t;
}

mppfixtures::Tasks98 SampleTasks() {
    // Texts, the link and the note live in this shared block, and the tasks keep only the
    // positions returned here. The block passed to the builder must therefore be the one these
    // positions came from.
    ChainedData variable;
    const uint32_t contact = variable.AddText(u"Ask facilities first");
    const uint32_t link = variable.Add(mppfixtures::HyperlinkRecord(
        u"Lease terms", u"http://example.com/lease", u"section-4"));
    const uint32_t note = variable.AddText(u"Boxes are in the basement.");

    // IDs run from 1 in list order, so tasks[2] below is task 3. A summary task spans its
    // children: "Move" starts at 8 for 10 days and covers "Pack" and "Carry".
    std::vector<Task98> tasks = {
        MakeTask(1, u"Office move", 1, 0, 20),     MakeTask(2, u"Plan", 2, 0, 6),
        MakeTask(3, u"Choose the floor", 3, 0, 3), MakeTask(4, u"Sign the lease", 3, 3, 3),
        MakeTask(5, u"Move", 2, 8, 10),            MakeTask(6, u"Pack", 3, 8, 4),
        MakeTask(7, u"Carry", 3, 10, 4),           MakeTask(8, u"Unpack", 2, 16, 4),
    };
    tasks[0].flags12 = 0x02;  // critical
    tasks[2].customFlags = 0x2;  // Flag1
    tasks[2].custom = {{106, mppfixtures::PositionReference(contact)},  // Text1
                       {137, Double(42.5)},                            // Number1
                       {237, Double(1250.0)},                          // Cost1
                       {174, Day(kMonday5January2004 + 2)}};           // Date1
    tasks[3].custom = {{236, mppfixtures::PositionReference(link)}};
    tasks[5].custom = {{247, mppfixtures::PositionReference(note)}};
    // "Carry" has 4 * 8 = 32 hours of work, so 8 hours done make a quarter of it.
    tasks[6].actualWork = 8 * kWorkHour;

    // Each entry holds predecessor, successor, type, lag format and lag. The lag is in tenths of a
    // minute whatever its format: 2 days are 9600, and -600 is 60 minutes back. Together the
    // entries use all four link types.
    const std::vector<Link98> links = {
        {3, 4, 1, 7, 0},                   // Choose → Sign: FS
        {4, 6, 1, 7, static_cast<int32_t>(2 * kDay)},  // FS + 2 days
        {6, 7, 3, 5, static_cast<int32_t>(4 * kHour)}, // SS + 4 hrs
        {7, 8, 0, 7, 0},                   // FF
        {3, 8, 2, 3, -600},                // SF - 60 mins
    };
    // Project 98's own 316-byte task records.
    return mppfixtures::BuildTasks98(std::move(tasks), links, std::move(variable), true);
}

// The same project as the Project 98 sample, in the Project 2000 format.
mppfixtures::Tasks2000 SampleTasks2000() {
    struct Row {
        const char16_t *name;
        uint16_t level, startOffset, days;
    };
    // These rows repeat names, levels, offsets and lengths from SampleTasks, so a change to one
    // list has to be made in the other too.
    const Row rows[] = {{u"Office move", 1, 0, 20},     {u"Plan", 2, 0, 6},
                        {u"Choose the floor", 3, 0, 3}, {u"Sign the lease", 3, 3, 3},
                        {u"Move", 2, 8, 10},            {u"Pack", 3, 8, 4},
                        {u"Carry", 3, 10, 4},           {u"Unpack", 2, 16, 4}};
    std::vector<mppfixtures::Task2000> tasks;
    uint32_t id = 0;
    for (const Row &row : rows) {
        mppfixtures::Task2000 t;
        // Counting from 1 in row order gives the IDs that the links at the end refer to.
        t.uniqueId = t.taskId = ++id;
        t.name = row.name;
        t.outlineLevel = row.level;
        t.duration = row.days * kDay;
        t.startDay = static_cast<uint16_t>(kMonday5January2004 + row.startOffset);
        t.finishDay = static_cast<uint16_t>(t.startDay + row.days - 1);
        // Work is a floating-point number in this format, but in the same thousandths of a minute:
        // 3 days give 1440000.
        t.work = static_cast<double>(row.days * 8 * kWorkHour);
        t.cost = row.days * 40000.0;
        t.earlyStartDay = t.lateStartDay = t.startDay;
        t.earlyFinishDay = t.lateFinishDay = t.finishDay;
        tasks.push_back(std::move(t));
    }
    // The flag bits sit four places higher than in the Project 98 record, so 0x2 becomes 0x20.
    tasks[2].customFlagWord = 0x2 << 4;  // Flag1
    // Unlike the Project 98 sample, each item is built straight from its value, with no shared
    // block or positions to keep in step.
    tasks[2].items = {mppfixtures::TextItem(0x0E00, u"Ask facilities first"),
                      mppfixtures::EightByteItem(0x2D00, 42.5),
                      mppfixtures::EightByteItem(0x8600, 1250.0),
                      mppfixtures::DateItem(0x5000, kEight, kMonday5January2004 + 2)};
    tasks[3].items = {mppfixtures::HyperlinkItem(u"Lease terms", u"http://example.com/lease",
                                                 u"section-4")};
    // Only predecessor and successor are given. The remaining members keep their defaults, so the
    // types and lags set in SampleTasks are not repeated here.
    return mppfixtures::BuildTasks2000(tasks, {{3, 4}, {4, 6}, {6, 7}, {7, 8}, {3, 8}});
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_examples DIRECTORY\n");
        return 2;
    }
    const std::string directory = argv[1];
    // A failure in the second half leaves the finished Project 98 file in the directory. The exit
    // code is 1 then, and 2 for a wrong call.
    try {
        mppfixtures::ProjectTreeOptions options;
        // The values go in by position, and the last two lists pair up entry by entry: "Duration"
        // with "40d". The pound sign's byte stands in a literal of its own because a hex escape
        // would otherwise swallow the digits that follow.
        options.text = {"Office move",
                        "Moving the team to the new floor",
                        "Ada Lovelace",
                        "move, office",
                        "A small sample schedule",
                        "Facilities",
                        "Analytical Engines Ltd",
                        "Charles Babbage",
                        {"Start", "Finish", "Duration", "Work", "Cost", "% Complete",
                         "% Work Complete"},
                        {"Mon 05/01/04", "Fri 27/02/04", "40d", "960h",
                         "\xA3" "12,400.00", "35%", "30%"}};
        // The working time real files hold, and the times of day of the
        // project's start and finish (the summary information has the dates).
        mppfixtures::ProjectSettings settings;
        settings.start = mppfixtures::PropsDate{kEight, kMonday5January2004};
        // 10200 tenths of a minute are 1020 minutes, or 17:00. Day 53 after 5 January is 27
        // February, which must match the "Finish" text above.
        settings.finish = mppfixtures::PropsDate{10200, kMonday5January2004 + 53};
        // The tree comes first, since settings and tasks are put into it, and both must be in
        // place before the file is written. Both versions start from the same options and
        // settings.
        mpphost::TreeEntry project98 =
            mppfixtures::ProjectTree(mppfixtures::Version::Project98, options);
        mppfixtures::SetProjectSettings(project98, mppfixtures::Version::Project98, settings);
        mppfixtures::SetTasks98(project98, SampleTasks());
        mppfixtures::WriteCompoundFile(project98, directory + "/sample98.mpp");
        mpphost::TreeEntry project2000 =
            mppfixtures::ProjectTree(mppfixtures::Version::Project2000, options);
        mppfixtures::SetProjectSettings(project2000, mppfixtures::Version::Project2000, settings);
        mppfixtures::SetTasks2000(project2000, SampleTasks2000());
        mppfixtures::WriteCompoundFile(project2000, directory + "/sample2000.mpp");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make_examples: %s\n", e.what());
        return 1;
    }
    return 0;
}
