// The document as JSON, written as it arrives:
// {"file", "format", "fileType", "properties": [{code, name, text}],
//  "sections": [{name, fields: [{name, kind}], records: [[cell ...]]}],
//  "damaged": [{stream, readTo, size, ...}]}, the last only when streams
// could not be read in full.
// A text cell is {"text"}; a value cell {"value", "text"}, with "date" for
// a day number.
#pragma once

#include <ostream>

#include "document/document.h"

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

    std::ostream &out_;
    bool inProperties_ = false;
    bool firstProperty_ = true;
    bool firstSection_ = true;
    bool firstRecord_ = true;
    std::vector<mpphost::StreamDamage> damaged_;
};

}  // namespace mppdump
