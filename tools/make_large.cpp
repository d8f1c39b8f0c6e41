// Writes a generated schedule of any size, for timing the converter on
// large files:
//   make_large 98|2000 tasks COUNT OUT.mpp
//   make_large 98|2000 assignments COUNT OUT.mpp
//   make_large 98|2000 whole TASKS RESOURCES ASSIGNMENTS OUT.mpp
// ("tasks": COUNT tasks with two links each; "assignments": COUNT
// assignments over COUNT / 2 + 1 tasks and ten resources; "whole": tasks as
// "tasks" makes them, resources with calendars and custom texts, and
// assignments spread over both, as fixtures/large_schedule.h describes).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "compound_writer.h"
#include "large_assignments.h"
#include "large_project98.h"
#include "large_schedule.h"

namespace {

constexpr unsigned long kMostRecords = 10000000;

int Usage() {
    std::fprintf(stderr,
                 "usage: make_large 98|2000 tasks|assignments COUNT OUT.mpp\n"
                 "       make_large 98|2000 whole TASKS RESOURCES ASSIGNMENTS OUT.mpp\n");
    return 2;
}

// A count of records from 1 to kMostRecords, digits only.
std::optional<uint32_t> Count(const char *text) {
    if (text[0] < '0' || text[0] > '9') return std::nullopt;
    char *end = nullptr;
    const unsigned long count = std::strtoul(text, &end, 10);
    if (*end != '\0' || count == 0 || count > kMostRecords) return std::nullopt;
    return static_cast<uint32_t>(count);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) return Usage();
    const std::string version = argv[1], what = argv[2];
    const bool whole = what == "whole";
    if (argc != (whole ? 7 : 5)) return Usage();
    std::optional<uint32_t> counts[3];
    for (int i = 0; i < (whole ? 3 : 1); ++i) counts[i] = Count(argv[3 + i]);
    const bool countsGood = counts[0] && (!whole || (counts[1] && counts[2]));
    if (!countsGood || (version != "98" && version != "2000") ||
        (what != "tasks" && what != "assignments" && !whole)) {
        std::fprintf(stderr,
                     "make_large: 98 or 2000, tasks, assignments or whole, and counts from 1 to %lu\n",
                     kMostRecords);
        return 2;
    }
    const bool v98 = version == "98";
    const char *out = argv[whole ? 6 : 4];
    const mppfixtures::ScheduleSize size{*counts[0], counts[1].value_or(0), counts[2].value_or(0)};
    if (whole && !mppfixtures::ScheduleFits(size)) {
        std::fprintf(stderr,
                     "make_large: no more assignments than tasks × resources (a task has each "
                     "resource once)\n");
        return 2;
    }
    try {
        const mpphost::TreeEntry tree =
            whole ? (v98 ? mppfixtures::LargeSchedule98(size) : mppfixtures::LargeSchedule2000(size))
            : what == "tasks"
                ? (v98 ? mppfixtures::LargeProject98(size.tasks) : mppfixtures::LargeProject2000(size.tasks))
                : (v98 ? mppfixtures::LargeAssignments98(size.tasks)
                       : mppfixtures::LargeAssignments2000(size.tasks));
        mppfixtures::WriteCompoundFile(tree, out);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make_large: %s\n", e.what());
        return 1;
    }
    return 0;
}
