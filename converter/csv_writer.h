// One section as CSV (RFC 4180): a header row of field names, then one row
// per record, lines ended by CRLF.
#pragma once

#include <ostream>

#include "document/document.h"

namespace mppdump {

class CsvWriter : public mpphost::DocumentSink {
public:
    explicit CsvWriter(std::ostream &out) : out_(out) {}

    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void EndDocument() override { out_.flush(); }

private:
    void Row(const std::vector<std::string> &cells);
    std::ostream &out_;
};

// A field quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string &text);

}  // namespace mppdump
