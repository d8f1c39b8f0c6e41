// Text from a schedule file made safe to put into an HTML page: escaped
// for element content and for quoted attributes alike, with bytes that are
// not UTF-8 and control characters replaced.
#pragma once

#include <string>
#include <string_view>

namespace mppdump {

// Replaces & < > " ' with character references, every byte sequence that
// is not UTF-8 with U+FFFD, and control characters other than tab and line
// feed with a space. The result may stand in element content and inside a
// quoted attribute value.
std::string EscapeHtml(std::string_view text);

// Base64 of the bytes a hexadecimal text spells ("ff00" → "/wA=").
std::string Base64OfHex(std::string_view hex);

}  // namespace mppdump
