// One section as CSV (RFC 4180): a header row of field names, then one row
// per record, lines ended by CRLF. Each row is written in place at the end
// of what waits to go out, which goes out in large pieces.
#pragma once

#include <ostream>
#include <string>

#include "document/document.h"
#include "writers/pending_output.h"

namespace mppdump {

class CsvWriter : public mpphost::DocumentSink {
public:
    explicit CsvWriter(std::ostream &out) : out_(out) {}

    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void EndDocument() override;

private:
    void Flush(bool always);
    std::ostream &out_;
    std::string buffer_;     // the header row, until the first row joins it
    PendingOutput pending_;  // the rows, each written in place
};

}  // namespace mppdump
