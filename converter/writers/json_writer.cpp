#include "writers/json_writer.h"

#include <cstring>

#include "cells/field_types.h"
#include "cells/shown_forms.h"
#include "writers/json_text.h"

namespace mppdump {
namespace {

constexpr std::size_t kFlushSize = 1 << 16;

template <std::size_t N>
char *PutLiteral(char *at, const char (&text)[N]) {
    std::memcpy(at, text, N - 1);
    return at + N - 1;
}

// The longest unit a duration is shown in, with its key.
constexpr std::size_t kShownInRoom = 40;

// The most a cell can take: its text, its date or number, its unit shown
// in, and the keys.
std::size_t CellRoom(const mpphost::Cell &cell) {
    return 32 + kShownInRoom + JsonStringRoom(cell.text.size()) + JsonStringRoom(cell.date.size()) + kJsonNumberRoom;
}

}  // namespace

// Keys stand in alphabetical order.
void JsonWriter::BeginDocument(const mpphost::DocumentInfo &info) {
    buffer_ += "{\"file\":";
    AppendJsonString(buffer_, info.file);
    buffer_ += ",\"fileType\":";
    AppendJsonNumber(buffer_, info.fileType);
    buffer_ += ",\"format\":";
    AppendJsonString(buffer_, info.format);
    if (!info.warning.empty()) {
        buffer_ += ",\"warning\":";
        AppendJsonString(buffer_, info.warning);
    }
    buffer_ += ",\n\"properties\": [";
    inProperties_ = true;
}

void JsonWriter::AddProperty(const mpphost::Property &property) {
    buffer_ += firstProperty_ ? "\n  {" : ",\n  {";
    if (property.code != 0) {
        buffer_ += "\"code\":";
        AppendJsonNumber(buffer_, property.code);
        buffer_ += ',';
    }
    buffer_ += "\"name\":";
    AppendJsonString(buffer_, property.name);
    buffer_ += ",\"text\":";
    AppendJsonString(buffer_, property.text);
    buffer_ += '}';
    firstProperty_ = false;
}

void JsonWriter::CloseProperties() {
    if (!inProperties_) return;
    buffer_ += firstProperty_ ? "]" : "\n]";
    buffer_ += ",\n\"sections\": [";
    inProperties_ = false;
}

void JsonWriter::BeginSection(const mpphost::Section &section) {
    CloseProperties();
    buffer_ += firstSection_ ? "\n{\"name\": " : ",\n{\"name\": ";
    AppendJsonString(buffer_, section.name);
    buffer_ += ",\n \"fields\": [";
    for (std::size_t i = 0; i < section.fields.size(); ++i) {
        const mpphost::Field &field = section.fields[i];
        buffer_ += i == 0 ? "{\"kind\":" : ",{\"kind\":";
        AppendJsonString(buffer_, mpphost::NameOfQuantity(field.quantity));
        buffer_ += ",\"name\":";
        AppendJsonString(buffer_, field.name);
        if (const char *unit = mpphost::UnitOfField(field); *unit != '\0') {
            buffer_ += ",\"unit\":";
            AppendJsonString(buffer_, unit);
        }
        buffer_ += '}';
    }
    buffer_ += "],\n \"records\": [";
    firstSection_ = false;
    firstRecord_ = true;
}

// Every cell has its text; a cell of any field but a text one also has its
// value, null when the cell is empty. A text field's cell has a value only
// where the filter handed over a number.
// A duration shown in a unit of the program's also has that unit's name
// ("shownIn": "days"); its value stays in hours.
char *JsonWriter::PutCell(char *at, const mpphost::Field &field, const mpphost::Cell &cell) {
    if (const char *shownIn = cell.shownIn != 0 ? mpphost::NameOfShownUnit(cell.shownIn) : ""; *shownIn != '\0') {
        at = PutLiteral(at, "{\"shownIn\":\"");
        const std::size_t size = std::strlen(shownIn);
        std::memcpy(at, shownIn, size);
        at = PutLiteral(at + size, "\",\"text\":");
    } else {
        at = PutLiteral(at, "{\"text\":");
    }
    at = PutJsonString(at, cell.text);
    if (cell.value) {
        at = PutLiteral(at, ",\"value\":");
        at = PutJsonNumber(at, *cell.value);
    } else if (!cell.date.empty()) {
        at = PutLiteral(at, ",\"value\":");
        at = PutJsonString(at, cell.date);
    } else if (field.quantity != mpphost::Quantity::Text) {
        at = PutLiteral(at, ",\"value\":null");
    }
    *at++ = '}';
    return at;
}

void JsonWriter::AddRecord(const mpphost::Section &section, const mpphost::Record &record) {
    static const mpphost::Field kUndeclared;
    // The record is written in place, each cell into room for the most it
    // can take.
    // The sizes are read once: the compiler cannot know that writing a
    // cell leaves them as they are.
    pending_.Join(buffer_);
    char *at = pending_.Reserve(8);
    at = firstRecord_ ? PutLiteral(at, "\n  [") : PutLiteral(at, ",\n  [");
    const std::size_t cells = record.size(), declared = section.fields.size();
    for (std::size_t i = 0; i < cells; ++i) {
        const mpphost::Cell &cell = record[i];
        at = pending_.Extend(at, CellRoom(cell) + 2);
        if (i != 0) *at++ = ',';
        at = PutCell(at, i < declared ? section.fields[i] : kUndeclared, cell);
    }
    *at++ = ']';
    pending_.End(at);
    firstRecord_ = false;
    Flush(false);
}

void JsonWriter::EndSection(const mpphost::Section &) { buffer_ += firstRecord_ ? "]}" : "\n ]}"; }

void JsonWriter::NoteDamage(const std::vector<mpphost::StreamDamage> &damaged) {
    damaged_ = damaged;
}

void JsonWriter::EndDocument() {
    CloseProperties();
    buffer_ += firstSection_ ? "]" : "\n]";
    if (!damaged_.empty()) {
        // What could not be read: a reader of the JSON must not take the
        // sections for the whole file.
        buffer_ += ",\n\"damaged\": [";
        for (std::size_t i = 0; i < damaged_.size(); ++i) {
            if (i != 0) buffer_ += ',';
            AppendDamage(damaged_[i]);
        }
        buffer_ += ']';
    }
    buffer_ += "}\n";
    Flush(true);
    out_.flush();
}

// One damaged stream: its path and how far it could be read, or that it
// could not be opened or reached, or that the file ends before its tables
// do; and how many records of which entity it may have held. Or records of
// a stream the filter passed over: their entity, IDs, positions and why.
// Its keys in alphabetical order.
void JsonWriter::AppendDamage(const mpphost::StreamDamage &damage) {
    const mpphost::DamageLoss loss = mpphost::EstimateLoss(damage);
    const bool lossKnown = !loss.entity.empty() && loss.records > 0;
    // One of four kinds of damage, the first that applies.
    const bool truncated = damage.tablesTruncated;
    const bool unreachable = !truncated && damage.unreachable;
    const bool unopenable = !truncated && !unreachable && damage.unopenable;
    const bool passed = !truncated && !unreachable && !unopenable && damage.PassedOver();
    const bool readPartWay = !truncated && !unreachable && !unopenable && !passed;
    char separator = '{';
    const auto key = [&](const char *name) {
        buffer_ += separator;
        separator = ',';
        AppendJsonString(buffer_, name);
        buffer_ += ':';
    };
    const auto flag = [&](const char *name) {
        key(name);
        buffer_ += "true";
    };
    if (unopenable) flag("cannotOpen");
    const auto counts = [&](const char *name, const std::vector<uint64_t> &values) {
        key(name);
        buffer_ += '[';
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (k > 0) buffer_ += ',';
            AppendJsonCount(buffer_, values[k]);
        }
        buffer_ += ']';
    };
    if (passed) {
        key("entity");
        AppendJsonString(buffer_, damage.passedEntity);
        counts("ids", damage.passedIds);
        key("passedOver");
        AppendJsonCount(buffer_, damage.passedPositions.size());
        counts("positions", damage.passedPositions);
        key("reason");
        AppendJsonString(buffer_, damage.passedReason);
    }
    if (lossKnown) {
        key("entity");
        AppendJsonString(buffer_, loss.entity);
        key("mayBeMissing");
        AppendJsonCount(buffer_, loss.records);
    }
    if (readPartWay) {
        key("readTo");
        AppendJsonCount(buffer_, damage.readTo);
        key("size");
        AppendJsonCount(buffer_, damage.size);
    }
    if (!truncated) {
        key("stream");
        AppendJsonString(buffer_, damage.path);
    }
    if (truncated) flag("tablesTruncated");
    if (unreachable) flag("unreachable");
    buffer_ += '}';
}

void JsonWriter::Flush(bool always) {
    if (always) pending_.Join(buffer_);
    if (!always && pending_.Size() < kFlushSize) return;
    pending_.WriteTo(out_);
}

}  // namespace mppdump
