/*
 * Shares out the cores: each conversion keeps one and gets at most two more.
 */
#include "showing_threads.h"

#include <algorithm>

namespace mppdump {

std::size_t ShowingThreads(std::size_t atOnce, std::size_t cores) {
    const std::size_t perConversion = cores / std::max<std::size_t>(atOnce, 1);
    return perConversion < 2 ? 0 : std::min<std::size_t>(perConversion - 1, 2);
}

}  // namespace mppdump
