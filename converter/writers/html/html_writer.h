// The document as one self-contained HTML page: a header with the document
// properties and the project record, the task table beside its Gantt chart
// (inline SVG), and the resource sheet and the assignments as tables. The
// page loads nothing: its content security policy allows no source at all
// but its own inline style and the one inline script, known by its hash,
// that folds outline levels. Every text from the file is escaped.
//
// The chart needs every task before it can be drawn, and a task's resource
// names come with the assignments after the tasks, so the writer writes
// the page at the end of the document. Until then it keeps in memory what
// the chart reads of each task as numbers, and each assignment's task and
// resource as numbers; the texts of the rows wait in temporary files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "document/document.h"
#include "writers/html/gantt_chart.h"
#include "writers/html/html_spool.h"

namespace mppdump {

// A table of some of a section's columns, its rows written out as they
// come.
struct SheetTable {
    std::vector<std::string> headings;
    std::vector<std::size_t> columns;  // into the section's fields
    std::unique_ptr<HtmlSpool> rows;   // each row's <tr> element
    std::size_t rowCount = 0;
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
    class RowTexts;

    // A task ID text as a number: the number it spells when it spells one
    // the one way, else one that stands for the text.
    uint64_t IdKey(std::string_view text);
    void AddTask(const mpphost::Record &record);
    void AddSheetRow(SheetTable &sheet, const mpphost::Record &record);
    void WriteHead();
    void WriteHeader();
    void WriteSchedule(RowTexts &texts);
    void WriteTaskTable(RowTexts &texts);
    void WriteSheet(const char *id, const char *title, const SheetTable &sheet);

    std::ostream &out_;
    mpphost::DocumentInfo info_;
    std::vector<std::pair<std::string, std::string>> properties_;
    std::vector<std::pair<std::string, std::string>> project_;  // the project record
    bool tasksSeen_ = false;
    TaskColumns taskColumns_;
    std::vector<GanttTask> tasks_;
    std::vector<uint64_t> taskIds_;  // IdKey of each task's ID
    // Of each task that is not blank: the texts of its row's cells, one
    // after the other.
    HtmlSpool taskTexts_;
    SheetTable resources_, assignments_;
    std::optional<std::size_t> assignmentTaskId_, assignmentResource_;
    std::unordered_map<std::string, uint32_t> otherIds_;  // IDs that are not numbers → their numbers
    std::unordered_map<std::string, uint32_t> resourceNumbers_;
    std::vector<const std::string *> resourceNames_;       // by number, the keys of resourceNumbers_
    std::vector<std::pair<uint64_t, uint32_t>> assigned_;  // IdKey of the task, resource number
};

}  // namespace mppdump
