#include "cli/output_file.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "cli/signals.h"

namespace mppdump {
namespace {

// The file a path ends at: a symbolic link's target, so that the link
// stays and the file it names is replaced.
std::string FileAtEnd(const std::string &path) {
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char *resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return path;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(FileAtEnd(path)) {
    std::vector<char> name(path_.begin(), path_.end());
    for (char c : std::string(".XXXXXX")) name.push_back(c);
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return;
    temporary_ = name.data();
    removal_ = RemoveOnSignal(temporary_);
    // mkstemp makes the file private; give it the mode of the file it
    // replaces, or the mode a new file gets.
    struct stat existing {};
    if (stat(path_.c_str(), &existing) == 0) {
        fchmod(fd, existing.st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    close(fd);
    stream_.open(temporary_, std::ios::binary | std::ios::trunc);
    opened_ = static_cast<bool>(stream_);
}

OutputFile::~OutputFile() {
    if (!temporary_.empty() && !committed_) {
        stream_.close();
        std::remove(temporary_.c_str());
    }
    KeepOnSignal(removal_);
}

bool OutputFile::Commit() {
    if (!opened_) return false;
    stream_.flush();
    const bool written = static_cast<bool>(stream_);
    stream_.close();
    if (!written || stream_.fail()) return false;
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) return false;
    committed_ = true;
    KeepOnSignal(removal_);
    removal_ = -1;
    return true;
}

}  // namespace mppdump
