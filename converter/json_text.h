// JSON text written straight into a buffer: strings escaped as JSON needs
// and numbers in their shortest form, with no value object in between.
// What it writes is byte for byte what nlohmann::json's dump() writes for
// the same values (no spaces, UTF-8 kept, invalid UTF-8 replaced).
#pragma once

#include <string>
#include <string_view>

namespace mppdump {

// Appends `text` as a JSON string, quotes included.
void AppendJsonString(std::string &out, std::string_view text);
// Appends `value` as a JSON number: whole numbers as integers, other finite
// numbers in their shortest form that reads back the same, null for the
// others.
void AppendJsonNumber(std::string &out, double value);

// The same, written at `at`, which has room for what they can write; each
// returns where it ended. A string takes at most six bytes a byte (a
// control character's escape) and its quotes, a number 32.
constexpr std::size_t JsonStringRoom(std::size_t size) { return 6 * size + 2; }
inline constexpr std::size_t kJsonNumberRoom = 32;
char *PutJsonString(char *at, std::string_view text);
char *PutJsonNumber(char *at, double value);

}  // namespace mppdump
