// How many threads a conversion gives the showing and writing of its
// records, besides the one that reads the file.
#pragma once

#include <cstddef>

namespace mppdump {

// For each of `atOnce` conversions side by side on a machine of `cores`:
// each conversion's reading keeps a core, and up to two more show its
// records where the cores are enough for every conversion to have them;
// none where the conversions already fill the cores.
std::size_t ShowingThreads(std::size_t atOnce, std::size_t cores);

// The cores this process may run on (0 where that cannot be told).
std::size_t UsableCores();

}  // namespace mppdump
