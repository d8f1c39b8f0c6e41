// The host's string table: the text of a string id, empty when unknown.
#pragma once

#include <cstdint>
#include <string_view>

namespace mpphost {

std::string_view LookupString(uint32_t id);

}  // namespace mpphost
