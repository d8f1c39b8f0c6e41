#include "writers/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

#include "writers/utf8.h"

namespace mppdump {

void AppendJsonString(std::string &out, std::string_view text) {
    // Most texts are printable ASCII without a quote or a backslash: as they are.
    bool plainAscii = true;
    for (char c : text) {
        if (!kPlainJsonByte[static_cast<unsigned char>(c)]) {
            plainAscii = false;
            break;
        }
    }
    if (plainAscii) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    if (!ValidUtf8(text)) {
        // Rare: let the library replace what is not UTF-8, as it always did.
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out += '"';
    std::size_t plain = 0;  // start of the run of characters that need no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text, plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            }
        }
    }
    out.append(text, plain, text.size() - plain);
    out += '"';
}

namespace {

char *Put(char *at, const std::string &written) {
    std::memcpy(at, written.data(), written.size());
    return at + written.size();
}

}  // namespace

char *PutEscapedJsonString(char *at, std::string_view text) {
    std::string escaped;
    AppendJsonString(escaped, text);
    return Put(at, escaped);
}

char *PutFractionalJsonNumber(char *at, double value) {
    std::string written;
    AppendJsonNumber(written, value);
    return Put(at, written);
}

void AppendJsonNumber(std::string &out, double value) {
    constexpr double kExact = 9007199254740992.0;  // 2^53: every whole number below is exact
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (std::trunc(value) == value && std::fabs(value) <= kExact) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(value)).ptr;
        out.append(digits, end);
        return;
    }
    out += nlohmann::json(value).dump();
}

}  // namespace mppdump
