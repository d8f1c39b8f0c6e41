// Where the chart puts each task's shape and each link's arrow.
#include <algorithm>
#include <unordered_map>

#include "writers/html/gantt_chart.h"

namespace mppdump {
namespace {

constexpr double kStub = GanttLayout::kStub;
constexpr double kHalfRow = GanttLayout::kRowHeight / 2;

// A task that isn't blank may still lack dates; ShapeOf and LayOut dereference them only after
// this test.
bool Drawn(const GanttTask &task) { return !task.blank && task.start && task.finish; }

// The shape of a task with dates in row `row`: a diamond on its start
// day, or a bar or bracket from its start to the end of its finish day.
TaskShape ShapeOf(const GanttTask &task, std::size_t row, const TimeScale &scale) {
    TaskShape shape;
    shape.row = row;
    shape.uniqueId = task.uniqueId;
    // Dates in the wrong order are swapped, so that a width can't be negative.
    const int32_t start = std::min(*task.start, *task.finish);
    const int32_t finish = std::max(*task.start, *task.finish);
    if (task.milestone) {
        shape.kind = ShapeKind::Milestone;
        // Centred on the start day, so the diamond is 12 pixels wide at any scale and can reach
        // past its day.
        const double middle = scale.X(start) + scale.dayWidth / 2;
        shape.left = middle - GanttLayout::kMilestoneHalf;
        shape.right = middle + GanttLayout::kMilestoneHalf;
        return shape;
    }
    shape.kind = task.summary ? ShapeKind::Summary : ShapeKind::Bar;
    shape.left = scale.X(start);
    // The finish day counts in full, hence the day after it. A one-day bar at 0.1 pixels a day is
    // widened to 2 pixels, so that it stays visible.
    shape.right = std::max(scale.X(finish + 1), shape.left + 2);
    const double share = std::clamp(task.percentComplete, 0.0, 100.0) / 100;
    shape.done = (shape.right - shape.left) * share;
    return shape;
}

// The points of an arrow from the predecessor `p` to the successor `s`.
// An arrow that would have to turn back runs between the rows.
std::vector<ArrowPoint> PointsBetween(const TaskShape &p, const TaskShape &s, LinkType type) {
    // Between the predecessor's row and the next one towards the successor.
    const double gap = s.row > p.row ? kHalfRow : -kHalfRow;
    switch (type) {
    case LinkType::FinishToStart:
        // The direct way needs a stub of 8 pixels at both ends. From 100 to 110 it doesn't fit, so
        // the line goes out to 108, back between the rows to 102 and in to 110.
        if (s.left >= p.right + 2 * kStub)
            return {{p.right, p.row, 0}, {p.right + kStub, p.row, 0}, {p.right + kStub, s.row, 0}, {s.left, s.row, 0}};
        return {{p.right, p.row, 0},      {p.right + kStub, p.row, 0}, {p.right + kStub, p.row, gap},
                {s.left - kStub, p.row, gap}, {s.left - kStub, s.row, 0},  {s.left, s.row, 0}};
    case LinkType::StartToStart: {
        // Left of both starts, so the upright crosses neither of the two shapes.
        const double x = std::min(p.left, s.left) - kStub;
        return {{p.left, p.row, 0}, {x, p.row, 0}, {x, s.row, 0}, {s.left, s.row, 0}};
    }
    case LinkType::FinishToFinish: {
        const double x = std::max(p.right, s.right) + kStub;
        return {{p.right, p.row, 0}, {x, p.row, 0}, {x, s.row, 0}, {s.right, s.row, 0}};
    }
    case LinkType::StartToFinish:
        // The mirror image of finish-to-start: out to the left of the predecessor's start, into
        // the successor's finish from the right.
        if (s.right <= p.left - 2 * kStub)
            return {{p.left, p.row, 0}, {p.left - kStub, p.row, 0}, {p.left - kStub, s.row, 0}, {s.right, s.row, 0}};
        return {{p.left, p.row, 0},        {p.left - kStub, p.row, 0}, {p.left - kStub, p.row, gap},
                {s.right + kStub, p.row, gap}, {s.right + kStub, s.row, 0}, {s.right, s.row, 0}};
    }
    return {};
}

}  // namespace

GanttLayout LayOut(const std::vector<GanttTask> &tasks) {
    GanttLayout layout;
    layout.rows = tasks.size();
    std::optional<int32_t> first, last;
    for (const GanttTask &task : tasks) {
        if (!Drawn(task)) continue;
        const int32_t from = std::min(*task.start, *task.finish);
        const int32_t to = std::max(*task.start, *task.finish);
        first = first ? std::min(*first, from) : from;
        last = last ? std::max(*last, to) : to;
    }
    // Without dates the layout keeps its row count, but `empty` stays true and the scale has no
    // ticks.
    if (!first) return layout;
    layout.empty = false;
    layout.scale = ChooseTimeScale(*first, *last);

    std::unordered_map<uint32_t, std::size_t> shapeOf;  // unique ID → shape
    for (std::size_t row = 0; row < tasks.size(); ++row) {
        if (!Drawn(tasks[row])) continue;
        // The size before the push is the new shape's index. When a unique ID occurs twice, the
        // first task keeps it and links go there.
        shapeOf.emplace(tasks[row].uniqueId, layout.shapes.size());
        layout.shapes.push_back(ShapeOf(tasks[row], row, layout.scale));
    }
    // A second pass, because a predecessor may stand further down the list than its successor.
    for (const GanttTask &task : tasks) {
        if (task.blank) continue;
        const auto to = shapeOf.find(task.uniqueId);
        if (to == shapeOf.end()) continue;
        for (const GanttLink &link : task.predecessors) {
            const auto from = shapeOf.find(link.uniqueId);
            // A link to a task without a shape, or from a task to itself, gets no arrow.
            if (from == shapeOf.end() || from->second == to->second) continue;
            const TaskShape &p = layout.shapes[from->second];
            const TaskShape &s = layout.shapes[to->second];
            layout.arrows.push_back({p.uniqueId, s.uniqueId, static_cast<uint32_t>(from->second),
                                     static_cast<uint32_t>(to->second), link.type});
        }
    }
    return layout;
}

std::vector<ArrowPoint> ArrowPoints(const GanttLayout &layout, const Arrow &arrow) {
    // The arrow's shape indexes aren't checked, so it must come from this same layout.
    return PointsBetween(layout.shapes[arrow.fromShape], layout.shapes[arrow.toShape], arrow.type);
}

}  // namespace mppdump
