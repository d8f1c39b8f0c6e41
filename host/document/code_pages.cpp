/*
 * Turns text into UTF-8 by two routes. Code-page text is packed back into bytes and run through
 * iconv, with the page number taken from a character-set word. UTF-16 is decoded by hand, either a
 * whole vector at once or unit by unit through Utf16Decoder, which carries a high surrogate
 * between calls. On both routes input that cannot be decoded yields U+FFFD and decoding goes on.
 */
#include "document/code_pages.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace mpphost {
namespace {

constexpr uint32_t kDefaultCodePage = 1252;
constexpr char kReplacement[] = "\xEF\xBF\xBD";

std::string IconvName(uint32_t codePage) {
    switch (codePage) {
        case 65001: return "UTF-8";
        case 1200: return "UTF-16LE";
        case 1201: return "UTF-16BE";
        case 20127: return "ASCII";
        case 28591: return "ISO-8859-1";
        case 10000: return "MACINTOSH";
        default: return "CP" + std::to_string(codePage);
    }
}

// The handle is boxed on the heap because iconv_open reports failure as -1, not null; an empty
// Converter can then mean that iconv lacks the page.
struct IconvClose {
    void operator()(iconv_t *cd) const {
        iconv_close(*cd);
        delete cd;
    }
};
using Converter = std::unique_ptr<iconv_t, IconvClose>;

Converter Open(uint32_t codePage) {
    iconv_t cd = iconv_open("UTF-8", IconvName(codePage).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
    return Converter(new iconv_t(cd));
}

bool Known(uint32_t codePage) { return Open(codePage) != nullptr; }

// Surrogates are not checked for here, so callers must pair or replace them first.
void AppendUtf8(std::string &out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

uint32_t CodePageOfCharacterSet(uint32_t word) {
    if (word == 0) return kDefaultCodePage;
    // The word is the code page shifted by 16 with 0x10000000 or'ed in,
    // which hides whether the page itself had bit 12 set.
    const uint32_t shifted = word >> 16;
    const uint32_t cleared = shifted & ~0x1000u;
    // The word 0x14E40000 gives 0x14E4, cleared 0x04E4, which is 1252. Page 65001 (0xFDE9) is
    // first tried as 60905 (0xEDE9) and is found in full only if iconv has no CP60905.
    if (Known(cleared)) return cleared;
    if (Known(shifted)) return shifted;
    return kDefaultCodePage;
}

std::string DecodeCodePage(const std::vector<uint16_t> &units, uint32_t codePage) {
    std::string bytes;
    for (uint16_t unit : units) {
        // The unit 0x82A0 becomes the bytes 82 A0, while 0x41 stays one byte.
        if (unit > 0xFF) bytes += static_cast<char>(unit >> 8);
        bytes += static_cast<char>(unit & 0xFF);
    }
    Converter cd = Open(codePage);
    if (!cd) cd = Open(kDefaultCodePage);
    std::string out;
    if (!cd) {  // no converter at all: Latin-1
        for (unsigned char b : bytes) AppendUtf8(out, b);
        return out;
    }
    char *in = bytes.data();
    std::size_t inLeft = bytes.size();
    char buffer[256];
    while (inLeft > 0) {
        char *outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = iconv(*cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (done != static_cast<std::size_t>(-1)) break;
        // The buffer was full; iconv has moved in and inLeft past what it converted, so the next
        // round carries on from there.
        if (errno == E2BIG) continue;
        // An invalid or incomplete sequence: one replacement, skip a byte.
        out += kReplacement;
        ++in;
        --inLeft;
        // Puts the converter back in its initial state, so the bad sequence does not affect the
        // bytes after it.
        iconv(*cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

std::string DecodeUtf16(const std::vector<uint16_t> &units) {
    std::string out;
    AppendUtf16(out, units);
    return out;
}

void AppendUtf16(std::string &out, const std::vector<uint16_t> &units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const uint32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += kReplacement;
        } else {
            AppendUtf8(out, u);
        }
    }
}

void Utf16Decoder::Add(std::string &out, uint16_t unit) {
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (high_ != 0) {
        const uint16_t high = high_;
        high_ = 0;
        if (low) return AppendUtf8(out, 0x10000 + ((uint32_t{high} - 0xD800) << 10) + (unit - 0xDC00u));
        // The waiting half is replaced, but the current unit is still handled below and may itself
        // be a high surrogate that waits.
        out += kReplacement;
    }
    if (unit < 0x80) out += static_cast<char>(unit);
    else if (unit >= 0xD800 && unit <= 0xDBFF) high_ = unit;
    else if (low) out += kReplacement;
    else AppendUtf8(out, unit);
}

// Needed after the last unit, or a trailing high surrogate would leave no trace in the text.
void Utf16Decoder::End(std::string &out) {
    if (high_ != 0) out += kReplacement;
    high_ = 0;
}

}  // namespace mpphost
