#include "pipeline/spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "cli/temporary_folder.h"

namespace mppdump {
namespace {

constexpr std::size_t kWindow = std::size_t{128} << 10;

// An unnamed file of this user's in $TMPDIR, else /tmp, gone when closed;
// -1 when none can be made.
int TemporaryFile() {
    const std::string dir = TemporaryFolder();
    int fd = open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    // A file system without unnamed files: a named one, unlinked at once.
    std::string name = dir + "/mppdump-XXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) unlink(name.c_str());
    return fd;
}

// Writes all of `bytes` at the file's end; the bytes written, all of them
// unless writing failed.
std::size_t WriteAll(int fd, const char *bytes, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = write(fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    return written;
}

}  // namespace

Spool::Spool(std::size_t memoryLimit) : limit_(std::max<std::size_t>(memoryLimit, 1)) {}

Spool::~Spool() {
    if (file_ >= 0) close(file_);
}

void Spool::Overflow() {
    if (reading_) throw std::logic_error("a spool is written after it was rewound");
    if (file_ < 0 && !fileFailed_) {
        file_ = TemporaryFile();
        fileFailed_ = file_ < 0;
    }
    if (!fileFailed_) {
        const std::size_t written = WriteAll(file_, memory_.data(), memory_.size());
        fileBytes_ += written;
        memory_.erase(memory_.begin(), memory_.begin() + static_cast<std::ptrdiff_t>(written));
        fileFailed_ = !memory_.empty();
    }
    // Past a failure everything else stays in memory.
    if (fileFailed_) limit_ = std::numeric_limits<std::size_t>::max() / 2;
}

void Spool::Rewind() {
    reading_ = true;
    fileRead_ = 0;
    memoryRead_ = false;
    at_ = end_ = 0;
}

const char *Spool::Refill(std::size_t size) {
    if (!reading_) throw std::logic_error("a spool is read before it was rewound");
    // What is left of the window goes to its front.
    if (at_ < end_) std::memmove(window_.data(), window_.data() + at_, end_ - at_);
    end_ -= at_;
    at_ = 0;
    while (end_ < size && fileRead_ < fileBytes_) {
        const std::size_t room = std::max(kWindow, size);
        if (window_.size() < room) window_.resize(room);
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<uint64_t>(window_.size() - end_, fileBytes_ - fileRead_));
        const ssize_t n = pread(file_, window_.data() + end_, wanted, static_cast<off_t>(fileRead_));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            throw std::runtime_error(std::string("cannot read back the temporary file: ") +
                                     (n < 0 ? std::strerror(errno) : "it ended early"));
        end_ += static_cast<std::size_t>(n);
        fileRead_ += static_cast<uint64_t>(n);
    }
    if (end_ < size && !memoryRead_) {
        // The bytes in memory follow those of the file: the window's rest
        // goes before them and they become the window.
        memory_.insert(memory_.begin(), window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(end_));
        window_.swap(memory_);
        std::vector<char>().swap(memory_);
        end_ = window_.size();
        memoryRead_ = true;
    }
    if (end_ < size) return nullptr;
    at_ = size;
    return window_.data();
}

}  // namespace mppdump
