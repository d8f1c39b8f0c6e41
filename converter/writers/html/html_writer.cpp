/*
 * Collects a schedule as it is read and writes it as one HTML page at the end. BeginSection looks
 * up the columns, and AddRecord then keeps the chart's data in memory, while the task texts and
 * the finished sheet rows go to spools. EndDocument settles the outline levels and writes the
 * head, the header, the task table with its chart, and the two sheets. RowTexts reads the spooled
 * texts back and joins them with the assignments. Tasks and assignments meet through the key that
 * IdKey makes from an ID's text.
 */
#include "writers/html/html_writer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "gantt_page_script.h"
#include "writers/html/html_style.h"
#include "writers/html/html_text.h"

namespace mppdump {
namespace {

// The properties the filter names, as a person reads them.
std::string PropertyHeading(std::string name) {
    // std::toupper is undefined for most negative values, which a plain char may hold, hence the
    // cast.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// Names must match exactly, and the first match wins. A column the section lacks gives nullopt,
// which CellAt turns into no cell and TextAt into an empty text.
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
    // Lets WriteSheet tell a section without rows from one that never came.
    sheet.seen = true;
    sheet.rows = std::make_unique<HtmlSpool>();
    for (std::string_view name : names)
        if (const auto column = Column(section, name)) {
            // Headings and column numbers are added in pairs, so both lists stay in step when a
            // name is missing.
            sheet.headings.emplace_back(name);
            sheet.columns.push_back(*column);
        }
    return sheet;
}

// Task IDs that are not numbers are told apart by this bit.
constexpr uint64_t kOtherId = uint64_t{1} << 63;

}  // namespace

// The texts of the task rows, read back from the spool row by row, and
// each task's resource names, joined from the assignments.
class HtmlWriter::RowTexts : public TaskTexts {
public:
    // Must be made after the last record, since it sorts assigned_ once for the binary search in
    // Resources. The stable sort keeps a task's resources in the order they were read.
    explicit RowTexts(HtmlWriter &writer) : writer_(writer) {
        std::stable_sort(writer.assigned_.begin(), writer.assigned_.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        writer.taskTexts_.Rewind();
    }

    // The cells of a row that is not blank: ID, name, duration, start,
    // finish, % complete, predecessors.
    static constexpr int kCells = 7;

    // Goes to the row (from the top when it is above the one read) and
    // gives its cells one by one; the name is kept.
    void GoTo(std::size_t row) {
        // The spool only reads forward, so skipping means reading. After row 2, going to row 5
        // reads past the cells of rows 3 and 4; a blank row costs nothing, because AddTask stored
        // no texts for it. The row left behind must have had all its seven cells read, or next_
        // would no longer fit the spool's position.
        if (row < next_) {
            writer_.taskTexts_.Rewind();
            next_ = 0;
        }
        for (; next_ < row; ++next_)
            if (!writer_.tasks_[next_].blank)
                for (int cell = 0; cell < kCells; ++cell) writer_.taskTexts_.Text();
        ++next_;
        cell_ = 0;
    }
    std::string_view Cell() {
        // The view points into the spool's buffer and lasts until the next cell, so the name is
        // copied before SkipRest reads on.
        const std::string_view text = writer_.taskTexts_.Text();
        if (cell_++ == 1) name_ = text;
        return text;
    }
    void SkipRest() {
        while (cell_ < kCells) Cell();
    }

    std::string_view Name(std::size_t row) override {
        // The name is at hand only if this row is the last one gone to and at least two of its
        // cells were read. Otherwise the whole row is read, which leaves the spool at the start of
        // the next one. The row must not be blank, as it has no cells to read.
        if (row + 1 != next_ || cell_ < 2) {
            GoTo(row);
            Cell();
            Cell();
            SkipRest();
        }
        return name_;
    }

    std::string_view Resources(std::size_t row) override {
        resources_.clear();
        const auto &assigned = writer_.assigned_;
        const uint64_t id = writer_.taskIds_[row];
        // A blank row's key matches no assignment, so its list is empty. A resource assigned twice
        // to a task is listed twice.
        auto at = std::lower_bound(assigned.begin(), assigned.end(), id,
                                   [](const auto &a, uint64_t key) { return a.first < key; });
        for (; at != assigned.end() && at->first == id; ++at) {
            if (!resources_.empty()) resources_ += ", ";
            resources_ += *writer_.resourceNames_[at->second];
        }
        return resources_;
    }

private:
    HtmlWriter &writer_;
    std::size_t next_ = 0;  // the row after the one read
    int cell_ = RowTexts::kCells;
    std::string name_, resources_;
};

// A content security policy names a script by its digest in Base64, while the constant is in
// hexadecimal.
std::string HtmlWriter::ScriptHash() { return Base64OfHex(kGanttPageScriptSha256); }

void HtmlWriter::BeginDocument(const mpphost::DocumentInfo &info) { info_ = info; }

void HtmlWriter::AddProperty(const mpphost::Property &property) {
    properties_.emplace_back(property.name, property.text);
}

void HtmlWriter::BeginSection(const mpphost::Section &section) {
    switch (section.kind) {
    case mpphost::SectionKind::Tasks:
        tasksSeen_ = true;
        // Values go in by position, so this order must match the fields of TaskColumns. The text
        // of a missing column is later stored as empty.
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
        // Without an ID column the first heading is another one, so it is checked before it is
        // renamed.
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
    case mpphost::SectionKind::Resources: AddSheetRow(resources_, record); break;
    case mpphost::SectionKind::Assignments: {
        AddSheetRow(assignments_, record);
        const mpphost::Cell *task = CellAt(record, assignmentTaskId_);
        const mpphost::Cell *resource = CellAt(record, assignmentResource_);
        if (task && resource && !task->text.empty() && !resource->text.empty()) {
            const auto [at, added] =
                resourceNumbers_.emplace(resource->text, static_cast<uint32_t>(resourceNames_.size()));
            // Points at the key inside resourceNumbers_, so entries there must stay in place until
            // the page is written.
            if (added) resourceNames_.push_back(&at->first);
            assigned_.emplace_back(IdKey(task->text), at->second);
        }
        break;
    }
    default: break;
    }
}

// Rows are escaped and turned into HTML at once, so that WriteSheet can copy them unchanged. A
// cell the record lacks still gets an empty table cell, or later ones would slide under the wrong
// heading.
void HtmlWriter::AddSheetRow(SheetTable &sheet, const mpphost::Record &record) {
    std::string row = "<tr>";
    for (std::size_t column : sheet.columns) {
        row += "<td>";
        if (column < record.size()) row += EscapeHtml(record[column].text);
        row += "</td>";
    }
    row += "</tr>\n";
    if (sheet.rows) sheet.rows->Write(row);
    ++sheet.rowCount;
}

uint64_t HtmlWriter::IdKey(std::string_view text) {
    // Up to 18 digits fit below bit 63, so a number never meets a key that has kOtherId set. "7"
    // gives 7, while "007" counts as text, or the two would share a key.
    const bool number = !text.empty() && text.size() <= 18 && (text[0] != '0' || text.size() == 1) &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number) {
        uint64_t value = 0;
        for (const char c : text) value = value * 10 + static_cast<uint64_t>(c - '0');
        return value;
    }
    // Other texts, the empty one included, are numbered by first appearance, and the same text
    // gives the same key again.
    const auto [at, added] = otherIds_.emplace(std::string(text), static_cast<uint32_t>(otherIds_.size()));
    return kOtherId | at->second;
}

void HtmlWriter::AddTask(const mpphost::Record &record) {
    const TaskColumns &c = taskColumns_;
    GanttTask task;
    task.blank = std::all_of(record.begin(), record.end(), [](const mpphost::Cell &cell) { return cell.Empty(); });
    if (!task.blank) {
        const mpphost::Cell *uid = CellAt(record, c.uniqueId);
        if (uid && uid->value) task.uniqueId = static_cast<uint32_t>(*uid->value);
        const mpphost::Cell *level = CellAt(record, c.level);
        // Level 0, a fraction below 1 and NaN fail the comparison and keep the task's default
        // level. The cap comes before the cast, since converting a double too large for int is
        // undefined: 2.7 gives 2 and 5000 gives 1000.
        if (level && level->value && *level->value >= 1)
            task.level = static_cast<int>(std::min(*level->value, 1000.0));
        if (const mpphost::Cell *start = CellAt(record, c.start)) task.start = DayOfDate(start->date);
        if (const mpphost::Cell *finish = CellAt(record, c.finish)) task.finish = DayOfDate(finish->date);
        const mpphost::Cell *percent = CellAt(record, c.percent);
        if (percent && percent->value && std::isfinite(*percent->value)) task.percentComplete = *percent->value;
        task.summary = TextAt(record, c.summary) == "Yes";
        task.milestone = TextAt(record, c.milestone) == "Yes";
        const std::string predecessors = TextAt(record, c.predecessors);
        for (const TaskLink &link : ParseLinks(predecessors)) task.predecessors.push_back({link.uniqueId, link.type});
        // These six texts and the predecessors after them are the seven cells RowTexts counts on.
        // Changing their number or order means changing kCells, Cell and WriteTaskTable with it.
        for (const auto &column : {c.id, c.name, c.duration, c.start, c.finish, c.percent})
            taskTexts_.WriteText(TextAt(record, column));
        taskTexts_.WriteText(predecessors);
    }
    // IdKey cannot give kOtherId - 1: its numbers have at most 18 digits and its other keys have
    // the top bit set. taskIds_ and tasks_ grow together and share the row index.
    taskIds_.push_back(task.blank ? kOtherId - 1 : IdKey(TextAt(record, c.id)));
    tasks_.push_back(std::move(task));
}

// The order matters: levels are settled before WriteHead looks for the deepest one, and the spools
// are asked about failures only after they have been read back, as reading can fail too.
void HtmlWriter::EndDocument() {
    // A blank row folds with the task after it.
    int following = 1;
    // Runs from the last row up, so a blank row takes the level of the next row that is not blank:
    // levels 1, blank, 3 become 1, 3, 3. Blank rows at the very end get 1.
    for (std::size_t i = tasks_.size(); i-- > 0;) {
        if (tasks_[i].blank) tasks_[i].level = following;
        else following = tasks_[i].level;
    }
    MarkSummaries(tasks_);

    WriteHead();
    out_ << "<body>\n";
    WriteHeader();
    RowTexts texts(*this);
    WriteSchedule(texts);
    WriteSheet("resources", "Resources", resources_);
    WriteSheet("assignments", "Assignments", assignments_);
    // Nothing may stand between the script tags but the script itself, because the hash in the
    // policy covers those bytes exactly.
    out_ << "<script>" << kGanttPageScript << "</script>\n</body>\n</html>\n";
    // A page with rows lost in a temporary file is an output that failed.
    for (const HtmlSpool *spool : {&taskTexts_, resources_.rows.get(), assignments_.rows.get()})
        if (spool != nullptr && spool->Failed()) out_.setstate(std::ios::failbit);
    // Flushing brings a late write error into the stream's state before this returns.
    out_.flush();
}

void HtmlWriter::WriteHead() {
    std::string title = info_.file;
    for (const auto &[name, text] : properties_)
        if (name == "title" && !text.empty()) title = text;
    // Padding rules are written down to the deepest level, but at most 64: level 1 is set in by
    // 22px and level 3 by 54px. WriteTaskTable caps its row classes at the same 64, so deeper rows
    // take the last rule.
    int deepest = 1;
    for (const GanttTask &task : tasks_) deepest = std::max(deepest, task.level);
    // The policy allows only inline styles and the script with this hash, so an image or a
    // different script added to the page would be blocked.
    out_ << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "style-src 'unsafe-inline'; script-src 'sha256-"
         << ScriptHash() << "'\">\n"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         << "<meta name=\"generator\" content=\"mppdump " << EscapeHtml(MPPFILTER_VERSION) << "\">\n"
         << "<title>" << EscapeHtml(title) << "</title>\n<style>" << PageStyle();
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
    // Properties without a text are left out, while project fields are shown even when empty.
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

void HtmlWriter::WriteSchedule(RowTexts &texts) {
    out_ << "<section id=\"schedule\">\n<h2>Tasks</h2>\n";
    if (!tasksSeen_) {
        out_ << "<p class=\"none\">No task list was read.</p>\n</section>\n";
        return;
    }
    if (tasks_.empty()) {
        out_ << "<p class=\"none\">No tasks.</p>\n</section>\n";
        return;
    }
    // Without a summary task there is nothing to fold, so the buttons are left out.
    const bool outline = std::any_of(tasks_.begin(), tasks_.end(), [](const GanttTask &t) { return t.summary; });
    if (outline)
        out_ << "<div class=\"controls\"><button type=\"button\" id=\"collapse-all\">Collapse all</button> "
                "<button type=\"button\" id=\"expand-all\">Expand all</button></div>\n";
    // WriteTaskTable leaves the outer gantt block open, so that the chart lands beside the table;
    // the last line of this method closes it.
    WriteTaskTable(texts);
    out_ << "<div class=\"chart-pane\">\n";
    const GanttLayout layout = LayOut(tasks_);
    if (layout.empty) out_ << "<p class=\"none\">No task has dates to draw.</p>\n";
    else WriteGanttSvg(out_, layout, tasks_, texts);
    out_ << "</div>\n</div>\n</section>\n";
}

void HtmlWriter::WriteTaskTable(RowTexts &texts) {
    out_ << "<div class=\"gantt\">\n<div class=\"table-pane\">\n<table id=\"tasks\">\n<thead><tr>"
            "<th>ID</th><th>Task Name</th><th>Duration</th><th>Start</th><th>Finish</th>"
            "<th>% Complete</th><th>Predecessors<br>(unique IDs)</th><th>Resource Names</th></tr></thead>\n<tbody>\n";
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        const GanttTask &task = tasks_[i];
        out_ << "<tr data-row=\"" << i << "\" data-level=\"" << task.level << "\" class=\"l"
             << std::min(task.level, 64) << (task.blank ? " blank" : "") << (task.summary ? " summary" : "")
             << (task.milestone ? " milestone" : "") << (i % 2 ? " odd" : "") << "\"";
        if (!task.blank) out_ << " data-uid=\"" << task.uniqueId << "\"";
        out_ << ">";
        if (task.blank) {
            // Eight empty cells match the eight headings. The spool holds nothing for this row, so
            // no cell may be read here.
            out_ << "<td></td><td class=\"name\"></td><td></td><td></td><td></td><td></td><td></td><td></td></tr>\n";
            continue;
        }
        // The seven Cell calls below must stay in the stored order. Each result is escaped into a
        // string of its own before the next call reuses the buffer.
        texts.GoTo(i);
        out_ << "<td class=\"number\">" << EscapeHtml(texts.Cell()) << "</td><td class=\"name\">";
        if (task.summary)
            out_ << "<button type=\"button\" class=\"toggle\" aria-expanded=\"true\" title=\"Hide the subtasks\">"
                    "\u25BE</button>";
        out_ << "<span class=\"text\">" << EscapeHtml(texts.Cell()) << "</span></td><td class=\"number\">";
        out_ << EscapeHtml(texts.Cell()) << "</td><td>";
        out_ << EscapeHtml(texts.Cell()) << "</td><td>";
        out_ << EscapeHtml(texts.Cell()) << "</td><td class=\"number\">";
        out_ << EscapeHtml(texts.Cell()) << "</td><td>";
        out_ << EscapeHtml(texts.Cell()) << "</td><td>" << EscapeHtml(texts.Resources(i)) << "</td></tr>\n";
    }
    out_ << "</tbody>\n</table>\n</div>\n";
}

// id and title go out unescaped, so they must be plain literals.
void HtmlWriter::WriteSheet(const char *id, const char *title, const SheetTable &sheet) {
    out_ << "<section id=\"" << id << "\">\n<h2>" << title << "</h2>\n";
    if (!sheet.seen) {
        out_ << "<p class=\"none\">No " << (std::string_view(id) == "resources" ? "resource sheet was" : "assignments were")
             << " read.</p>\n</section>\n";
        return;
    }
    // The spool does not tell whether it is empty, so the count kept by AddSheetRow decides.
    if (sheet.rowCount == 0) {
        out_ << "<p class=\"none\">None.</p>\n</section>\n";
        return;
    }
    out_ << "<table class=\"sheet\"><thead><tr>";
    for (const std::string &heading : sheet.headings) out_ << "<th>" << EscapeHtml(heading) << "</th>";
    out_ << "</tr></thead>\n<tbody>\n";
    if (sheet.rows) sheet.rows->CopyTo(out_);
    out_ << "</tbody></table>\n</section>\n";
}

}  // namespace mppdump
