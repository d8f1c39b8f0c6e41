// The document as one self-contained HTML page: a header with the document
// properties and the project record, the task table beside its Gantt chart
// (inline SVG), and the resource sheet and the assignments as tables. The
// page loads nothing: its content security policy allows no source at all
// but its own inline style and the one inline script, known by its hash,
// that folds outline levels. Every text from the file is escaped.
//
// The chart needs every task before it can be drawn, and a task's resource
// names come with the assignments after the tasks, so the writer keeps
// what the page shows (memory grows with the records) and writes the page
// at the end of the document.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "document/document.h"
#include "writers/html/gantt_chart.h"

namespace mppdump {

// A table of some of a section's columns, as their texts.
struct SheetTable {
    std::vector<std::string> headings;
    std::vector<std::size_t> columns;  // into the section's fields
    std::vector<std::vector<std::string>> rows;
    bool seen = false;                 // the section was in the document
};

class HtmlWriter : public mpphost::DocumentSink {
public:
    explicit HtmlWriter(std::ostream &out) : out_(out) {}

    void BeginDocument(const mpphost::DocumentInfo &info) override;
    void AddProperty(const mpphost::Property &property) override;
    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void EndDocument() override;

    // The base64 SHA-256 of the inline script, as the page's policy names it.
    static std::string ScriptHash();

private:
    // Columns of the Tasks section that the chart reads.
    struct TaskColumns {
        std::optional<std::size_t> id, uniqueId, name, level, start, finish, duration, percent,
            summary, milestone, predecessors;
    };
    struct TaskRow {
        std::string id, name, duration, start, finish, percent, predecessors;
    };

    void AddTask(const mpphost::Record &record);
    void WriteHead();
    void WriteHeader();
    void WriteSchedule(std::vector<GanttTask> &tasks);
    void WriteSheet(const char *id, const char *title, const SheetTable &sheet);

    std::ostream &out_;
    mpphost::DocumentInfo info_;
    std::vector<std::pair<std::string, std::string>> properties_;
    std::vector<std::pair<std::string, std::string>> project_;  // the project record
    bool tasksSeen_ = false;
    TaskColumns taskColumns_;
    std::vector<GanttTask> tasks_;
    std::vector<TaskRow> taskRows_;
    SheetTable resources_, assignments_;
    std::optional<std::size_t> assignmentTaskId_, assignmentResource_;
    std::map<std::string, std::vector<std::string>> resourcesOfTask_;  // task ID → names
};

}  // namespace mppdump
