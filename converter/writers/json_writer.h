// The document as JSON, written as it arrives:
// {"file", "fileType", "format", "properties": [{code, name, text}],
//  "sections": [{name, fields: [{kind, name, unit}], records: [[cell ...]]}],
//  "damaged": [{stream, readTo, size, ...}]}, the last only when streams
// could not be read in full.
// Every cell has its "text"; a cell of a field that is not text also has
// its "value" (a number in the unit of the field's kind, a date, or null).
// Each record is written in place at the end of what waits to go out,
// which goes out in large pieces.
#pragma once

#include <ostream>
#include <string>

#include "document/document.h"
#include "writers/pending_output.h"

namespace mppdump {

class JsonWriter : public mpphost::DocumentSink {
public:
    explicit JsonWriter(std::ostream &out) : out_(out) {}

    void BeginDocument(const mpphost::DocumentInfo &info) override;
    void AddProperty(const mpphost::Property &property) override;
    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void EndSection(const mpphost::Section &section) override;
    void NoteDamage(const std::vector<mpphost::StreamDamage> &damaged) override;
    void EndDocument() override;

private:
    void CloseProperties();
    // Writes the cell at `at`, which has room for it; returns its end.
    static char *PutCell(char *at, const mpphost::Field &field, const mpphost::Cell &cell);
    void Flush(bool always);
    void AppendDamage(const mpphost::StreamDamage &damage);

    std::ostream &out_;
    std::string buffer_;     // what was written between records, until the next joins it
    PendingOutput pending_;  // the records, each written in place
    bool inProperties_ = false;
    bool firstProperty_ = true;
    bool firstSection_ = true;
    bool firstRecord_ = true;
    std::vector<mpphost::StreamDamage> damaged_;
};

}  // namespace mppdump
