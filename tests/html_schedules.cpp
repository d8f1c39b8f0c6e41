// Writes the schedules the HTML page is tried on in a browser:
//   large.mpp     5,000 tasks (Project 98) in groups of ten: an outline three
//                 levels deep with summaries whose dates span their subtasks,
//                 a milestone per group, links of all four types, some
//                 progress, twenty resources and an assignment for every
//                 task that is neither a summary nor a milestone;
//   escaping.mpp  a small schedule whose title, author, task names and
//                 resource name are markup and script.
// usage: write_html_schedules DIRECTORY [TASKS]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "assignment98_builder.h"
#include "compound_writer.h"
#include "project98_builder.h"
#include "project_tree.h"
#include "resource98_builder.h"

namespace {

using mppfixtures::Assignment98;
using mppfixtures::Link98;
using mppfixtures::Resource98;
using mppfixtures::Task98;

constexpr uint16_t kFirstDay = 7310;  // 2004-01-05, day numbers count from 1984-01-01 as 1
constexpr uint32_t kDay = 4800;       // tenths of a minute in a day of work
constexpr uint64_t kWorkHour = 60000;  // thousandths of a minute
constexpr uint8_t kMilestone = 0x01, kSummary = 0x20;
// Link types as Project 98 keeps them.
constexpr uint16_t kFF = 0, kFS = 1, kSF = 2, kSS = 3;
constexpr uint32_t kResources = 20;

std::u16string Ascii(const std::string &text) { return std::u16string(text.begin(), text.end()); }

// `prefix` and `rest` as one text (built by appending: GCC 12 warns falsely
// of overlapping copies in `"..." + std::string`).
std::string Cat(std::string_view prefix, std::string_view rest) {
    std::string text(prefix);
    text.append(rest);
    return text;
}

Task98 MakeTask(uint32_t id, const std::string &name, uint16_t level, uint16_t start, uint16_t finish,
                uint8_t flags = 0) {
    Task98 t;
    t.uniqueId = t.taskId = id;
    t.name = Ascii(name);
    t.outlineLevel = level;
    t.startDay = start;
    t.finishDay = finish;
    t.flags12 = flags;
    t.duration = (flags & kMilestone) ? 0 : static_cast<uint32_t>(finish - start + 1) * kDay;
    t.remainingDuration = t.duration;
    t.work = (flags & kMilestone) ? 0 : (finish - start + 1) * 8 * kWorkHour;
    return t;
}

// Group g of ten tasks, its first unique ID 10 g + 1, starting 3 g days in:
//   1 summary (L1) over 2 … 10
//   2 summary (L2) over 3 … 5     3, 4 FS from 3, 5 SS from 4
//   6 summary (L2) over 7, 8      7 FS from 5, 8 milestone FF from 7
//   9 (L2) SF from 10             10 (L2) FS from 8
void AddGroup(uint32_t g, std::vector<Task98> &tasks, std::vector<Link98> &links) {
    const uint32_t u = 10 * g;
    const auto day = [&](int offset) { return static_cast<uint16_t>(kFirstDay + 3 * g + offset); };
    const std::string n = std::to_string(g + 1);
    tasks.push_back(MakeTask(u + 1, Cat("Phase ", n), 1, day(0), day(9), kSummary));
    tasks.push_back(MakeTask(u + 2, Cat("Design ", n), 2, day(0), day(4), kSummary));
    tasks.push_back(MakeTask(u + 3, Cat("Sketch ", n), 3, day(0), day(1)));
    tasks.push_back(MakeTask(u + 4, Cat("Review ", n), 3, day(2), day(3)));
    tasks.push_back(MakeTask(u + 5, Cat("Revise ", n), 3, day(2), day(4)));
    tasks.push_back(MakeTask(u + 6, Cat("Build ", n), 2, day(5), day(6), kSummary));
    tasks.push_back(MakeTask(u + 7, Cat("Assemble ", n), 3, day(5), day(6)));
    tasks.push_back(MakeTask(u + 8, Cat("Built ", n), 3, day(6), day(6), kMilestone));
    tasks.push_back(MakeTask(u + 9, Cat("Document ", n), 2, day(4), day(7)));
    tasks.push_back(MakeTask(u + 10, Cat("Hand over ", n), 2, day(8), day(9)));
    // Some progress: the first tasks of every group are half or wholly done.
    tasks[u + 2].actualDuration = tasks[u + 2].duration;
    tasks[u + 3].actualDuration = tasks[u + 3].duration / 2;
    links.push_back({u + 3, u + 4, kFS, 7, 0});
    links.push_back({u + 4, u + 5, kSS, 7, 0});
    links.push_back({u + 5, u + 7, kFS, 7, 0});
    links.push_back({u + 7, u + 8, kFF, 7, 0});
    links.push_back({u + 10, u + 9, kSF, 7, 0});
    links.push_back({u + 8, u + 10, kFS, 7, static_cast<int32_t>(kDay)});
}

mpphost::TreeEntry Large(uint32_t taskCount) {
    std::vector<Task98> tasks;
    std::vector<Link98> links;
    for (uint32_t g = 0; 10 * g < taskCount; ++g) AddGroup(g, tasks, links);
    tasks.resize(taskCount);
    std::erase_if(links, [&](const Link98 &l) { return l.predecessor > taskCount || l.successor > taskCount; });

    std::vector<mppfixtures::Calendar98> calendars = {{1, mppfixtures::kNoBaseCalendar98, u"Standard"}};
    std::vector<Resource98> resources;
    for (uint32_t id = 1; id <= kResources; ++id) {
        calendars.push_back({1 + id, 1, {}});
        Resource98 r;
        r.uniqueId = r.resourceId = id;
        r.name = Ascii(Cat("Person ", std::to_string(id)));
        r.initials = Ascii(Cat("P", std::to_string(id)));
        r.calendarNumber = 1 + id;
        r.standardRate = 20 + id;
        resources.push_back(std::move(r));
    }
    std::vector<Assignment98> assignments;
    for (const Task98 &t : tasks) {
        if (t.flags12 & (kSummary | kMilestone)) continue;
        Assignment98 a;
        a.uniqueId = static_cast<uint32_t>(assignments.size() + 1);
        a.taskUniqueId = t.uniqueId;
        a.resourceUniqueId = t.uniqueId % kResources + 1;
        a.startDay = t.startDay;
        a.finishDay = t.finishDay;
        a.work = a.regularWork = a.remainingWork = t.work;
        assignments.push_back(std::move(a));
    }
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project98);
    mppfixtures::SetTasks98(tree, mppfixtures::BuildTasks98(std::move(tasks), links));
    mppfixtures::SetResources98(tree, mppfixtures::BuildResources98(resources, calendars));
    mppfixtures::SetAssignments98(tree, mppfixtures::BuildAssignments98(assignments));
    return tree;
}

// Names that are markup: each would run script or change the page if it
// were not escaped.
const char *const kHostile[] = {
    "<script>alert(1)</script>",
    "\"><img src=x onerror=alert(2)>",
    "' onmouseover='alert(3)",
    "</title></style></svg><script>alert(4)</script>",
    "&lt;b&gt; stays &amp; text",
};

mpphost::TreeEntry Escaping() {
    mppfixtures::ProjectTreeOptions options;
    options.text.title = "<script>alert(1)</script>";
    options.text.author = "\"><svg onload=alert(5)>";
    options.text.subject = "a & b < c";
    options.text.projectFields = {"Start", "Finish", "Duration", "Work", "Cost", "% Complete", "% Work Complete"};
    options.text.projectValues = {"<i>Mon</i>", "Fri", "5d", "40h", "<script>alert(6)</script>", "0%", "0%"};
    std::vector<Task98> tasks;
    uint32_t id = 0;
    tasks.push_back(MakeTask(++id, kHostile[0], 1, kFirstDay, kFirstDay + 4, kSummary));
    for (std::size_t i = 1; i < std::size(kHostile); ++i) {
        const auto start = static_cast<uint16_t>(kFirstDay + i - 1);
        tasks.push_back(MakeTask(++id, kHostile[i], 2, start, start));
    }
    std::vector<Link98> links = {{2, 3, kFS, 7, 0}, {3, 4, kSS, 7, 0}};
    std::vector<mppfixtures::Calendar98> calendars = {{1, mppfixtures::kNoBaseCalendar98, u"Standard"},
                                                      {2, 1, {}}};
    Resource98 r;
    r.uniqueId = r.resourceId = 1;
    r.name = Ascii("<script>alert(7)</script>");
    r.initials = Ascii("<b>");
    r.calendarNumber = 2;
    Assignment98 a;
    a.uniqueId = 1;
    a.taskUniqueId = 2;
    a.resourceUniqueId = 1;
    a.startDay = a.finishDay = kFirstDay;
    a.work = a.regularWork = a.remainingWork = 8 * kWorkHour;

    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project98, options);
    mppfixtures::SetTasks98(tree, mppfixtures::BuildTasks98(std::move(tasks), links));
    mppfixtures::SetResources98(tree, mppfixtures::BuildResources98({r}, calendars));
    mppfixtures::SetAssignments98(tree, mppfixtures::BuildAssignments98({a}));
    return tree;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: write_html_schedules DIRECTORY [TASKS]\n");
        return 2;
    }
    const std::string directory = argv[1];
    const uint32_t tasks = argc == 3 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 5000;
    try {
        mppfixtures::WriteCompoundFile(Large(tasks), Cat(directory, "/large.mpp"));
        mppfixtures::WriteCompoundFile(Escaping(), Cat(directory, "/escaping.mpp"));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "write_html_schedules: %s\n", e.what());
        return 1;
    }
    return 0;
}
