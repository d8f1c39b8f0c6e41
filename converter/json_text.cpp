/*
 * Appends strings and numbers to a buffer as JSON, handling the common cases directly. Text that
 * is not valid UTF-8 and numbers with a fraction go to nlohmann::json instead.
 */
#include "json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace mppdump {
namespace {

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF).
bool ValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        uint32_t c;
        // The lead byte gives the length and the top bits. E2 82 AC has length 3 and starts with
        // 2; the next bytes make it 0x82, then 0x20AC. A continuation byte in lead position
        // matches no pattern and fails.
        if ((b & 0xE0) == 0xC0) length = 2, c = b & 0x1F;
        else if ((b & 0xF0) == 0xE0) length = 3, c = b & 0x0F;
        else if ((b & 0xF8) == 0xF0) length = 4, c = b & 0x07;
        else return false;
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, so it is
        // rejected as overlong.
        const uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace

void AppendJsonString(std::string &out, std::string_view text) {
    // Most texts are printable ASCII without a quote or a backslash: as they are.
    bool plainAscii = true;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\') {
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
    // Runs are appended in one piece when an escape interrupts them, and the last one after the
    // loop. Bytes from 0x80 up belong to a run, so valid UTF-8 is copied unchanged.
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

void AppendJsonNumber(std::string &out, double value) {
    constexpr double kExact = 9007199254740992.0;  // 2^53: every whole number below is exact
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The bound also keeps the cast within int64_t. 7.0 is written as 7; the longest result,
    // -9007199254740992, has 17 characters and fits in digits.
    if (std::trunc(value) == value && std::fabs(value) <= kExact) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(value)).ptr;
        out.append(digits, end);
        return;
    }
    out += nlohmann::json(value).dump();
}

}  // namespace mppdump
