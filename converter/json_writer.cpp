#include "json_writer.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

#include "document/field_types.h"

namespace mppdump {
namespace {

using nlohmann::json;

// Text from the file may hold bytes that are not UTF-8: replace them
// rather than fail.
std::string Dump(const json &value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Whole numbers as JSON integers: an ID reads 7, not 7.0.
json Number(double value) {
    constexpr double kExact = 9007199254740992.0;  // 2^53
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) <= kExact)
        return static_cast<int64_t>(value);
    if (!std::isfinite(value)) return nullptr;
    return value;
}

// Every cell has its text; a cell of any field but a text one also has
// its value, null when the cell is empty. A text field's cell has a value
// only where the filter handed over a number.
json CellJson(const mpphost::Field &field, const mpphost::Cell &cell) {
    json out = json::object();
    if (cell.value)
        out["value"] = Number(*cell.value);
    else if (!cell.date.empty())
        out["value"] = cell.date;
    else if (field.quantity != mpphost::Quantity::Text)
        out["value"] = nullptr;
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
    for (const mpphost::Field &field : section.fields) {
        json declared = {{"name", field.name}, {"kind", field.type}};
        if (*mpphost::UnitOfQuantity(field.quantity) != '\0')
            declared["unit"] = mpphost::UnitOfQuantity(field.quantity);
        fields.push_back(std::move(declared));
    }
    out_ << (firstSection_ ? "\n" : ",\n") << "{\"name\": " << Dump(section.name)
         << ",\n \"fields\": " << Dump(fields) << ",\n \"records\": [";
    firstSection_ = false;
    firstRecord_ = true;
}

void JsonWriter::AddRecord(const mpphost::Section &section, const mpphost::Record &record) {
    static const mpphost::Field kUndeclared;
    json cells = json::array();
    for (std::size_t i = 0; i < record.size(); ++i)
        cells.push_back(CellJson(i < section.fields.size() ? section.fields[i] : kUndeclared, record[i]));
    out_ << (firstRecord_ ? "\n  " : ",\n  ") << Dump(cells);
    firstRecord_ = false;
}

void JsonWriter::EndSection(const mpphost::Section &) { out_ << (firstRecord_ ? "]}" : "\n ]}"); }

void JsonWriter::NoteDamage(const std::vector<mpphost::StreamDamage> &damaged) {
    damaged_ = damaged;
}

void JsonWriter::EndDocument() {
    CloseProperties();
    out_ << (firstSection_ ? "]" : "\n]");
    if (!damaged_.empty()) {
        // What could not be read: a reader of the JSON must not take the
        // sections for the whole file.
        json list = json::array();
        for (const mpphost::StreamDamage &d : damaged_) {
            json entry = {{"stream", d.path}};
            if (d.tablesTruncated) {
                entry = {{"tablesTruncated", true}};
            } else if (d.unreachable) {
                entry["unreachable"] = true;
            } else if (d.unopenable) {
                entry["cannotOpen"] = true;
            } else {
                entry["readTo"] = d.readTo;
                entry["size"] = d.size;
            }
            const mpphost::DamageLoss loss = mpphost::EstimateLoss(d);
            if (!loss.entity.empty() && loss.records > 0) {
                entry["entity"] = loss.entity;
                entry["mayBeMissing"] = loss.records;
            }
            list.push_back(std::move(entry));
        }
        out_ << ",\n\"damaged\": " << Dump(list);
    }
    out_ << "}\n";
    out_.flush();
}

}  // namespace mppdump
