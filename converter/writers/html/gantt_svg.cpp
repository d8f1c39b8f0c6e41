// The chart drawn as SVG from its layout.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "writers/html/gantt_chart.h"
#include "writers/html/html_text.h"

namespace mppdump {
namespace {

constexpr double kRow = GanttLayout::kRowHeight;
constexpr double kTier = GanttLayout::kTierHeight;
constexpr double kHeader = GanttLayout::kHeaderHeight;

// A coordinate with at most two decimals, trailing zeros dropped.
std::string Number(double value) {
    char text[32];
    // Two decimals are printed even for whole numbers, so the loop strips zeros only behind the
    // point: 100 becomes "100.00", then "100." and then "100".
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    // A tiny negative such as -0.004 prints as "-0.00".
    if (out == "-0") out = "0";
    return out;
}

// The time scale's width, with room for the resource names beside the
// bars and for arrows that leave a bar at the right edge.
double ChartWidth(const GanttLayout &layout, TaskTexts &texts) {
    double width = layout.scale.Width() + 2 * GanttLayout::kStub;
    for (const TaskShape &shape : layout.shapes) {
        // Goes through the resource names once from the top; WriteShape later asks for them again
        // in the same order, which TaskTexts allows.
        const std::string_view names = texts.Resources(shape.row);
        if (!names.empty()) width = std::max(width, shape.right + 10 + 7.0 * static_cast<double>(names.size()));
    }
    return std::ceil(width);
}

// The <svg> element's start, the arrowhead and the row stripes.
void WriteFrame(std::ostream &out, const GanttLayout &layout, double width) {
    // Leaves the svg element open; WriteGanttSvg closes it after the links. The stripe pattern is
    // two rows high and starts under the header with its second row filled, so every other row is
    // shaded.
    const double height = layout.Height();
    out << "<svg id=\"gantt\" class=\"gantt-chart\" width=\"" << Number(width) << "\" height=\""
        << Number(height) << "\" viewBox=\"0 0 " << Number(width) << ' ' << Number(height)
        << "\" role=\"img\" aria-label=\"Gantt chart\" data-row-height=\"" << Number(kRow)
        << "\" data-header-height=\"" << Number(kHeader) << "\" data-day-width=\""
        << Number(layout.scale.dayWidth) << "\" data-first-day=\"" << DateOfDay(layout.scale.firstDay) << "\">\n"
        << "<defs><marker id=\"arrowhead\" viewBox=\"0 0 8 8\" refX=\"8\" refY=\"4\" markerWidth=\"7\""
           " markerHeight=\"7\" orient=\"auto\" markerUnits=\"userSpaceOnUse\">"
           "<path d=\"M0,0 L8,4 L0,8 z\"/></marker>"
           "<pattern id=\"stripes\" width=\"8\" height=\""
        << Number(2 * kRow) << "\" patternUnits=\"userSpaceOnUse\" y=\"" << Number(kHeader)
        << "\"><rect class=\"stripe\" y=\"" << Number(kRow) << "\" width=\"8\" height=\"" << Number(kRow)
        << "\"/></pattern></defs>\n";
    // One rectangle filled with the pattern covers all the rows, blank ones too, so no element per
    // row is needed.
    out << "<rect id=\"chart-rows\" class=\"rows\" x=\"0\" y=\"" << Number(kHeader) << "\" width=\""
        << Number(width) << "\" height=\"" << Number(height - kHeader) << "\" fill=\"url(#stripes)\"/>\n";
}

void WriteTier(std::ostream &out, const std::vector<ScaleTick> &ticks, double y, const char *name) {
    for (const ScaleTick &tick : ticks) {
        // For a period that begins before the chart, the day written is the cut one, matching its
        // x.
        out << "<g class=\"tick " << name << "\" data-day=\"" << DateOfDay(tick.day) << "\" data-x=\""
            << Number(tick.x) << "\"><rect x=\"" << Number(tick.x) << "\" y=\"" << Number(y) << "\" width=\""
            << Number(tick.width) << "\" height=\"" << Number(kTier) << "\"/>";
        // Tier has emptied the labels that don't fit; the boxes of those periods are still drawn.
        if (!tick.label.empty())
            out << "<text x=\"" << Number(tick.x + 3) << "\" y=\"" << Number(y + 14) << "\">"
                << EscapeHtml(tick.label) << "</text>";
        out << "</g>\n";
    }
}

// The time scale: an upper and a lower tier, and a grid line at the start
// of every lower period.
void WriteScale(std::ostream &out, const GanttLayout &layout) {
    out << "<g class=\"scale\">\n";
    WriteTier(out, layout.scale.upper, 0, "upper");
    WriteTier(out, layout.scale.lower, kTier, "lower");
    // All grid lines share one path, each a move to the header's foot and a vertical line to the
    // chart's bottom.
    out << "<path id=\"grid\" class=\"grid\" d=\"";
    for (const ScaleTick &tick : layout.scale.lower)
        out << 'M' << Number(tick.x) << ',' << Number(kHeader) << 'V' << Number(layout.Height());
    out << "\"/>\n</g>\n";
}

// A task's shape in its row, its dates as its title, and its resource
// names after it.
void WriteShape(std::ostream &out, const TaskShape &shape, const GanttTask &task, TaskTexts &texts) {
    // The group is moved down to its row, so the y values below count from the row's top: a bar 12
    // high at 5 is centred on 11, half the row.
    const double top = kHeader + static_cast<double>(shape.row) * kRow;
    const char *kind = shape.kind == ShapeKind::Milestone ? "milestone"
                       : shape.kind == ShapeKind::Summary ? "summary"
                                                           : "bar";
    // Both dates can be dereferenced because LayOut gives shapes only to tasks that have them. The
    // title shows them as they are, even where the layout swapped them.
    out << "<g class=\"task " << kind << "\" data-row=\"" << shape.row << "\" data-uid=\"" << shape.uniqueId
        << "\" transform=\"translate(0," << Number(top) << ")\"><title>" << EscapeHtml(texts.Name(shape.row)) << ": "
        << DateOfDay(*task.start) << " – " << DateOfDay(*task.finish);
    if (shape.kind == ShapeKind::Bar) out << ", " << Number(task.percentComplete) << "% complete";
    out << "</title>";
    const double l = shape.left, r = shape.right, middle = kRow / 2;
    switch (shape.kind) {
    case ShapeKind::Bar:
        out << "<rect class=\"shape\" x=\"" << Number(l) << "\" y=\"5\" width=\"" << Number(r - l)
            << "\" height=\"12\"/>";
        if (shape.done > 0)
            out << "<rect class=\"done\" x=\"" << Number(l) << "\" y=\"5\" width=\"" << Number(shape.done)
                << "\" height=\"12\"/>";
        break;
    case ShapeKind::Summary: {
        // Each slanted tip is 5 pixels wide, but at most half the bracket, so in one of 2 pixels
        // the tips meet at 1 and don't cross.
        const double point = std::min(5.0, (r - l) / 2);
        out << "<path class=\"shape\" d=\"M" << Number(l) << ",6H" << Number(r) << "V16L" << Number(r - point)
            << ",11H" << Number(l + point) << "L" << Number(l) << ",16Z\"/>";
        break;
    }
    case ShapeKind::Milestone: {
        // The centre is taken back from the edges, which lie kMilestoneHalf on either side of it.
        const double c = (l + r) / 2, h = GanttLayout::kMilestoneHalf;
        out << "<path class=\"shape\" d=\"M" << Number(c) << ',' << Number(middle - h) << 'L' << Number(c + h)
            << ',' << Number(middle) << 'L' << Number(c) << ',' << Number(middle + h) << 'L' << Number(c - h)
            << ',' << Number(middle) << "Z\"/>";
        break;
    }
    }
    // The view lasts only until the next Resources call, so it is used up before the next shape is
    // written.
    const std::string_view resources = texts.Resources(shape.row);
    if (!resources.empty())
        out << "<text class=\"resources\" x=\"" << Number(r + 6) << "\" y=\"15\">" << EscapeHtml(resources)
            << "</text>";
    out << "</g>\n";
}

// An arrow as a path, its points also as data (x, row, offset from the
// row's middle) for the page's script to redraw it when rows fold.
void WriteArrow(std::ostream &out, const GanttLayout &layout, const Arrow &arrow) {
    const std::vector<ArrowPoint> points = ArrowPoints(layout, arrow);
    out << "<path class=\"link\" data-from=\"" << arrow.from << "\" data-to=\"" << arrow.to << "\" data-type=\""
        << LinkTypeCode(arrow.type) << "\" data-p=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ArrowPoint &p = points[i];
        out << (i ? " " : "") << Number(p.x) << ',' << p.row << ',' << Number(p.dy);
    }
    out << "\" d=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ArrowPoint &p = points[i];
        // The same points in chart coordinates: row 3 with offset 11 lies at 40 + 3 * 22 + 11 + 11
        // = 128.
        out << (i ? 'L' : 'M') << Number(p.x) << ',' << Number(GanttLayout::RowMiddle(p.row) + p.dy);
    }
    out << "\" marker-end=\"url(#arrowhead)\"/>\n";
}

}  // namespace

// `tasks` must be the list the layout was made from, since the shapes hold row numbers into it.
// The width is worked out first because the opening tag states it.
void WriteGanttSvg(std::ostream &out, const GanttLayout &layout, const std::vector<GanttTask> &tasks,
                   TaskTexts &texts) {
    WriteFrame(out, layout, ChartWidth(layout, texts));
    WriteScale(out, layout);
    out << "<g class=\"tasks\">\n";
    // The shapes are in row order, the order in which TaskTexts must be asked.
    for (const TaskShape &shape : layout.shapes) WriteShape(out, shape, tasks[shape.row], texts);
    out << "</g>\n<g class=\"links\">\n";
    // The links come after the tasks because SVG paints in document order, so the arrows lie over
    // the bars.
    for (const Arrow &arrow : layout.arrows) WriteArrow(out, layout, arrow);
    out << "</g>\n</svg>\n";
}

}  // namespace mppdump
