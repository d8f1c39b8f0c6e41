#include "cli/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace mppdump {

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
    std::vector<char> name(path_.begin(), path_.end());
    for (char c : std::string(".XXXXXX")) name.push_back(c);
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return;
    // mkstemp makes the file private; give it the mode a new file gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    temporary_ = name.data();
    stream_.open(temporary_, std::ios::binary | std::ios::trunc);
    opened_ = static_cast<bool>(stream_);
}

OutputFile::~OutputFile() {
    if (!temporary_.empty() && !committed_) {
        stream_.close();
        std::remove(temporary_.c_str());
    }
}

bool OutputFile::Commit() {
    if (!opened_) return false;
    stream_.flush();
    const bool written = static_cast<bool>(stream_);
    stream_.close();
    if (!written || stream_.fail()) return false;
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) return false;
    committed_ = true;
    return true;
}

}  // namespace mppdump
