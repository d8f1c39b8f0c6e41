// The Gantt chart of a task list, drawn as one SVG: a time scale of two
// tiers, one row per task aligned with the task table, bars from start to
// finish with their completed part filled, summary tasks as brackets,
// milestones as diamonds, and links as arrows from predecessor to
// successor for the four link types. Layout (gantt_layout.cpp) and drawing
// (gantt_svg.cpp) are apart so that the geometry can be checked without a
// browser; gantt_chart.cpp reads the links and dates and lays out the time
// scale.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace mppdump {

enum class LinkType { FinishToStart, StartToStart, FinishToFinish, StartToFinish };

// "FS", "SS", "FF", "SF".
const char *LinkTypeCode(LinkType type);

struct TaskLink {
    uint32_t uniqueId = 0;  // the task at the other end
    LinkType type = LinkType::FinishToStart;
    std::string lag;        // "+8 hrs", "-60 mins" or empty
};

// The links of a task's "Unique ID Predecessors" or "Unique ID Successors"
// text, such as "7FS,9SS+8 hrs". The document holds a task's links only as
// that text, the program's own, so this is the one place where the page
// reads a cell's text back. Pieces that are not a link are skipped.
std::vector<TaskLink> ParseLinks(std::string_view text);

// Days counted from 1970-01-01 of a date cell's date ("YYYY-MM-DD", or
// "YYYY-MM-DDTHH:MM" with its time of day: the forms in which the document
// holds a date), if it is one.
std::optional<int32_t> DayOfDate(std::string_view date);
// "YYYY-MM-DD" of such a day.
std::string DateOfDay(int32_t day);

// A link as the chart draws it: the task at the other end and the type.
struct GanttLink {
    uint32_t uniqueId = 0;
    LinkType type = LinkType::FinishToStart;
};

// What the chart reads of a task, in numbers: a page of many tasks holds
// one of these for each until the end. The texts it shows (the name and
// the resource names) come through TaskTexts.
struct GanttTask {
    bool blank = false;        // a blank row of the task list
    bool summary = false;      // has subtasks
    bool milestone = false;
    uint32_t uniqueId = 0;
    int level = 1;             // outline level, 1 for the top
    std::optional<int32_t> start, finish;  // days, finish inclusive
    double percentComplete = 0;
    std::vector<GanttLink> predecessors;
};

// The texts of the tasks' rows, asked for row by row in increasing order
// (the order may start again from the top). A view given stays valid until
// the next call of the same function.
class TaskTexts {
public:
    virtual ~TaskTexts() = default;
    virtual std::string_view Name(std::size_t row) = 0;
    // Names of the resources assigned, with commas.
    virtual std::string_view Resources(std::size_t row) = 0;
};

// A summary task is one the file marks so, or one that the next task of
// the list is indented below. Sets `summary` on those.
void MarkSummaries(std::vector<GanttTask> &tasks);

enum class ScaleUnit { Weeks, Months, Years };

struct ScaleTick {
    int32_t day = 0;    // the first day of the period
    double x = 0;
    double width = 0;
    std::string label;
};

struct TimeScale {
    ScaleUnit unit = ScaleUnit::Weeks;  // the lower tier
    int32_t firstDay = 0;               // the left edge of the chart
    int32_t endDay = 0;                 // the day after its right edge
    double dayWidth = 1;
    std::vector<ScaleTick> upper, lower;  // months over weeks, years over months, decades over years

    double X(int32_t day) const { return (day - firstDay) * dayWidth; }
    double Width() const { return X(endDay); }
};

// Weeks under months for a schedule of up to six months, months under
// years up to ten years, years under decades beyond. The chart begins 20
// pixels before the first day, room for the arrows that leave a bar at its
// start; the periods cut by that edge are drawn in part.
TimeScale ChooseTimeScale(int32_t firstDay, int32_t lastDay);

// The y of a point of an arrow: the middle of a row, moved by `dy`.
struct ArrowPoint {
    double x = 0;
    std::size_t row = 0;
    double dy = 0;
};

enum class ShapeKind { Bar, Summary, Milestone };

struct TaskShape {
    std::size_t row = 0;
    uint32_t uniqueId = 0;
    ShapeKind kind = ShapeKind::Bar;
    double left = 0, right = 0;  // where arrows attach
    double done = 0;             // width of the completed part of a bar
};

// An arrow between two shapes; its points (ArrowPoints) follow from theirs.
struct Arrow {
    uint32_t from = 0, to = 0;            // unique IDs
    uint32_t fromShape = 0, toShape = 0;  // into the layout's shapes
    LinkType type = LinkType::FinishToStart;
};

struct GanttLayout {
    static constexpr double kRowHeight = 22;
    static constexpr double kTierHeight = 20;
    static constexpr double kHeaderHeight = 2 * kTierHeight;
    static constexpr double kMilestoneHalf = 6;  // half the diamond's width
    static constexpr double kStub = 8;           // arrows leave and enter bars this far out

    bool empty = true;  // no task has dates
    TimeScale scale;
    std::size_t rows = 0;
    std::vector<TaskShape> shapes;  // in row order
    std::vector<Arrow> arrows;

    static double RowMiddle(std::size_t row) {
        return kHeaderHeight + static_cast<double>(row) * kRowHeight + kRowHeight / 2;
    }
    double Height() const { return kHeaderHeight + static_cast<double>(rows) * kRowHeight; }
};

// Lays out one row per task. A task gets a shape when it has a start and a
// finish; a link gets an arrow when both its tasks have shapes.
GanttLayout LayOut(const std::vector<GanttTask> &tasks);

// The points of an arrow of the layout: out of the end of its predecessor
// that the link type names, into the end of its successor it names.
std::vector<ArrowPoint> ArrowPoints(const GanttLayout &layout, const Arrow &arrow);

// Writes the chart as an <svg> element, every text escaped. Room is left
// right of the time scale for the resource names beside the last bars.
void WriteGanttSvg(std::ostream &out, const GanttLayout &layout, const std::vector<GanttTask> &tasks,
                   TaskTexts &texts);

}  // namespace mppdump
