#include "writers/xml_out.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "writers/utf8.h"

namespace mppdump {
namespace {

constexpr std::size_t kSpillAt = 1 << 16;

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

// Whether a text goes out as it is: ASCII characters XML allows, none of
// them escaped.
bool Verbatim(std::string_view text) {
    for (const char c : text)
        if (c < 0x20 ? c != '\t' && c != '\n' : c >= 0x7F || c == '<' || c == '>' || c == '&' || c == '"') return false;
    return true;
}

// Copies the `size` bytes at `from` to `to` and returns their end: a name
// or a short text by a few wide moves, reading no byte beyond them.
char *CopyShort(const char *from, std::size_t size, char *to) {
    if (size >= 8 && size <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4 && size < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + size - 4, from + size - 4, 4);
    } else if (size < 4) {
        for (std::size_t i = 0; i < size; ++i) to[i] = from[i];
    } else {
        std::memcpy(to, from, size);
    }
    return to + size;
}

// The entity of a character an element's text or an attribute's value
// escapes, or null.
const char *EntityOf(char c) {
    switch (c) {
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '&': return "&amp;";
    case '"': return "&quot;";
    case '\r': return "&#13;";
    default: return nullptr;
    }
}

}  // namespace

XmlOut::XmlOut(std::ostream &out) : stream_(&out), buffer_(new char[kCapacity + kSlack]) {}

XmlOut::XmlOut(std::FILE *file) : file_(file), buffer_(new char[kCapacity + kSlack]) { good_ = file != nullptr; }

XmlOut::~XmlOut() { Flush(); }

void XmlOut::Pass(std::string_view bytes) {
    if (bytes.empty()) return;
    if (stream_ != nullptr) {
        stream_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!*stream_) good_ = false;
    } else if (file_ == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        good_ = false;
    }
}

void XmlOut::Spill() {
    Pass(std::string_view(buffer_.get(), used_));
    used_ = 0;
}

void XmlOut::Put(std::string_view bytes) {
    if (char *at = Room(bytes.size())) std::memcpy(at, bytes.data(), bytes.size());
    else Pass(bytes);
}

void XmlOut::Flush() {
    Spill();
    if (stream_ != nullptr) {
        stream_->flush();
        if (!*stream_) good_ = false;
    } else if (file_ != nullptr && std::fflush(file_) != 0) {
        good_ = false;
    }
}

void XmlOut::EndStartTag() {
    Put(">\n");
    startTagOpen_ = false;
    if (!open_.empty()) open_.back().children = true;
}

void XmlOut::Indent() {
    // The depth is the writer's own nesting: a few levels.
    if (char *at = Room(open_.size())) std::memset(at, '\t', open_.size());
    else for (std::size_t i = 0; i < open_.size(); ++i) Put('\t');
}

void XmlOut::Escaped(std::string_view text) {
    std::size_t from = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
        if (const char *entity = EntityOf(text[at])) {
            Put(text.substr(from, at - from));
            Put(entity);
            from = at + 1;
        }
    Put(text.substr(from));
}

void XmlOut::StartDocument() { Put("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"); }

void XmlOut::EndDocument() {
    while (!open_.empty()) End();
    Flush();
}

void XmlOut::Start(const char *name) {
    CloseStartTag();
    Indent();
    Put('<');
    Put(name);
    open_.push_back({name, false});
    startTagOpen_ = true;
}

void XmlOut::Attribute(const char *name, const char *value) {
    if (!startTagOpen_) return;
    Put(' ');
    Put(name);
    Put("=\"");
    // An attribute's line breaks and tabs are kept as characters.
    for (const char *c = value; *c != '\0'; ++c) {
        if (*c == '\n') Put("&#10;");
        else if (*c == '\t') Put("&#9;");
        else if (const char *entity = EntityOf(*c)) Put(entity);
        else Put(*c);
    }
    Put('"');
}

void XmlOut::End() {
    if (open_.empty()) return;
    const Open element = open_.back();
    open_.pop_back();
    if (startTagOpen_) {
        Put("/>\n");
    } else {
        if (element.children) Indent();
        Put("</");
        Put(element.name);
        Put(">\n");
    }
    startTagOpen_ = false;
    if (used_ >= kSpillAt) Spill();
}

char *XmlOut::Head(const char *name, std::size_t nameSize, std::size_t textSize) {
    CloseStartTag();
    const std::size_t depth = open_.size();
    char *at = Room(depth + 2 * nameSize + textSize + 6);
    if (at == nullptr) return nullptr;
    // The buffer's slack takes the 8 tabs of a shallow depth whole.
    if (depth <= 8) std::memset(at, '\t', 8);
    else std::memset(at, '\t', depth);
    at += depth;
    *at++ = '<';
    at = CopyShort(name, nameSize, at);
    *at++ = '>';
    return at;
}

void XmlOut::Tail(char *at, const char *name, std::size_t nameSize) {
    *at++ = '<';
    *at++ = '/';
    at = CopyShort(name, nameSize, at);
    *at++ = '>';
    *at++ = '\n';
    used_ = static_cast<std::size_t>(at - buffer_.get());
    if (used_ >= kSpillAt) Spill();
}

bool XmlOut::Whole(const char *name, std::size_t nameSize, std::string_view text) {
    char *at = Head(name, nameSize, text.size());
    if (at == nullptr) return false;
    Tail(CopyShort(text.data(), text.size(), at), name, nameSize);
    return true;
}

void XmlOut::Plain(const char *name, std::string_view text) {
    if (!Whole(name, std::strlen(name), text)) Text(name, text);
}

void XmlOut::Text(const char *name, std::string_view text, std::size_t maxLength) {
    // Most elements: a short text that goes out as it is, made in one piece.
    const std::size_t nameSize = std::strlen(name);
    if ((maxLength == 0 || text.size() <= maxLength) && Verbatim(text) && Whole(name, nameSize, text)) return;
    CloseStartTag();
    Indent();
    Put('<');
    Put(std::string_view(name, nameSize));
    Put('>');
    // A text of ASCII characters XML allows, within the length, is its own safe text.
    const bool plain = (maxLength == 0 || text.size() <= maxLength) &&
                       std::all_of(text.begin(), text.end(), [](char c) {
                           return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || c == '\r';
                       });
    if (plain) Escaped(text);
    else Escaped(XmlSafeText(text, maxLength));
    Put("</");
    Put(std::string_view(name, nameSize));
    Put(">\n");
    if (used_ >= kSpillAt) Spill();
}

void XmlOut::Number(const char *name, long long value) {
    // The digits go straight into the element: at most a sign and 19.
    constexpr std::size_t kDigits = 20;
    const std::size_t nameSize = std::strlen(name);
    if (char *at = Head(name, nameSize, kDigits)) {
        Tail(std::to_chars(at, at + kDigits, value).ptr, name, nameSize);
        return;
    }
    char text[kDigits];
    const auto written = std::to_chars(text, text + sizeof text, value);
    Plain(name, std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
}

void XmlOut::Decimal(const char *name, double value) {
    // A whole number (most amounts) is its digits, as DecimalText gives them.
    if (std::isfinite(value) && std::fabs(value) < 1e15 && value == std::trunc(value))
        Number(name, static_cast<long long>(value));
    else
        Plain(name, DecimalText(value));
}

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

std::string IsoDuration(double hours) { return std::string(IsoDurationText(hours).View()); }

ShortText IsoDurationText(double hours) {
    ShortText iso;
    if (!std::isfinite(hours)) return iso;
    const bool negative = hours < 0;
    // A span the program can hold is far below this: a bound keeps the
    // conversion defined whatever the cell says.
    const double seconds = std::min(std::llround(std::fabs(hours) * 3600.0) * 1.0, 1e15);
    const auto whole = static_cast<long long>(seconds);
    // At most "-PT" and 12 + 2 + 2 digits with their units: within the text.
    char *at = iso.text;
    if (negative && whole != 0) *at++ = '-';
    *at++ = 'P';
    *at++ = 'T';
    char *const end = iso.text + sizeof iso.text;
    for (const auto &[amount, unit] : {std::pair{whole / 3600, 'H'}, {whole / 60 % 60, 'M'}, {whole % 60, 'S'}}) {
        at = std::to_chars(at, end - 1, amount).ptr;
        *at++ = unit;
    }
    iso.size = static_cast<std::size_t>(at - iso.text);
    return iso;
}

std::string XmlDateTime(std::string_view date) { return std::string(XmlDateTimeText(date).View()); }

ShortText XmlDateTimeText(std::string_view date) {
    ShortText moment;
    const auto digits = [&](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i)
            if (i >= date.size() || date[i] < '0' || date[i] > '9') return false;
        return true;
    };
    const bool day = date.size() >= 10 && digits(0, 4) && date[4] == '-' && digits(5, 2) && date[7] == '-' &&
                     digits(8, 2);
    const bool minute = date.size() == 16 && date[10] == 'T' && digits(11, 2) && date[13] == ':' && digits(14, 2);
    if (!day || (date.size() != 10 && !minute)) return moment;
    // The day, and midnight or the minute, with the seconds.
    constexpr std::string_view kMidnight = "T00:00:00";
    std::copy_n(date.data(), date.size(), moment.text);
    std::copy_n(minute ? ":00" : kMidnight.data(), minute ? 3 : kMidnight.size(), moment.text + date.size());
    moment.size = 19;
    return moment;
}

std::string XmlTime(int minutes) {
    if (minutes < 0 || minutes > 1440) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:00", minutes / 60 % 24, minutes % 60);
    return text;
}

std::string DecimalText(double value) {
    if (!std::isfinite(value)) return "0";
    // A whole number (most amounts) is its digits.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        char digits[24];
        const auto whole = static_cast<long long>(value);
        return std::string(digits, std::to_chars(digits, digits + sizeof digits, whole).ptr);
    }
    char text[64];
    for (int digits = 0; digits <= 6; ++digits) {
        std::snprintf(text, sizeof text, "%.*f", digits, value);
        if (std::fabs(std::strtod(text, nullptr) - value) < 1e-9 * std::max(1.0, std::fabs(value))) break;
    }
    if (std::string_view(text) == "-0") return "0";
    return text;
}

}  // namespace mppdump
