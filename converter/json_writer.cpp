#include "json_writer.h"

#include <nlohmann/json.hpp>

namespace mppdump {
namespace {

using nlohmann::json;

// Text from the file may hold bytes that are not UTF-8: replace them
// rather than fail.
std::string Dump(const json &value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

json CellJson(const mpphost::Cell &cell) {
    json out = json::object();
    if (cell.isValue) {
        out["value"] = cell.value.value_or(0);
        if (!cell.date.empty()) out["date"] = cell.date;
    }
    out["text"] = cell.text;
    return out;
}

}  // namespace

void JsonWriter::BeginDocument(const mpphost::DocumentInfo &info) {
    json head = {{"file", info.file}, {"format", info.format}, {"fileType", info.fileType}};
    if (!info.warning.empty()) head["warning"] = info.warning;
    const std::string text = Dump(head);
    out_ << text.substr(0, text.size() - 1) << ",\n\"properties\": [";
    inProperties_ = true;
}

void JsonWriter::AddProperty(const mpphost::Property &property) {
    out_ << (firstProperty_ ? "\n  " : ",\n  ")
         << Dump({{"code", property.code}, {"name", property.name}, {"text", property.text}});
    firstProperty_ = false;
}

void JsonWriter::CloseProperties() {
    if (!inProperties_) return;
    out_ << (firstProperty_ ? "]" : "\n]") << ",\n\"sections\": [";
    inProperties_ = false;
}

void JsonWriter::BeginSection(const mpphost::Section &section) {
    CloseProperties();
    json fields = json::array();
    for (const mpphost::Field &field : section.fields)
        fields.push_back({{"name", field.name}, {"kind", field.type}});
    out_ << (firstSection_ ? "\n" : ",\n") << "{\"name\": " << Dump(section.name)
         << ",\n \"fields\": " << Dump(fields) << ",\n \"records\": [";
    firstSection_ = false;
    firstRecord_ = true;
}

void JsonWriter::AddRecord(const mpphost::Section &, const mpphost::Record &record) {
    json cells = json::array();
    for (const mpphost::Cell &cell : record) cells.push_back(CellJson(cell));
    out_ << (firstRecord_ ? "\n  " : ",\n  ") << Dump(cells);
    firstRecord_ = false;
}

void JsonWriter::EndSection(const mpphost::Section &) { out_ << (firstRecord_ ? "]}" : "\n ]}"); }

void JsonWriter::EndDocument() {
    CloseProperties();
    out_ << (firstSection_ ? "]}\n" : "\n]}\n");
    out_.flush();
}

}  // namespace mppdump
