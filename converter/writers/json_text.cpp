#include "writers/json_text.h"

#include <cstring>

// The library's own shortest digits (Grisu2), which are not always those
// of std::to_chars (1541.8327180000001 where to_chars finds 1541.832718):
// the numbers that are not whole are written with them, so that the JSON
// reads byte for byte as the library writes it.
#include <nlohmann/detail/conversions/to_chars.hpp>

#include "writers/utf8.h"

namespace mppdump {
namespace {

template <std::size_t N>
char *PutLiteral(char *at, const char (&text)[N]) {
    std::memcpy(at, text, N - 1);
    return at + N - 1;
}

char *PutEscape(char *at, unsigned char c) {
    switch (c) {
    case '"': return PutLiteral(at, "\\\"");
    case '\\': return PutLiteral(at, "\\\\");
    case '\b': return PutLiteral(at, "\\b");
    case '\f': return PutLiteral(at, "\\f");
    case '\n': return PutLiteral(at, "\\n");
    case '\r': return PutLiteral(at, "\\r");
    case '\t': return PutLiteral(at, "\\t");
    default: {
        static constexpr char kHex[] = "0123456789abcdef";
        at = PutLiteral(at, "\\u00");
        *at++ = kHex[c >> 4];
        *at++ = kHex[c & 0xF];
        return at;
    }
    }
}

template <typename Put>
void Append(std::string &out, std::size_t room, Put put) {
    const std::size_t size = out.size();
    out.resize(size + room);
    char *const start = out.data() + size;
    out.resize(size + static_cast<std::size_t>(put(start) - start));
}

}  // namespace

char *PutEscapedJsonString(char *at, std::string_view text) {
    *at++ = '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (kPlainJsonByte[c]) {
            *at++ = static_cast<char>(c);
            ++i;
        } else if (c < 0x80) {
            at = PutEscape(at, c);
            ++i;
        } else if (const std::size_t length = Utf8Length(text, i); length != 0) {
            std::memcpy(at, text.data() + i, length);
            at += length;
            i += length;
        } else {
            at = PutLiteral(at, "\xEF\xBF\xBD");  // U+FFFD, three bytes for the one or more replaced
            i += Utf8IllFormedPart(text, i);
        }
    }
    *at++ = '"';
    return at;
}

char *PutOtherJsonNumber(char *at, double value) {
    if (!std::isfinite(value)) return PutLiteral(at, "null");
    return nlohmann::detail::to_chars(at, at + kJsonNumberRoom, value);
}

void AppendJsonString(std::string &out, std::string_view text) {
    Append(out, JsonStringRoom(text.size()), [&](char *at) { return PutJsonString(at, text); });
}

void AppendJsonNumber(std::string &out, double value) {
    Append(out, kJsonNumberRoom, [&](char *at) { return PutJsonNumber(at, value); });
}

void AppendJsonCount(std::string &out, uint64_t count) {
    Append(out, kJsonNumberRoom, [&](char *at) { return PutJsonCount(at, count); });
}

}  // namespace mppdump
