#include "writers/csv_writer.h"

#include <cstring>


namespace mppdump {
namespace {

constexpr std::size_t kFlushSize = 1 << 16;

// The one place where a CSV field is quoted: when it holds a comma, a quote
// or a line break, it goes between quotes with each quote doubled.
bool QuotedFor(char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }

// The longest a field of `size` bytes can take: quoted, each byte doubled.
constexpr std::size_t CsvFieldRoom(std::size_t size) { return 2 * size + 2; }

// Writes the field at `at`, which has room for its longest form, and
// returns where it ends. It is copied as it is while nothing needs quoting,
// which is the common case.
char *PutCsvField(char *at, const std::string &text) {
    char *const start = at;
    for (char c : text) {
        if (QuotedFor(c)) {
            at = start;
            *at++ = '"';
            for (char q : text) {
                if (q == '"') *at++ = '"';
                *at++ = q;
            }
            *at++ = '"';
            return at;
        }
        *at++ = c;
    }
    return at;
}

void AppendCsvField(std::string &out, const std::string &text) {
    const std::size_t start = out.size();
    out.resize(start + CsvFieldRoom(text.size()));
    char *end = PutCsvField(out.data() + start, text);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

}  // namespace

void CsvWriter::BeginSection(const mpphost::Section &section) {
    for (std::size_t i = 0; i < section.fields.size(); ++i) {
        if (i != 0) buffer_ += ',';
        AppendCsvField(buffer_, section.fields[i].name);
    }
    buffer_ += "\r\n";
}

void CsvWriter::AddRecord(const mpphost::Section &, const mpphost::Record &record) {
    // The row is written in place, each field into room for its longest
    // form, a comma before it; CR LF after the last.
    pending_.Join(buffer_);
    char *at = pending_.Reserve(2);
    for (std::size_t i = 0; i < record.size(); ++i) {
        const std::string &text = record[i].text;
        at = pending_.Extend(at, CsvFieldRoom(text.size()) + 3);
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
