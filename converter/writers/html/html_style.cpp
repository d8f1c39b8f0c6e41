/*
 * Holds the style sheet as one constant and hands out a view of it. WriteHead in html_writer.cpp
 * puts the text into the page's style element and then adds padding rules for the outline levels.
 * The rules depend on ids and classes that the writer gives its markup, such as tasks, summary and
 * toggle, so a name changed on one side must change on the other.
 */
#include "writers/html/html_style.h"

namespace mppdump {
namespace {

// Table rows have a fixed height of 22px and do not wrap, so a long task name ends in an ellipsis
// instead of making its row taller. The toggle button takes no net width: its 16px and right
// margin of 3px are cancelled by the left margin of -19px, so names of one level line up with or
// without a button. At level 1 the name is set in by 22px, which leaves the button between 3px and
// 19px.
constexpr std::string_view kStyle = R"css(
:root { color-scheme: light; --line: #c8ccd2; --stripe: #f3f5f8; --bar: #6b8fc9; --bar-edge: #2f5597;
        --done: #1f3864; --summary: #222; --milestone: #222; --link: #2f5597; }
* { box-sizing: border-box; }
body { margin: 16px; font: 13px/1.35 system-ui, -apple-system, "Segoe UI", Roboto, "DejaVu Sans", sans-serif;
       color: #1b1f24; background: #fff; }
h1 { font-size: 20px; margin: 0 0 4px; }
h2 { font-size: 16px; margin: 22px 0 8px; }
.file { color: #555; margin: 0 0 10px; }
.warning { color: #8a4b00; }
.facts-row { display: flex; flex-wrap: wrap; gap: 12px 40px; align-items: flex-start; }
table.facts { border-collapse: collapse; }
table.facts th { text-align: left; font-weight: 600; padding: 2px 14px 2px 0; color: #444; white-space: nowrap; }
table.facts td { padding: 2px 0; }
.controls { margin: 0 0 6px; }
.controls button { font: inherit; padding: 1px 8px; }
.gantt { display: flex; align-items: flex-start; border: 1px solid var(--line); }
.table-pane { flex: none; max-width: 55%; overflow-x: auto; border-right: 1px solid var(--line); }
.chart-pane { flex: 1 1 auto; overflow-x: auto; }
#tasks { border-collapse: separate; border-spacing: 0; white-space: nowrap; }
#tasks thead th { height: 40px; padding: 0 6px; vertical-align: bottom; text-align: left; font-weight: 600;
                  background: #e9edf2; line-height: 20px; }
#tasks tbody td { height: 22px; padding: 0 6px; line-height: 22px; }
#tasks tbody tr.odd td { background: var(--stripe); }
#tasks tr.summary .name { font-weight: 600; }
#tasks td.number { text-align: right; }
#tasks .name span.text { display: inline-block; max-width: 26em; overflow: hidden; text-overflow: ellipsis;
                         vertical-align: top; }
button.toggle { width: 16px; height: 16px; padding: 0; margin: 0 3px 0 -19px; border: none; background: none;
                font: 11px/16px sans-serif; cursor: pointer; vertical-align: 0; color: #333; }
svg.gantt-chart { display: block; font: 11px system-ui, "DejaVu Sans", sans-serif; }
svg .stripe { fill: var(--stripe); }
svg .rows { }
svg .tick rect { fill: #e9edf2; stroke: var(--line); stroke-width: 1; }
svg .tick text { fill: #333; }
svg .grid { stroke: #dde1e6; stroke-width: 1; fill: none; }
svg .bar .shape { fill: var(--bar); stroke: var(--bar-edge); stroke-width: 1; }
svg .bar .done { fill: var(--done); }
svg .summary .shape { fill: var(--summary); }
svg .milestone .shape { fill: var(--milestone); }
svg .resources { fill: #222; }
svg .link { fill: none; stroke: var(--link); stroke-width: 1; }
svg marker path { fill: var(--link); }
table.sheet { border-collapse: collapse; white-space: nowrap; }
table.sheet th { text-align: left; background: #e9edf2; font-weight: 600; }
table.sheet th, table.sheet td { padding: 2px 8px; border: 1px solid var(--line); }
table.sheet tbody tr:nth-child(even) td { background: var(--stripe); }
.none { color: #666; font-style: italic; }
@media print {
  body { margin: 0; }
  .controls, button.toggle { display: none; }
  .table-pane, .chart-pane { overflow: visible; max-width: none; }
  .gantt { break-inside: auto; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)css";

}  // namespace

// The view is of a constant, so it stays valid for the whole run.
std::string_view PageStyle() { return kStyle; }

}  // namespace mppdump
