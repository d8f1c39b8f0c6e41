#include "csv_writer.h"

#include "cell_text.h"

namespace mppdump {

std::string CsvField(const std::string &text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void CsvWriter::Row(const std::vector<std::string> &cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) out_ << (i ? "," : "") << CsvField(cells[i]);
    out_ << "\r\n";
}

void CsvWriter::BeginSection(const mpphost::Section &section) {
    std::vector<std::string> names;
    for (const mpphost::Field &field : section.fields) names.push_back(field.name);
    Row(names);
}

void CsvWriter::AddRecord(const mpphost::Section &, const mpphost::Record &record) {
    std::vector<std::string> cells;
    for (const mpphost::Cell &cell : record) cells.push_back(CellText(cell));
    Row(cells);
}

}  // namespace mppdump
