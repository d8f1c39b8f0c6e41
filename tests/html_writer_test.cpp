// The HTML page's parts without a browser: escaping, link texts, dates, the
// time scale, the chart's shapes and arrows, and the page the writer makes
// of a document handed to it as the host hands one over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "writers/html/gantt_chart.h"
#include "writers/html/html_text.h"
#include "writers/html/html_writer.h"

namespace mppdump {
namespace {

// Counts overlapping matches, because the next search starts one character after the last hit
// rather than past the whole piece: "aa" is found twice in "aaa". The tests below compare exact
// counts, so a piece that appears once too often fails just as a missing one does.
std::size_t Count(const std::string &text, const std::string &piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// Malformed UTF-8 is replaced byte by byte, not sequence by sequence: the two bytes of the
// overlong slash give two replacement characters, the three of the surrogate give three. NUL, ESC
// and DEL become spaces, while tab and newline stay. Text that already looks escaped is escaped
// again, so "&amp;" shows on the page as those five characters.
TEST(HtmlText, EscapesMarkupAndReplacesWhatIsNotText) {
    // The UTF-8 bytes of U+FFFD, the replacement character.
    const std::string kReplacement = "\xEF\xBF\xBD";
    const struct {
        std::string in, out;
    } cases[] = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"a & b", "a &amp; b"},
        {"\"><img src=x onerror=alert(2)>", "&quot;&gt;&lt;img src=x onerror=alert(2)&gt;"},
        {"' onmouseover='x'", "&#39; onmouseover=&#39;x&#39;"},
        {"&amp;", "&amp;amp;"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a\xFF" "b", "a" + kReplacement + "b"},
        {"\xC0\xAF", kReplacement + kReplacement},                     // overlong '/'
        {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},  // a surrogate
        {"\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},  // past U+10FFFF
        {"end \xE2\x82", "end " + kReplacement + kReplacement},       // cut short
        {std::string("a\0b\x1B", 4) + "c\x7F", "a b c "},
        {"tab\tline\n", "tab\tline\n"},
    };
    for (const auto &c : cases) EXPECT_EQ(EscapeHtml(c.in), c.out) << c.in;
}

// The digits are read in pairs as bytes before encoding, so the result encodes the digest itself
// and not its hex spelling.
TEST(HtmlText, Base64OfHexDigits) {
    EXPECT_EQ(Base64OfHex(""), "");
    // One byte is 11111111, cut into 111111 and 110000 after filling with zeros: values 63 and 48,
    // "/" and "w", then two padding signs to reach four characters.
    EXPECT_EQ(Base64OfHex("ff"), "/w==");
    EXPECT_EQ(Base64OfHex("ff00"), "/wA=");
    // Three bytes fill four characters exactly, so no padding follows.
    EXPECT_EQ(Base64OfHex("4d616e"), "TWFu");
    // SHA-256 of "abc", as a content security policy names it.
    EXPECT_EQ(Base64OfHex("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"),
              "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
}

// A missing type means finish-to-start, as in "12FF,3". A comma does not by itself end a link: in
// "5FS+1,5 days,6SS" the first one is the lag's decimal comma and stays in the lag, the second
// separates. Pieces that are no link, such as "x" and "4XY", are dropped without losing the good
// link after them.
TEST(GanttChart, ReadsLinkTexts) {
    using L = LinkType;
    const struct {
        const char *text;
        std::vector<TaskLink> links;
    } cases[] = {
        {"", {}},
        {"7FS,9SS+8 hrs", {{7, L::FinishToStart, ""}, {9, L::StartToStart, "+8 hrs"}}},
        {"8SF-60 mins", {{8, L::StartToFinish, "-60 mins"}}},
        {"12FF,3", {{12, L::FinishToFinish, ""}, {3, L::FinishToStart, ""}}},
        {"5FS+1,5 days,6SS", {{5, L::FinishToStart, "+1,5 days"}, {6, L::StartToStart, ""}}},
        {"x,4XY,6SS", {{6, L::StartToStart, ""}}},
        {"4294967295FS", {{4294967295u, L::FinishToStart, ""}}},
        {"4294967296FS", {}},  // no unique ID is that large
    };
    for (const auto &c : cases) {
        const std::vector<TaskLink> links = ParseLinks(c.text);
        // Stops the test on a wrong count, since the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(links.size(), c.links.size()) << c.text;
        for (std::size_t i = 0; i < links.size(); ++i) {
            EXPECT_EQ(links[i].uniqueId, c.links[i].uniqueId) << c.text;
            EXPECT_EQ(links[i].type, c.links[i].type) << c.text;
            EXPECT_EQ(links[i].lag, c.links[i].lag) << c.text;
        }
    }
}

// Days are counted from 1970-01-01 as day 0. For 2000-03-01 that is 30 years of 365 days, 7 leap
// days and the 60 days of January and February 2000: 10950 + 7 + 60 = 11017.
TEST(GanttChart, DaysOfDates) {
    EXPECT_EQ(DayOfDate("1970-01-01"), 0);
    EXPECT_EQ(DayOfDate("2000-03-01"), 11017);
    EXPECT_EQ(DayOfDate("1984-01-01"), 5113);
    EXPECT_EQ(DayOfDate("2004-02-29"), DayOfDate("2004-02-28").value() + 1);
    // The form is strict as well as the calendar: four, two and two digits with hyphens between. A
    // day its month lacks, a month 0 or 13, a one-digit month, a sign or a trailing letter gives
    // no day at all instead of a nearby one.
    for (const char *bad : {"", "2004-02-30", "2003-02-29", "2004-1-05", "2004-13-01", "2004-00-10", "20040105",
                            "2004-01-0x", "+004-01-05"})
        EXPECT_FALSE(DayOfDate(bad)) << bad;
    // Runs from 1860 to 2134, so it crosses 1900 and 2100, which have no 29 February, and 2000,
    // which has one. Negative days, before 1970, must come back unchanged too.
    for (int32_t day = -40000; day < 60000; day += 37) EXPECT_EQ(DayOfDate(DateOfDay(day)), day) << day;
    EXPECT_EQ(DateOfDay(12422), "2004-01-05");
}

// The cases sit on both sides of each change of unit: 183 days still get weeks and 184 get months,
// 3660 still get months and 3661 get years.
TEST(GanttChart, TimeScaleFollowsTheScheduleLength) {
    // Starting in the middle of a week keeps the first day from falling on a Monday, a first of
    // the month or a new year, so the boundary checks below can't pass by luck.
    const int32_t start = *DayOfDate("2004-01-07");  // a Wednesday
    const struct {
        int32_t days;
        ScaleUnit unit;
    } cases[] = {{1, ScaleUnit::Weeks},    {20, ScaleUnit::Weeks},    {183, ScaleUnit::Weeks},
                 {184, ScaleUnit::Months}, {1500, ScaleUnit::Months}, {3660, ScaleUnit::Months},
                 {3661, ScaleUnit::Years}, {20000, ScaleUnit::Years}};
    for (const auto &c : cases) {
        // Both ends count, so a schedule of one day has the same first and last day.
        const int32_t last = start + c.days - 1;
        const TimeScale scale = ChooseTimeScale(start, last);
        EXPECT_EQ(scale.unit, c.unit) << c.days;
        // The checks below read the first two ticks, so a shorter tier has to end the test here.
        ASSERT_GE(scale.lower.size(), 2u) << c.days;
        // Room for an arrow before the first day, and the last day inside.
        EXPECT_GE(scale.X(start), 2 * GanttLayout::kStub) << c.days;
        // The room on the left is bounded above as well, so a chart can't open with a wide empty
        // stretch before its first task.
        EXPECT_LE(scale.X(start), 2 * GanttLayout::kStub + 2 * scale.dayWidth + 4) << c.days;
        EXPECT_EQ(scale.lower[0].day, scale.firstDay) << c.days;
        // A day is drawn from its own X to that of the next day, so the right edge of the last day
        // is X(last + 1), not X(last).
        EXPECT_LE(scale.X(last + 1), scale.Width());
        EXPECT_GE(scale.dayWidth, 0.1);
        for (const auto *tier : {&scale.lower, &scale.upper}) {
            for (std::size_t i = 0; i < tier->size(); ++i) {
                const ScaleTick &tick = (*tier)[i];
                EXPECT_DOUBLE_EQ(tick.x, scale.X(tick.day)) << c.days;
                // A tick has to end where the next one in its tier starts, and the last one at the
                // chart's right edge.
                const double end = i + 1 < tier->size() ? (*tier)[i + 1].x : scale.Width();
                EXPECT_NEAR(tick.x + tick.width, end, 1e-9) << c.days;  // no gap, no overlap
                // Allows 7 units of width for each byte of a label, so a tick 20 wide can carry
                // two at most. An empty label passes at any width, which is how a period too
                // narrow for its text can still be drawn.
                EXPECT_LE(7.0 * static_cast<double>(tick.label.size()), tick.width) << tick.label;
            }
        }
        // Past the first, which the chart's edge may cut, every period starts
        // where its unit does.
        for (std::size_t i = 1; i < scale.lower.size(); ++i) {
            const ScaleTick &tick = scale.lower[i];
            const std::string date = DateOfDay(tick.day);
            if (c.unit == ScaleUnit::Weeks) {
                // Day 0 was a Thursday, so Mondays are the days where day + 3 divides by 7:
                // 2004-01-05 is day 12422, and 12425 = 7 * 1775. The second remainder keeps the
                // result from being negative for days before 1970.
                EXPECT_EQ(((tick.day + 3) % 7 + 7) % 7, 0) << date;  // Mondays
            }
            if (c.unit == ScaleUnit::Months) {
                EXPECT_EQ(date.substr(8), "01") << date;
            }
            if (c.unit == ScaleUnit::Years) {
                EXPECT_EQ(date.substr(5), "01-01") << date;
            }
        }
        if (c.unit != ScaleUnit::Years) {
            // The second tick is asked for its label because the first may be cut by the chart's
            // edge.
            EXPECT_FALSE(scale.lower[1].label.empty()) << c.days;
        }
    }
}

// An empty date string leaves that date unset, because DayOfDate gives no value for it. Tests use
// this for tasks that have no place on the time scale.
GanttTask Task(uint32_t uid, int level, const char *start, const char *finish) {
    GanttTask t;
    t.uniqueId = uid;
    t.level = level;
    t.start = DayOfDate(start);
    t.finish = DayOfDate(finish);
    return t;
}

// A task is a summary when the next row that isn't blank has a deeper level. The fourth task, at
// level 2, is one because the blank row between it and the level 3 task is looked past.
TEST(GanttChart, SummariesAreTasksWithSubtasks) {
    std::vector<GanttTask> tasks = {Task(1, 1, "", ""), Task(2, 2, "", ""), Task(3, 3, "", ""),
                                    Task(4, 2, "", ""), GanttTask{}, Task(5, 3, "", ""),
                                    Task(6, 1, "", ""), Task(7, 1, "", "")};
    tasks[4].blank = true;
    // The last task has nothing below it, so only this mark can make it a summary; MarkSummaries
    // adds marks and must not clear those already set.
    tasks[7].summary = true;  // as the file marks it
    MarkSummaries(tasks);
    const bool expected[] = {true, true, false, true, false, false, false, true};
    for (std::size_t i = 0; i < tasks.size(); ++i) EXPECT_EQ(tasks[i].summary, expected[i]) << i;
}

// The reference points into the layout's own shapes, so the layout has to outlive it.
const TaskShape &ShapeOf(const GanttLayout &layout, uint32_t uid) {
    for (const TaskShape &shape : layout.shapes)
        if (shape.uniqueId == uid) return shape;
    // Ends the calling test as a failure when the task was not drawn, so callers can use the
    // result without checking it.
    throw std::runtime_error("no shape");
}

TEST(GanttChart, ShapesStandAtTheirDates) {
    std::vector<GanttTask> tasks = {Task(1, 1, "2004-01-05", "2004-01-09"), Task(2, 2, "2004-01-05", "2004-01-06"),
                                    Task(3, 2, "2004-01-07", "2004-01-07"), GanttTask{},
                                    Task(4, 2, "2004-01-08", ""),           Task(5, 2, "2004-01-08", "2004-01-09")};
    tasks[1].percentComplete = 50;
    tasks[2].milestone = true;
    tasks[3].blank = true;
    tasks[5].percentComplete = 250;  // more than done
    MarkSummaries(tasks);
    const GanttLayout layout = LayOut(tasks);
    ASSERT_FALSE(layout.empty);
    // Rows are counted for the blank line and the task without a finish too, although neither has
    // a shape; otherwise the shapes below them would slip out of line with the table.
    EXPECT_EQ(layout.rows, 6u);
    ASSERT_EQ(layout.shapes.size(), 4u);  // not the blank row, not the task without a finish
    const TimeScale &s = layout.scale;
    const int32_t day5 = *DayOfDate("2004-01-05");
    const TaskShape &summary = ShapeOf(layout, 1);
    EXPECT_EQ(summary.kind, ShapeKind::Summary);
    EXPECT_DOUBLE_EQ(summary.left, s.X(day5));
    // The finish day is included: 9 January is day5 + 4, and the bar reaches the end of that day,
    // which is X(day5 + 5).
    EXPECT_DOUBLE_EQ(summary.right, s.X(day5 + 5));
    const TaskShape &half = ShapeOf(layout, 2);
    EXPECT_EQ(half.kind, ShapeKind::Bar);
    EXPECT_DOUBLE_EQ(half.done, (half.right - half.left) / 2);
    const TaskShape &milestone = ShapeOf(layout, 3);
    EXPECT_EQ(milestone.kind, ShapeKind::Milestone);
    // A milestone has a fixed size and is centred on the middle of its day, here 7 January,
    // whatever the width of a day.
    EXPECT_DOUBLE_EQ((milestone.left + milestone.right) / 2, s.X(day5 + 2) + s.dayWidth / 2);
    EXPECT_DOUBLE_EQ(milestone.right - milestone.left, 2 * GanttLayout::kMilestoneHalf);
    const TaskShape &full = ShapeOf(layout, 5);
    EXPECT_EQ(full.row, 5u);
    // 250 percent is held to the full length of the bar, so the done part never runs out past its
    // right end.
    EXPECT_DOUBLE_EQ(full.done, full.right - full.left);
}

// Two tasks linked one way: the arrow leaves the predecessor's end the
// type names and enters the successor's, in straight horizontal and
// vertical pieces, its last piece pointing into the successor.
TEST(GanttChart, ArrowsJoinTheEndsTheirLinkTypeNames) {
    // The predecessor runs from 5 to 8 January. Each type comes once with dates that let the arrow
    // run straight on and once with dates that force it to turn back, such as a finish-to-start
    // successor that starts on the 6th.
    const struct {
        LinkType type;
        const char *successorStart, *successorFinish;
        bool rightEndOfPredecessor, leftEndOfSuccessor;
    } cases[] = {
        {LinkType::FinishToStart, "2004-01-12", "2004-01-13", true, true},
        {LinkType::FinishToStart, "2004-01-06", "2004-01-07", true, true},  // starts before the finish
        {LinkType::StartToStart, "2004-01-06", "2004-01-07", false, true},
        {LinkType::StartToStart, "2004-01-01", "2004-01-02", false, true},
        {LinkType::FinishToFinish, "2004-01-06", "2004-01-14", true, false},
        {LinkType::FinishToFinish, "2004-01-06", "2004-01-07", true, false},
        {LinkType::StartToFinish, "2004-01-01", "2004-01-02", false, false},
        {LinkType::StartToFinish, "2004-01-06", "2004-01-14", false, false},
    };
    for (const auto &c : cases) {
        for (const bool successorAbove : {false, true}) {
            std::vector<GanttTask> tasks = {Task(10, 1, "2004-01-05", "2004-01-08"),
                                            Task(20, 1, c.successorStart, c.successorFinish)};
            // After the swap the successor stands in row 0 and the arrow has to climb, so each
            // case is tried in both directions.
            if (successorAbove) std::swap(tasks[0], tasks[1]);
            GanttTask &successor = successorAbove ? tasks[0] : tasks[1];
            // Links are kept on the successor and name the predecessor by unique ID, not by row,
            // so the swap doesn't change them.
            successor.predecessors = {{10, c.type}};
            const GanttLayout layout = LayOut(tasks);
            const std::string label = std::string(LinkTypeCode(c.type)) + " to " + c.successorStart +
                                      (successorAbove ? " above" : " below");
            ASSERT_EQ(layout.arrows.size(), 1u) << label;
            const Arrow &arrow = layout.arrows[0];
            EXPECT_EQ(arrow.from, 10u);
            EXPECT_EQ(arrow.to, 20u);
            EXPECT_EQ(arrow.type, c.type);
            const TaskShape &p = ShapeOf(layout, 10), &s = ShapeOf(layout, 20);
            const std::vector<ArrowPoint> pts = ArrowPoints(layout, arrow);
            ASSERT_GE(pts.size(), 3u) << label;
            EXPECT_DOUBLE_EQ(pts.front().x, c.rightEndOfPredecessor ? p.right : p.left) << label;
            EXPECT_EQ(pts.front().row, p.row) << label;
            // A point's height is its row's middle plus dy, so 0 means the arrow touches the
            // middle of the bar's end.
            EXPECT_DOUBLE_EQ(pts.front().dy, 0) << label;
            EXPECT_DOUBLE_EQ(pts.back().x, c.leftEndOfSuccessor ? s.left : s.right) << label;
            EXPECT_EQ(pts.back().row, s.row) << label;
            EXPECT_DOUBLE_EQ(pts.back().dy, 0) << label;
            const ArrowPoint &before = pts[pts.size() - 2];
            // The point before the last has to lie in the successor's row as well, left of a left
            // end or right of a right end. That makes the last piece horizontal and turns the
            // arrowhead into the bar.
            EXPECT_EQ(before.row, s.row) << label;
            if (c.leftEndOfSuccessor) {
                EXPECT_LT(before.x, pts.back().x) << label;
            } else {
                EXPECT_GT(before.x, pts.back().x) << label;
            }
            // Every piece horizontal or vertical.
            for (std::size_t i = 1; i < pts.size(); ++i) {
                const double y0 = GanttLayout::RowMiddle(pts[i - 1].row) + pts[i - 1].dy;
                const double y1 = GanttLayout::RowMiddle(pts[i].row) + pts[i].dy;
                // The comparison is exact, so neighbouring points must share the very same x or
                // the same height; values worked out in two ways that differ by rounding would
                // fail.
                EXPECT_TRUE(pts[i - 1].x == pts[i].x || y0 == y1) << label << " piece " << i;
            }
            // The first piece leaves the bar outwards.
            if (c.rightEndOfPredecessor) {
                EXPECT_GT(pts[1].x, pts[0].x) << label;
            } else {
                EXPECT_LT(pts[1].x, pts[0].x) << label;
            }
        }
    }
}

// Only the first of the four links is drawn. Task 2 has no dates and so no shape, 99 is no task of
// the file, and the last link joins task 3 to itself.
TEST(GanttChart, LinksWithoutTwoDrawnTasksGetNoArrow) {
    std::vector<GanttTask> tasks = {Task(1, 1, "2004-01-05", "2004-01-06"), Task(2, 1, "", ""),
                                    Task(3, 1, "2004-01-07", "2004-01-08")};
    tasks[2].predecessors = {{1, LinkType::FinishToStart}, {2, LinkType::FinishToStart},
                             {99, LinkType::StartToStart}, {3, LinkType::FinishToFinish}};
    const GanttLayout layout = LayOut(tasks);
    ASSERT_EQ(layout.arrows.size(), 1u);
    EXPECT_EQ(layout.arrows[0].from, 1u);
    EXPECT_TRUE(LayOut({Task(1, 1, "", "")}).empty);
}

mpphost::Field Field(const char *name, mpphost::Quantity quantity = mpphost::Quantity::Text) {
    mpphost::Field field;
    field.name = name;
    field.quantity = quantity;
    return field;
}

mpphost::Cell Text(std::string text, std::optional<double> value = std::nullopt, std::string date = "") {
    mpphost::Cell cell;
    std::tie(cell.value, cell.date, cell.text) = std::tie(value, date, text);
    return cell;
}
// The number and the shown text are given separately, so a cell can hold the value 2 and read
// "02"; the assignment matching below depends on that difference.
mpphost::Cell Value(double value, std::string text) { return Text(std::move(text), value); }
mpphost::Cell Date(const char *date) { return Text(date, std::nullopt, date); }

// A whole document handed over as the host does, with markup in every
// text the page shows.
std::string Page() {
    using Q = mpphost::Quantity;
    std::ostringstream out;
    HtmlWriter writer(out);
    // The calls follow the host's order: the document first, then properties, then each section
    // opened, filled and closed before the next, and EndDocument before the stream is read.
    writer.BeginDocument({"<b>file</b>.mpp", "Microsoft Project98", 0, ""});
    mpphost::Property title;
    title.name = "title";
    title.text = "<script>alert(1)</script>";
    writer.AddProperty(title);

    mpphost::Section project{"Project", mpphost::SectionKind::Project, {Field("Start"), Field("Cost")}};
    writer.BeginSection(project);
    writer.AddRecord(project, {Text("Mon 05/01/04"), Text("</td><script>alert(2)</script>")});
    writer.EndSection(project);

    // The cells of a record follow the order of these fields, so a field added or moved here means
    // changing each record below.
    mpphost::Section tasks{"Tasks",
                           mpphost::SectionKind::Tasks,
                           {Field("ID", Q::Integer), Field("Unique ID", Q::Integer), Field("Task Name"),
                            Field("Outline Level", Q::Integer), Field("Start", Q::Date), Field("Finish", Q::Date),
                            Field("% Complete", Q::Percent), Field("Milestone"),
                            Field("Unique ID Predecessors")}};
    writer.BeginSection(tasks);
    writer.AddRecord(tasks, {Value(1, "1"), Value(1, "1"), Text("Phase <one>"), Value(1, "1"),
                             Date("2004-01-05"), Date("2004-01-09"), Value(0, "0%"), Text("No"), Text("")});
    // The ID is 2 but the unique ID is 7, so a link or a bar that used one for the other would
    // show up in the tests.
    writer.AddRecord(tasks, {Value(2, "2"), Value(7, "7"), Text("\"><img src=x onerror=alert(3)>"),
                             Value(2, "2"), Date("2004-01-05"), Date("2004-01-06"), Value(50, "50%"),
                             Text("No"), Text("")});
    writer.AddRecord(tasks, mpphost::Record(9));  // a blank row
    // The links name unique IDs: 7 and 1 are drawn tasks, 42 is in no record and must give no
    // arrow.
    writer.AddRecord(tasks, {Value(3, "3"), Value(9, "9"), Text("Done"), Value(2, "2"), Date("2004-01-07"),
                             Date("2004-01-07"), Value(0, "0%"), Text("Yes"), Text("7FS,1SS+8 hrs,42FF")});
    // Same numeric ID as the second task but written "02", and without dates, so it gets a table
    // row and no bar.
    writer.AddRecord(tasks, {Value(2, "02"), Value(11, "11"), Text("Other"), Value(2, "2"), Text(""), Text(""),
                             Value(0, "0%"), Text("No"), Text("")});
    writer.EndSection(tasks);

    mpphost::Section assignments{"Assignments",
                                 mpphost::SectionKind::Assignments,
                                 {Field("ID", Q::Integer), Field("Task Name"), Field("Resource Name")}};
    // Assignments arrive after the tasks section has closed, yet the task rows must show the
    // resource names, so a row can't be completed when its record is added.
    writer.BeginSection(assignments);
    writer.AddRecord(assignments, {Value(2, "2"), Text("x"), Text("<i>Ada</i>")});
    writer.AddRecord(assignments, {Value(2, "02"), Text("y"), Text("Cy")});
    // Belongs to ID "2" again after a record for "02", so names have to be gathered by ID and not
    // from neighbouring records.
    writer.AddRecord(assignments, {Value(2, "2"), Text("x"), Text("Bob & Co")});
    writer.EndSection(assignments);
    writer.EndDocument();
    return out.str();
}

TEST(HtmlWriter, EscapesEveryTextOfTheFile) {
    const std::string page = Page();
    // The piece has no closing bracket, so a script tag with attributes would be counted too.
    EXPECT_EQ(Count(page, "<script"), 1u);  // the page's own, at the end
    EXPECT_EQ(Count(page, "<img"), 0u);
    EXPECT_EQ(Count(page, "<i>"), 0u);
    EXPECT_EQ(Count(page, "<b>"), 0u);
    EXPECT_EQ(Count(page, "<title>&lt;script&gt;alert(1)&lt;/script&gt;</title>"), 1u);
    EXPECT_EQ(Count(page, "&lt;/td&gt;&lt;script&gt;alert(2)&lt;/script&gt;"), 1u);
    EXPECT_EQ(Count(page, "&quot;&gt;&lt;img src=x onerror=alert(3)&gt;"), 2u);  // the table and the bar's title
    EXPECT_EQ(Count(page, "&lt;i&gt;Ada&lt;/i&gt;, Bob &amp; Co"), 2u);          // the table and beside the bar
    EXPECT_EQ(Count(page, "&lt;b&gt;file&lt;/b&gt;.mpp"), 1u);
    const std::size_t script = page.find("<script>");
    EXPECT_EQ(page.find("</script>"), page.rfind("</script>"));
    // The script comes after the chart, whose elements therefore exist by the time it runs.
    EXPECT_GT(script, page.find("</svg>"));
}

TEST(HtmlWriter, LoadsNothingAndRunsOnlyItsOwnScript) {
    const std::string page = Page();
    // The browser runs an inline script only if its hash matches the one in the policy, so the
    // hash has to be taken from the exact script text written to the page.
    const std::string policy = "content=\"default-src 'none'; style-src 'unsafe-inline'; script-src 'sha256-" +
                               HtmlWriter::ScriptHash() + "'\"";
    EXPECT_EQ(Count(page, policy), 1u);
    // Base64 turns each started group of 3 bytes into 4 characters: 32 bytes make 11 groups, 44
    // characters.
    EXPECT_EQ(HtmlWriter::ScriptHash().size(), 44u);  // 32 bytes
    for (const char *outside : {"http:", "https:", "//", "src=\"", "@import", "url(h"})
        if (std::string_view(outside) == "//") {
            // Only in the script's comments and the policy-free text of the page.
            const std::size_t body = page.find("<body>");
            const std::size_t script = page.find("<script>");
            // Two slashes may stand in the script's comments, so this piece is looked for only
            // between the start of the body and the script; the other pieces are looked for in the
            // whole page.
            EXPECT_EQ(page.substr(body, script - body).find("//"), std::string::npos);
        } else {
            EXPECT_EQ(page.find(outside), std::string::npos) << outside;
        }
}

TEST(HtmlWriter, DrawsTheTasksItWasGiven) {
    const std::string page = Page();
    EXPECT_EQ(Count(page, "<g class=\"task summary\" data-row=\"0\" data-uid=\"1\""), 1u);
    EXPECT_EQ(Count(page, "<g class=\"task bar\" data-row=\"1\" data-uid=\"7\""), 1u);
    // The row is 3, not 2, because the blank record before it takes a row of its own.
    EXPECT_EQ(Count(page, "<g class=\"task milestone\" data-row=\"3\" data-uid=\"9\""), 1u);
    EXPECT_EQ(Count(page, "<g class=\"task "), 3u);
    // Two of the three links have both tasks in the file.
    EXPECT_EQ(Count(page, "<path class=\"link\" data-from=\"7\" data-to=\"9\" data-type=\"FS\""), 1u);
    EXPECT_EQ(Count(page, "<path class=\"link\" data-from=\"1\" data-to=\"9\" data-type=\"SS\""), 1u);
    // Checks the total, so an arrow for the link to the unknown task 42 would be noticed.
    EXPECT_EQ(Count(page, "<path class=\"link\""), 2u);
    // The blank row keeps its place in the table, and folds with the task after it.
    EXPECT_EQ(Count(page, "<tr data-row=\"2\" data-level=\"2\" class=\"l2 blank\">"), 1u);
    // Only the first task has subtasks, so it alone gets a button for folding.
    EXPECT_EQ(Count(page, "<button type=\"button\" class=\"toggle\""), 1u);
    // Each task's resources are those of the assignments with its ID's text ("02" is not "2").
    EXPECT_EQ(Count(page, "data-uid=\"11\"><td class=\"number\">02</td><td class=\"name\"><span class=\"text\">Other"
                          "</span></td><td class=\"number\"></td><td></td><td></td><td class=\"number\">0%</td><td></td>"
                          "<td>Cy</td></tr>\n"), 1u);
    // The assignments sheet, in the order of the file.
    EXPECT_NE(page.find("<tbody>\n<tr><td>2</td><td>x</td><td>&lt;i&gt;Ada&lt;/i&gt;</td></tr>\n<tr><td>02</td>"
                        "<td>y</td><td>Cy</td></tr>\n<tr><td>2</td><td>x</td><td>Bob &amp; Co</td></tr>\n</tbody>"),
              std::string::npos);
}

}  // namespace
}  // namespace mppdump
