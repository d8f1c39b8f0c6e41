#include "writers/xml_out.h"

#include <libxml/xmlwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "writers/utf8.h"

namespace mppdump {
namespace {

int WriteToStream(void *context, const char *bytes, int size) {
    auto *out = static_cast<std::ostream *>(context);
    out->write(bytes, size);
    return *out ? size : -1;
}

int WriteToFile(void *context, const char *bytes, int size) {
    const std::size_t written = std::fwrite(bytes, 1, static_cast<std::size_t>(size), static_cast<std::FILE *>(context));
    return written == static_cast<std::size_t>(size) ? size : -1;
}

const xmlChar *X(const char *text) { return reinterpret_cast<const xmlChar *>(text); }

// Whether XML 1.0 allows the character: tab, line feed, carriage return
// and everything from the space on, but the surrogates and U+FFFE, U+FFFF.
bool XmlAllows(char32_t c) {
    if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// The code point of the well-formed sequence of `length` bytes at `at`.
char32_t CodePoint(std::string_view text, std::size_t at, std::size_t length) {
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = static_cast<unsigned char>(text[at]) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i) c = c << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return c;
}

}  // namespace

XmlOut::XmlOut(std::ostream &out) {
    xmlOutputBufferPtr buffer = xmlOutputBufferCreateIO(WriteToStream, nullptr, &out, nullptr);
    if (buffer != nullptr) writer_ = xmlNewTextWriter(buffer);
    good_ = writer_ != nullptr;
    if (writer_ != nullptr) {
        xmlTextWriterSetIndent(writer_, 1);
        xmlTextWriterSetIndentString(writer_, X("\t"));
    }
}

XmlOut::XmlOut(std::FILE *file) {
    xmlOutputBufferPtr buffer = xmlOutputBufferCreateIO(WriteToFile, nullptr, file, nullptr);
    if (buffer != nullptr) writer_ = xmlNewTextWriter(buffer);
    good_ = writer_ != nullptr;
    if (writer_ != nullptr) {
        xmlTextWriterSetIndent(writer_, 1);
        xmlTextWriterSetIndentString(writer_, X("\t"));
    }
}

XmlOut::~XmlOut() {
    if (writer_ != nullptr) xmlFreeTextWriter(writer_);
}

void XmlOut::Check(int result) {
    if (result < 0) good_ = false;
}

void XmlOut::StartDocument() {
    if (writer_) Check(xmlTextWriterStartDocument(writer_, "1.0", "UTF-8", "yes"));
}
void XmlOut::EndDocument() {
    if (writer_) Check(xmlTextWriterEndDocument(writer_));
}
void XmlOut::Start(const char *name) {
    if (writer_) Check(xmlTextWriterStartElement(writer_, X(name)));
}
void XmlOut::Attribute(const char *name, const char *value) {
    if (writer_) Check(xmlTextWriterWriteAttribute(writer_, X(name), X(value)));
}
void XmlOut::End() {
    if (writer_) Check(xmlTextWriterEndElement(writer_));
}
void XmlOut::Flush() {
    if (writer_) Check(xmlTextWriterFlush(writer_));
}

void XmlOut::Text(const char *name, std::string_view text, std::size_t maxLength) {
    if (!writer_) return;
    const std::string safe = XmlSafeText(text, maxLength);
    Check(xmlTextWriterWriteElement(writer_, X(name), X(safe.c_str())));
}

void XmlOut::Number(const char *name, long long value) { Text(name, std::to_string(value)); }

void XmlOut::Decimal(const char *name, double value) { Text(name, DecimalText(value)); }

std::string XmlSafeText(std::string_view text, std::size_t maxLength) {
    std::string safe;
    safe.reserve(text.size());
    std::size_t characters = 0, at = 0;
    while (at < text.size() && (maxLength == 0 || characters < maxLength)) {
        const std::size_t length = Utf8Length(text, at);
        if (length == 0 || !XmlAllows(CodePoint(text, at, length))) {
            safe += "\xEF\xBF\xBD";
            at += length == 0 ? Utf8IllFormedPart(text, at) : length;
        } else {
            safe.append(text.substr(at, length));
            at += length;
        }
        ++characters;
    }
    return safe;
}

std::string IsoDuration(double hours) {
    if (!std::isfinite(hours)) return {};
    const bool negative = hours < 0;
    // A span the program can hold is far below this: a bound keeps the
    // conversion defined whatever the cell says.
    const double seconds = std::min(std::llround(std::fabs(hours) * 3600.0) * 1.0, 1e15);
    const auto whole = static_cast<long long>(seconds);
    char text[64];
    std::snprintf(text, sizeof text, "%sPT%lldH%lldM%lldS", negative && whole != 0 ? "-" : "", whole / 3600,
                  whole / 60 % 60, whole % 60);
    return text;
}

std::string XmlDateTime(std::string_view date) {
    const auto digits = [&](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i)
            if (i >= date.size() || date[i] < '0' || date[i] > '9') return false;
        return true;
    };
    const bool day = date.size() >= 10 && digits(0, 4) && date[4] == '-' && digits(5, 2) && date[7] == '-' &&
                     digits(8, 2);
    if (!day) return {};
    if (date.size() == 10) return std::string(date) + "T00:00:00";
    if (date.size() == 16 && date[10] == 'T' && digits(11, 2) && date[13] == ':' && digits(14, 2))
        return std::string(date) + ":00";
    return {};
}

std::string XmlTime(int minutes) {
    if (minutes < 0 || minutes > 1440) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:00", minutes / 60 % 24, minutes % 60);
    return text;
}

std::string DecimalText(double value) {
    if (!std::isfinite(value)) return "0";
    char text[64];
    for (int digits = 0; digits <= 6; ++digits) {
        std::snprintf(text, sizeof text, "%.*f", digits, value);
        if (std::fabs(std::strtod(text, nullptr) - value) < 1e-9 * std::max(1.0, std::fabs(value))) break;
    }
    if (std::string_view(text) == "-0") return "0";
    return text;
}

}  // namespace mppdump
