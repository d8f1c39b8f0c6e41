/*
 * Copies the standard input to a temporary file whose lifetime is that of the StandardInputCopy
 * object.
 */
#include "cli/standard_input.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "cli/signals.h"

namespace mppdump {

StandardInputCopy::~StandardInputCopy() {
    if (!path_.empty()) std::remove(path_.c_str());
    KeepOnSignal(removal_);
}

bool StandardInputCopy::Make() {
    const char *folder = std::getenv("TMPDIR");
    std::string name = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/mppdump.XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) return false;
    close(fd);
    // Path and removal slot are set before the copying starts, so a copy that fails or is
    // interrupted midway is still removed by the destructor or the signal handler.
    path_ = name;
    removal_ = RemoveOnSignal(path_);
    std::ofstream copy(path_, std::ios::binary | std::ios::trunc);
    copy << std::cin.rdbuf();
    copy.flush();
    return static_cast<bool>(copy) || std::cin.eof();
}

}  // namespace mppdump
