// The page's style sheet, put inline into its <head>.
#pragma once

#include <string_view>

namespace mppdump {

std::string_view PageStyle();

}  // namespace mppdump
