// JSON text written straight into a buffer, with no value object in
// between: the one place where the JSON writer escapes its strings and
// formats its numbers. What it writes is byte for byte what nlohmann::json's
// dump() writes for the same values (no spaces, UTF-8 kept, each maximal
// ill-formed part of a text replaced by U+FFFD): tests/json_text_test.cpp
// holds it against the library.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace mppdump {

// The bytes a JSON string holds as they are: printable ASCII but the quote
// and the backslash.
inline constexpr std::array<bool, 256> kPlainJsonByte = [] {
    std::array<bool, 256> plain{};
    for (int b = 0x20; b < 0x80; ++b) plain[static_cast<std::size_t>(b)] = b != '"' && b != '\\';
    return plain;
}();

// Each Put function writes at `at`, which has room for what it can write,
// and returns where it ended. A string takes at most six bytes a byte (a
// control character's escape) and its quotes, a number 32.
constexpr std::size_t JsonStringRoom(std::size_t size) { return 6 * size + 2; }
inline constexpr std::size_t kJsonNumberRoom = 32;

// A string with a byte that is not plain, as PutJsonString writes it.
char *PutEscapedJsonString(char *at, std::string_view text);
// A number that is not a whole one below 2^53, as PutJsonNumber writes it.
char *PutOtherJsonNumber(char *at, double value);

// `text` as a JSON string, quotes included. A string is copied as it is
// while it is plain, which is the common case.
inline char *PutJsonString(char *at, std::string_view text) {
    char *const start = at;
    *at++ = '"';
    for (char c : text) {
        if (!kPlainJsonByte[static_cast<unsigned char>(c)]) return PutEscapedJsonString(start, text);
        *at++ = c;
    }
    *at++ = '"';
    return at;
}

// `value` as a JSON number: whole numbers as integers, other finite numbers
// in the shortest form the library finds that reads back the same, null
// for the others.
inline char *PutJsonNumber(char *at, double value) {
    constexpr double kExact = 9007199254740992.0;  // 2^53: every whole number below is exact
    // Neither infinities nor NaN pass.
    if (std::trunc(value) == value && std::fabs(value) <= kExact)
        return std::to_chars(at, at + kJsonNumberRoom, static_cast<int64_t>(value)).ptr;
    return PutOtherJsonNumber(at, value);
}

// A count, as a JSON integer.
inline char *PutJsonCount(char *at, uint64_t count) { return std::to_chars(at, at + kJsonNumberRoom, count).ptr; }

// The same, appended to `out`.
void AppendJsonString(std::string &out, std::string_view text);
void AppendJsonNumber(std::string &out, double value);
void AppendJsonCount(std::string &out, uint64_t count);

}  // namespace mppdump
