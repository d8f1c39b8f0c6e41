// Bytes written once and then read back once, in the order written. They
// are kept in memory up to a limit and past it in an unnamed temporary
// file (in $TMPDIR, else /tmp), so that what a conversion holds back does
// not grow the process with the document. When no such file can be made or
// written, the rest stays in memory: nothing written is lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace mppdump {

class Spool {
public:
    static constexpr std::size_t kMemoryLimit = std::size_t{256} << 10;

    explicit Spool(std::size_t memoryLimit = kMemoryLimit);
    ~Spool();
    Spool(const Spool &) = delete;
    Spool &operator=(const Spool &) = delete;

    void Write(const char *bytes, std::size_t size) {
        if (memory_.size() + size > limit_) Overflow();
        memory_.insert(memory_.end(), bytes, bytes + size);
    }
    void WriteByte(uint8_t byte) {
        if (memory_.size() >= limit_) Overflow();
        memory_.push_back(static_cast<char>(byte));
    }

    // Ends the writing; what was written is read from the start.
    void Rewind();
    // The next `size` bytes, one after the other in memory until the next
    // call; null when fewer than `size` were written after the ones read.
    // Throws std::runtime_error when the temporary file cannot be read.
    const char *Read(std::size_t size) {
        if (size == 0) return &kNothing;
        if (size <= end_ - at_) {
            const char *bytes = window_.data() + at_;
            at_ += size;
            return bytes;
        }
        return Refill(size);
    }

    // Bytes written to the temporary file (0 while all is in memory).
    uint64_t InFile() const { return fileBytes_; }

private:
    static constexpr char kNothing = 0;

    // Moves the bytes in memory to the file, if it can; past a failure the
    // memory grows instead.
    void Overflow();
    const char *Refill(std::size_t size);

    std::size_t limit_;
    std::vector<char> memory_;  // written and not in the file
    int file_ = -1;
    bool fileFailed_ = false;
    uint64_t fileBytes_ = 0;

    // Reading: the bytes read from the file not yet taken, then memory_.
    bool reading_ = false;
    uint64_t fileRead_ = 0;     // bytes of the file read into the window
    bool memoryRead_ = false;   // memory_ has been moved into the window
    std::vector<char> window_;
    std::size_t at_ = 0, end_ = 0;
};

}  // namespace mppdump
