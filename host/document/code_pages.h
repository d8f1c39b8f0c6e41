// Turning the filter's characters into UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mpphost {

// The code page inside a character-set word; 1252 for the word 0.
uint32_t CodePageOfCharacterSet(uint32_t characterSetWord);

// Text in an 8-bit or double-byte code page: each unit is a byte, or a lead
// byte times 256 plus a trail byte. Bytes that do not decode become U+FFFD.
std::string DecodeCodePage(const std::vector<uint16_t> &units, uint32_t codePage);

// UTF-16 code units (8-bit literals among them) to UTF-8; unpaired
// surrogates become U+FFFD.
std::string DecodeUtf16(const std::vector<uint16_t> &units);
// The same, appended to `out`.
void AppendUtf16(std::string &out, const std::vector<uint16_t> &units);

// UTF-16 units to UTF-8 one at a time, as AppendUtf16 does them all: a
// high surrogate waits for the low one after it.
class Utf16Decoder {
public:
    void Add(std::string &out, uint16_t unit);
    // A high surrogate still waiting is replaced.
    void End(std::string &out);
    // A high surrogate waits for its low half.
    bool Pending() const { return high_ != 0; }

private:
    uint16_t high_ = 0;
};

}  // namespace mpphost
