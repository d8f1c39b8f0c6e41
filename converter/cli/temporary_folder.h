// Where mppdump makes its temporary files: $TMPDIR, else /tmp.
#pragma once

#include <cstdlib>
#include <string>

namespace mppdump {

inline std::string TemporaryFolder() {
    const char *set = std::getenv("TMPDIR");
    return set != nullptr && *set != '\0' ? set : "/tmp";
}

}  // namespace mppdump
