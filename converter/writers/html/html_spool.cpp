/*
 * Appends bytes to a temporary file, or to a string when there is no file, and reads them back in
 * order. After the writes, Rewind must come before Text, while CopyTo rewinds by itself. Failures
 * of the file are kept in a flag that nothing clears.
 */
#include "writers/html/html_spool.h"

#include <cstdint>
#include <cstring>

namespace mppdump {

// A null from std::tmpfile also selects the memory mode, so callers need not check for it.
HtmlSpool::HtmlSpool(bool inMemory) : file_(inMemory ? nullptr : std::tmpfile()) {}

HtmlSpool::~HtmlSpool() {
    if (file_ != nullptr) std::fclose(file_);
}

void HtmlSpool::Write(std::string_view bytes) {
    if (file_ == nullptr) {
        memory_.append(bytes);
        return;
    }
    // C streams need a seek between reading and writing the same file; Rewind clears writing_, so
    // the next write moves to the end first.
    if (!writing_) {
        if (std::fseek(file_, 0, SEEK_END) != 0) failed_ = true;
        writing_ = true;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
}

void HtmlSpool::WriteText(std::string_view text) {
    const auto size = static_cast<uint32_t>(text.size());
    char bytes[sizeof size];
    std::memcpy(bytes, &size, sizeof size);
    Write(std::string_view(bytes, sizeof bytes));
    Write(text.substr(0, size));
}

void HtmlSpool::Rewind() {
    at_ = 0;
    writing_ = false;
    if (file_ != nullptr && (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0)) failed_ = true;
}

bool HtmlSpool::Read(char *into, std::size_t size) {
    if (file_ != nullptr) {
        if (std::fread(into, 1, size, file_) == size) return true;
        if (std::ferror(file_)) failed_ = true;
        return false;
    }
    // at_ never passes the size, so the subtraction cannot wrap.
    if (memory_.size() - at_ < size) return false;
    std::memcpy(into, memory_.data() + at_, size);
    at_ += size;
    return true;
}

// The view stays valid until the next call, which reuses text_.
std::string_view HtmlSpool::Text() {
    uint32_t size = 0;
    char bytes[sizeof size];
    text_.clear();
    if (!Read(bytes, sizeof bytes)) return text_;
    std::memcpy(&size, bytes, sizeof size);
    text_.resize(size);
    if (!Read(text_.data(), size)) text_.clear();
    return text_;
}

void HtmlSpool::CopyTo(std::ostream &out) {
    Rewind();
    if (file_ == nullptr) {
        out << memory_;
        return;
    }
    char block[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file_)) > 0) out.write(block, static_cast<std::streamsize>(got));
    if (std::ferror(file_)) failed_ = true;
}

}  // namespace mppdump
