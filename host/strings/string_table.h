// The host's string table: the text of a string id, empty when unknown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mpphost {

std::string_view LookupString(uint32_t id);

// Gives `id` another text while the object lives, for hosts that bring
// texts of their own (and tests that need an unusual one).
class StringOverride {
public:
    StringOverride(uint32_t id, std::string text);
    ~StringOverride();
    StringOverride(const StringOverride &) = delete;
    StringOverride &operator=(const StringOverride &) = delete;

private:
    uint32_t id_;
};

}  // namespace mpphost
