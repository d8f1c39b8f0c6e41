// The bytes a writer has made and not yet written out. A record is written
// in place at the end of them: Reserve gives room for its longest form
// (never cleared, so that it costs nothing once large enough) and End
// marks where it ended, so that it is copied nowhere before it goes out.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace mppdump {

class PendingOutput {
public:
    // At least `size` bytes of room after those held, whose contents are
    // undefined.
    char *Reserve(std::size_t size) {
        if (size > capacity_ - size_) Grow(size);
        return bytes_.get() + size_;
    }
    // Room for `size` more bytes at `at`, a place in the room Reserve gave:
    // the bytes before it are kept, and the place moves with them.
    char *Extend(char *at, std::size_t size) {
        if (size <= capacity_ - static_cast<std::size_t>(at - bytes_.get())) return at;
        End(at);
        return Reserve(size);
    }
    // The bytes up to `end`, in the room Reserve gave, are kept.
    void End(const char *end) { size_ = static_cast<std::size_t>(end - bytes_.get()); }
    void Append(std::string_view text) {
        char *const at = Reserve(text.size());
        if (!text.empty()) std::memcpy(at, text.data(), text.size());
        End(at + text.size());
    }
    // Puts `text` after what is held and empties it: what a writer wrote
    // between two records, outside the room.
    void Join(std::string &text) {
        if (text.empty()) return;
        Append(text);
        text.clear();
    }
    std::size_t Size() const { return size_; }
    // Writes what is held and lets it go.
    void WriteTo(std::ostream &out) {
        if (size_ != 0) out.write(bytes_.get(), static_cast<std::streamsize>(size_));
        size_ = 0;
    }

private:
    void Grow(std::size_t size) {
        const std::size_t wanted = size_ + size;
        const std::size_t capacity = wanted > 2 * capacity_ ? wanted : 2 * capacity_;
        auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
        if (size_ != 0) std::memcpy(bytes.get(), bytes_.get(), size_);
        bytes_ = std::move(bytes);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace mppdump
