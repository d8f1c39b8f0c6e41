#include "writers/csv_writer.h"

#include <cstring>

#include "writers/cell_text.h"

namespace mppdump {
namespace {

constexpr std::size_t kFlushSize = 1 << 16;

}  // namespace

namespace {

bool NeedsQuotes(const std::string &text) {
    for (char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

// Writes the field at `at`, which has room for twice its text and two
// quotes, and returns where it ends.
char *PutCsvField(char *at, const std::string &text) {
    // Copied as it is while nothing needs quoting, which is the common case.
    char *const start = at;
    for (char c : text) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            at = start;
            break;
        }
        *at++ = c;
    }
    if (at != start || !NeedsQuotes(text)) return at;
    *at++ = '"';
    for (char c : text) {
        if (c == '"') *at++ = '"';
        *at++ = c;
    }
    *at++ = '"';
    return at;
}

}  // namespace

void AppendCsvField(std::string &out, const std::string &text) {
    const std::size_t start = out.size();
    out.resize(start + 2 * text.size() + 2);
    char *end = PutCsvField(out.data() + start, text);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void CsvWriter::BeginSection(const mpphost::Section &section) {
    for (std::size_t i = 0; i < section.fields.size(); ++i) {
        if (i != 0) buffer_ += ',';
        AppendCsvField(buffer_, section.fields[i].name);
    }
    buffer_ += "\r\n";
}

void CsvWriter::AddRecord(const mpphost::Section &, const mpphost::Record &record) {
    // The row is written in place, each field into room for its longest
    // form: quoted with each character doubled, a comma before it; CR LF
    // after the last.
    pending_.Join(buffer_);
    char *at = pending_.Reserve(2);
    for (std::size_t i = 0; i < record.size(); ++i) {
        const std::string &text = CellText(record[i]);
        at = pending_.Extend(at, 2 * text.size() + 5);
        if (i != 0) *at++ = ',';
        at = PutCsvField(at, text);
    }
    *at++ = '\r';
    *at++ = '\n';
    pending_.End(at);
    Flush(false);
}

void CsvWriter::EndDocument() {
    Flush(true);
    out_.flush();
}

void CsvWriter::Flush(bool always) {
    if (always) pending_.Join(buffer_);
    if (!always && pending_.Size() < kFlushSize) return;
    pending_.WriteTo(out_);
}

}  // namespace mppdump
