#include "writers/html/html_writer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "gantt_page_script.h"
#include "writers/html/html_text.h"

namespace mppdump {
namespace {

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

// The properties the filter names, as a person reads them.
std::string PropertyHeading(std::string name) {
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::optional<std::size_t> Column(const mpphost::Section &section, std::string_view name) {
    for (std::size_t i = 0; i < section.fields.size(); ++i)
        if (section.fields[i].name == name) return i;
    return std::nullopt;
}

const mpphost::Cell *CellAt(const mpphost::Record &record, const std::optional<std::size_t> &column) {
    if (!column || *column >= record.size()) return nullptr;
    return &record[*column];
}

std::string TextAt(const mpphost::Record &record, const std::optional<std::size_t> &column) {
    const mpphost::Cell *cell = CellAt(record, column);
    return cell ? cell->text : std::string();
}

// The columns of a sheet that the section has, in the order given.
SheetTable Sheet(const mpphost::Section &section, std::initializer_list<std::string_view> names) {
    SheetTable sheet;
    sheet.seen = true;
    for (std::string_view name : names)
        if (const auto column = Column(section, name)) {
            sheet.headings.emplace_back(name);
            sheet.columns.push_back(*column);
        }
    return sheet;
}

}  // namespace

std::string HtmlWriter::ScriptHash() { return Base64OfHex(kGanttPageScriptSha256); }

void HtmlWriter::BeginDocument(const mpphost::DocumentInfo &info) { info_ = info; }

void HtmlWriter::AddProperty(const mpphost::Property &property) {
    properties_.emplace_back(property.name, property.text);
}

void HtmlWriter::BeginSection(const mpphost::Section &section) {
    switch (section.kind) {
    case mpphost::SectionKind::Tasks:
        tasksSeen_ = true;
        taskColumns_ = {Column(section, "ID"),
                        Column(section, "Unique ID"),
                        Column(section, "Task Name"),
                        Column(section, "Outline Level"),
                        Column(section, "Start"),
                        Column(section, "Finish"),
                        Column(section, "Duration"),
                        Column(section, "% Complete"),
                        Column(section, "Summary"),
                        Column(section, "Milestone"),
                        Column(section, "Unique ID Predecessors")};
        break;
    case mpphost::SectionKind::Resources:
        resources_ = Sheet(section, {"ID", "Resource Name", "Initials", "Group", "Max Units", "Standard Rate",
                                     "Overtime Rate", "Cost Per Use", "Accrue At", "Base Calendar", "Work",
                                     "Cost"});
        break;
    case mpphost::SectionKind::Assignments:
        assignments_ = Sheet(section, {"ID", "Task Name", "Resource Name", "Units", "Work", "Start",
                                       "Finish", "Cost"});
        if (!assignments_.headings.empty() && assignments_.headings[0] == "ID")
            assignments_.headings[0] = "Task ID";
        assignmentTaskId_ = Column(section, "ID");
        assignmentResource_ = Column(section, "Resource Name");
        break;
    default: break;
    }
}

void HtmlWriter::AddRecord(const mpphost::Section &section, const mpphost::Record &record) {
    switch (section.kind) {
    case mpphost::SectionKind::Project:
        for (std::size_t i = 0; i < section.fields.size() && i < record.size(); ++i)
            project_.emplace_back(section.fields[i].name, record[i].text);
        break;
    case mpphost::SectionKind::Tasks: AddTask(record); break;
    case mpphost::SectionKind::Resources:
    case mpphost::SectionKind::Assignments: {
        SheetTable &sheet = section.kind == mpphost::SectionKind::Resources ? resources_ : assignments_;
        std::vector<std::string> row;
        for (std::size_t column : sheet.columns) row.push_back(column < record.size() ? record[column].text : "");
        sheet.rows.push_back(std::move(row));
        if (section.kind == mpphost::SectionKind::Assignments) {
            const std::string task = TextAt(record, assignmentTaskId_);
            const std::string resource = TextAt(record, assignmentResource_);
            if (!task.empty() && !resource.empty()) resourcesOfTask_[task].push_back(resource);
        }
        break;
    }
    default: break;
    }
}

void HtmlWriter::AddTask(const mpphost::Record &record) {
    const TaskColumns &c = taskColumns_;
    GanttTask task;
    TaskRow row;
    task.blank = std::all_of(record.begin(), record.end(), [](const mpphost::Cell &cell) { return cell.Empty(); });
    if (!task.blank) {
        const mpphost::Cell *uid = CellAt(record, c.uniqueId);
        if (uid && uid->value) task.uniqueId = static_cast<uint32_t>(*uid->value);
        task.name = TextAt(record, c.name);
        const mpphost::Cell *level = CellAt(record, c.level);
        if (level && level->value && *level->value >= 1)
            task.level = static_cast<int>(std::min(*level->value, 1000.0));
        if (const mpphost::Cell *start = CellAt(record, c.start)) task.start = DayOfDate(start->date);
        if (const mpphost::Cell *finish = CellAt(record, c.finish)) task.finish = DayOfDate(finish->date);
        const mpphost::Cell *percent = CellAt(record, c.percent);
        if (percent && percent->value && std::isfinite(*percent->value)) task.percentComplete = *percent->value;
        task.summary = TextAt(record, c.summary) == "Yes";
        task.milestone = TextAt(record, c.milestone) == "Yes";
        task.predecessors = ParseLinks(TextAt(record, c.predecessors));
        row = {TextAt(record, c.id),     task.name,
               TextAt(record, c.duration), TextAt(record, c.start),
               TextAt(record, c.finish),   TextAt(record, c.percent),
               TextAt(record, c.predecessors)};
    }
    tasks_.push_back(std::move(task));
    taskRows_.push_back(std::move(row));
}

void HtmlWriter::EndDocument() {
    // A task's resources, as the chart shows them beside its bar.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        const auto names = resourcesOfTask_.find(taskRows_[i].id);
        if (tasks_[i].blank || names == resourcesOfTask_.end()) continue;
        for (const std::string &name : names->second) {
            if (!tasks_[i].resources.empty()) tasks_[i].resources += ", ";
            tasks_[i].resources += name;
        }
    }
    // A blank row folds with the task after it.
    int following = 1;
    for (std::size_t i = tasks_.size(); i-- > 0;) {
        if (tasks_[i].blank) tasks_[i].level = following;
        else following = tasks_[i].level;
    }
    MarkSummaries(tasks_);

    WriteHead();
    out_ << "<body>\n";
    WriteHeader();
    WriteSchedule(tasks_);
    WriteSheet("resources", "Resources", resources_);
    WriteSheet("assignments", "Assignments", assignments_);
    out_ << "<script>" << kGanttPageScript << "</script>\n</body>\n</html>\n";
    out_.flush();
}

void HtmlWriter::WriteHead() {
    std::string title = info_.file;
    for (const auto &[name, text] : properties_)
        if (name == "title" && !text.empty()) title = text;
    int deepest = 1;
    for (const GanttTask &task : tasks_) deepest = std::max(deepest, task.level);
    out_ << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "style-src 'unsafe-inline'; script-src 'sha256-"
         << ScriptHash() << "'\">\n"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         << "<meta name=\"generator\" content=\"mppdump " << EscapeHtml(MPPFILTER_VERSION) << "\">\n"
         << "<title>" << EscapeHtml(title) << "</title>\n<style>" << kStyle;
    // Each outline level sets the name in by one step more.
    for (int level = 1; level <= std::min(deepest, 64); ++level)
        out_ << "#tasks tr.l" << level << " .name { padding-left: " << 22 + 16 * (level - 1) << "px; }\n";
    out_ << "</style>\n</head>\n";
}

void HtmlWriter::WriteHeader() {
    std::string title;
    for (const auto &[name, text] : properties_)
        if (name == "title") title = text;
    out_ << "<header>\n<h1>" << EscapeHtml(title.empty() ? info_.file : title) << "</h1>\n"
         << "<p class=\"file\">" << EscapeHtml(info_.file);
    if (!info_.format.empty()) out_ << " · " << EscapeHtml(info_.format);
    out_ << "</p>\n";
    if (!info_.warning.empty()) out_ << "<p class=\"warning\">" << EscapeHtml(info_.warning) << "</p>\n";
    out_ << "<div class=\"facts-row\">\n<table class=\"facts\" id=\"properties\"><tbody>\n";
    for (const auto &[name, text] : properties_)
        if (!text.empty())
            out_ << "<tr><th>" << EscapeHtml(PropertyHeading(name)) << "</th><td>" << EscapeHtml(text)
                 << "</td></tr>\n";
    out_ << "</tbody></table>\n<table class=\"facts\" id=\"project\"><tbody>\n";
    for (const auto &[name, text] : project_)
        out_ << "<tr><th>" << EscapeHtml(name) << "</th><td>" << EscapeHtml(text) << "</td></tr>\n";
    out_ << "</tbody></table>\n</div>\n</header>\n";
}

void HtmlWriter::WriteSchedule(std::vector<GanttTask> &tasks) {
    out_ << "<section id=\"schedule\">\n<h2>Tasks</h2>\n";
    if (!tasksSeen_) {
        out_ << "<p class=\"none\">No task list was read.</p>\n</section>\n";
        return;
    }
    if (tasks.empty()) {
        out_ << "<p class=\"none\">No tasks.</p>\n</section>\n";
        return;
    }
    const bool outline = std::any_of(tasks.begin(), tasks.end(), [](const GanttTask &t) { return t.summary; });
    if (outline)
        out_ << "<div class=\"controls\"><button type=\"button\" id=\"collapse-all\">Collapse all</button> "
                "<button type=\"button\" id=\"expand-all\">Expand all</button></div>\n";
    out_ << "<div class=\"gantt\">\n<div class=\"table-pane\">\n<table id=\"tasks\">\n<thead><tr>"
            "<th>ID</th><th>Task Name</th><th>Duration</th><th>Start</th><th>Finish</th>"
            "<th>% Complete</th><th>Predecessors<br>(unique IDs)</th><th>Resource Names</th></tr></thead>\n<tbody>\n";
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const GanttTask &task = tasks[i];
        const TaskRow &row = taskRows_[i];
        out_ << "<tr data-row=\"" << i << "\" data-level=\"" << task.level << "\" class=\"l"
             << std::min(task.level, 64) << (task.blank ? " blank" : "") << (task.summary ? " summary" : "")
             << (task.milestone ? " milestone" : "") << (i % 2 ? " odd" : "") << "\"";
        if (!task.blank) out_ << " data-uid=\"" << task.uniqueId << "\"";
        out_ << ">";
        if (task.blank) {
            out_ << "<td></td><td class=\"name\"></td><td></td><td></td><td></td><td></td><td></td><td></td></tr>\n";
            continue;
        }
        out_ << "<td class=\"number\">" << EscapeHtml(row.id) << "</td><td class=\"name\">";
        if (task.summary)
            out_ << "<button type=\"button\" class=\"toggle\" aria-expanded=\"true\" title=\"Hide the subtasks\">"
                    "\u25BE</button>";
        out_ << "<span class=\"text\">" << EscapeHtml(row.name) << "</span></td><td class=\"number\">"
             << EscapeHtml(row.duration) << "</td><td>" << EscapeHtml(row.start) << "</td><td>"
             << EscapeHtml(row.finish) << "</td><td class=\"number\">" << EscapeHtml(row.percent) << "</td><td>"
             << EscapeHtml(row.predecessors) << "</td><td>" << EscapeHtml(task.resources) << "</td></tr>\n";
    }
    out_ << "</tbody>\n</table>\n</div>\n<div class=\"chart-pane\">\n";
    const GanttLayout layout = LayOut(tasks);
    if (layout.empty) out_ << "<p class=\"none\">No task has dates to draw.</p>\n";
    else WriteGanttSvg(out_, layout, tasks);
    out_ << "</div>\n</div>\n</section>\n";
}

void HtmlWriter::WriteSheet(const char *id, const char *title, const SheetTable &sheet) {
    out_ << "<section id=\"" << id << "\">\n<h2>" << title << "</h2>\n";
    if (!sheet.seen) {
        out_ << "<p class=\"none\">No " << (std::string_view(id) == "resources" ? "resource sheet was" : "assignments were")
             << " read.</p>\n</section>\n";
        return;
    }
    if (sheet.rows.empty()) {
        out_ << "<p class=\"none\">None.</p>\n</section>\n";
        return;
    }
    out_ << "<table class=\"sheet\"><thead><tr>";
    for (const std::string &heading : sheet.headings) out_ << "<th>" << EscapeHtml(heading) << "</th>";
    out_ << "</tr></thead>\n<tbody>\n";
    for (const auto &row : sheet.rows) {
        out_ << "<tr>";
        for (const std::string &text : row) out_ << "<td>" << EscapeHtml(text) << "</td>";
        out_ << "</tr>\n";
    }
    out_ << "</tbody></table>\n</section>\n";
}

}  // namespace mppdump
