/*
 * Builds CSV rows in buffer_ and passes them to the stream in blocks of at least 64 KiB.
 * EndDocument must be called at the end, because it writes the rows still below that size.
 */
#include "csv_writer.h"

#include "cell_text.h"

namespace mppdump {
namespace {

constexpr std::size_t kFlushSize = 1 << 16;

}  // namespace

void AppendCsvField(std::string &out, const std::string &text) {
    bool plain = true;
    for (char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            plain = false;
            break;
        }
    if (plain) {
        out += text;
        return;
    }
    // Quotes inside are doubled: 5" pipe becomes "5"" pipe".
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void CsvWriter::BeginSection(const mpphost::Section &section) {
    for (std::size_t i = 0; i < section.fields.size(); ++i) {
        if (i != 0) buffer_ += ',';
        AppendCsvField(buffer_, section.fields[i].name);
    }
    buffer_ += "\r\n";
}

// The row has as many cells as the record, whatever the section declares.
void CsvWriter::AddRecord(const mpphost::Section &, const mpphost::Record &record) {
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i != 0) buffer_ += ',';
        AppendCsvField(buffer_, CellText(record[i]));
    }
    buffer_ += "\r\n";
    Flush(false);
}

void CsvWriter::EndDocument() {
    Flush(true);
    out_.flush();
}

// Without `always`, a buffer under kFlushSize is kept for later rows.
void CsvWriter::Flush(bool always) {
    if (!always && buffer_.size() < kFlushSize) return;
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

}  // namespace mppdump
