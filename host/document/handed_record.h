// A record's cells as the filter handed them, packed one after the other
// into one buffer as they come, each a short head, its value if it has one
// and its text. The buffer is all that the reading of a record writes and
// all that the showing of it reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "document/document.h"

namespace mpphost {

// Bytes appended at the end, with the common case (room left) inline and
// no clearing of what is not yet written. It keeps where its bytes end and
// where its room ends as pointers, so that a byte appended takes one
// comparison and two stores.
class PackedBytes {
public:
    PackedBytes() = default;
    PackedBytes(PackedBytes &&other) noexcept { *this = std::move(other); }
    PackedBytes &operator=(PackedBytes &&other) noexcept {
        data_ = std::move(other.data_);
        end_ = std::exchange(other.end_, nullptr);
        limit_ = std::exchange(other.limit_, nullptr);
        return *this;
    }

    std::size_t Size() const { return static_cast<std::size_t>(end_ - data_.get()); }
    std::size_t Capacity() const { return static_cast<std::size_t>(limit_ - data_.get()); }
    const char *Data() const { return data_.get(); }
    char *At(std::size_t at) { return data_.get() + at; }
    void Clear() { end_ = data_.get(); }
    void Truncate(std::size_t size) {
        if (size < Size()) end_ = data_.get() + size;
    }
    // Gives its storage back.
    void Release() {
        data_.reset();
        end_ = limit_ = nullptr;
    }
    // False, with nothing written, when the storage is full.
    bool PushInRoom(char c) {
        if (end_ == limit_) return false;
        *end_++ = c;
        return true;
    }
    void Push(char c) {
        if (end_ == limit_) Grow(1);
        *end_++ = c;
    }
    void Append(const void *bytes, std::size_t count) {
        if (Left() < count) Grow(count);
        if (count > 0) std::memcpy(end_, bytes, count);
        end_ += count;
    }
    void Append(std::string_view text) { Append(text.data(), text.size()); }
    // Whether `count` more bytes fit without growing.
    bool HasRoom(std::size_t count) const { return Left() >= count; }
    // Room for `count` more bytes at the end, to be written through the
    // pointer returned.
    char *Extend(std::size_t count) {
        if (Left() < count) Grow(count);
        char *room = end_;
        end_ += count;
        return room;
    }
    template <typename T>
    void Put(std::size_t at, T value) {
        std::memcpy(data_.get() + at, &value, sizeof value);
    }

private:
    std::size_t Left() const { return static_cast<std::size_t>(limit_ - end_); }
    [[gnu::cold, gnu::noinline]] void Grow(std::size_t more) {
        const std::size_t size = Size();
        if (more > kMostBytes - size) throw std::length_error("a record too long to keep");
        const std::size_t capacity0 = Capacity();
        std::size_t capacity = capacity0 < 256 ? 256 : capacity0 * 2;
        while (capacity - size < more) capacity *= 2;
        std::unique_ptr<char[]> grown(new char[capacity]);
        if (size > 0) std::memcpy(grown.get(), data_.get(), size);
        data_ = std::move(grown);
        end_ = data_.get() + size;
        limit_ = data_.get() + capacity;
    }

    static constexpr std::size_t kMostBytes = std::size_t{1} << 40;
    std::unique_ptr<char[]> data_;
    char *end_ = nullptr;
    char *limit_ = nullptr;
};

struct HandedRecord {
    PackedBytes bytes;
    std::size_t cells = 0;  // cells complete in `bytes`

    void Clear() {
        bytes.Clear();
        cells = 0;
    }
};

// A packed cell: one byte that tells what it holds and, for a text of
// up to kShortText bytes, the text's size; for a value cell with an
// address, the bytes of the value as the filter's member held them (4 or
// 8, as wide as the member's form); for a longer text, its size in 4
// bytes; then its text. The value's number is read from those bytes once
// the record is shown. Most cells are a value and a short unit, or a short
// text: a record takes about 1 KB, where a fixed head and value took 2.5.
namespace packed_cell {
inline constexpr uint8_t kValue = 1, kAddress = 2, kWide = 4;  // what it holds
inline constexpr unsigned kSizeShift = 3;
inline constexpr std::size_t kShortText = 30;   // the most the head can tell
inline constexpr uint8_t kLongText = 31;        // the head's size when a longer one follows
inline constexpr std::size_t kLongSize = 4;     // bytes of a longer text's size
inline constexpr std::size_t kMostValue = 8;    // bytes of a value
inline constexpr std::size_t kMostText = UINT32_MAX;  // bytes of a cell's text
}  // namespace packed_cell

// Whether two texts are equal; the short ones (a value's unit words) are
// compared here without a call.
inline bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.size() > 16) return std::memcmp(a.data(), b.data(), a.size()) == 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Reads the packed cells one at a time into the handed part of cells.
class HandedCellReader {
public:
    explicit HandedCellReader(const HandedRecord &record)
        : at_(record.bytes.Data()), end_(record.bytes.Data() + record.bytes.Size()) {}

    // Fills the handed part of `cell` but its number and day (0 and none),
    // and sets `value` to the bytes of its value, 8 of them, zero past a
    // 4-byte member, or to null when it has none. False, with `cell`
    // untouched, once no whole cell is left.
    bool Next(HandedCell &cell, const char *&value) {
        using namespace packed_cell;
        const char *at = at_;
        if (at == end_) return false;
        const auto head = static_cast<uint8_t>(*at++);
        const char *bytes = nullptr;
        if ((head & kAddress) != 0) {
            // Copied at the width the head tells, as fixed-size moves: a
            // 4-byte value is widened with zeros.
            if ((head & kWide) != 0) {
                if (Left(at) < 8) return false;
                std::memcpy(value_, at, 8);
                at += 8;
            } else {
                if (Left(at) < 4) return false;
                std::memcpy(value_, at, 4);
                std::memset(value_ + 4, 0, 4);
                at += 4;
            }
            bytes = value_;
        }
        std::size_t textSize;
        if (!TextAt(at, head, textSize)) return false;
        value = bytes;
        cell.isValue = (head & kValue) != 0;
        cell.number = 0;
        cell.day = std::optional<int32_t>();
        // The same field's text is mostly the same from one record to the
        // next (the unit of its values): it is compared before it is copied.
        if (!SameText(cell.text, std::string_view(at, textSize))) cell.text.assign(at, textSize);
        cell.textShown = false;
        at_ = at + textSize;
        return true;
    }

    // Passes over one packed cell without reading it. False, with nothing
    // passed, once no whole cell is left.
    bool Skip() {
        using namespace packed_cell;
        const char *at = at_;
        if (at == end_) return false;
        const auto head = static_cast<uint8_t>(*at++);
        if ((head & kAddress) != 0) {
            const std::size_t width = (head & kWide) != 0 ? 8 : 4;
            if (Left(at) < width) return false;
            at += width;
        }
        std::size_t textSize;
        if (!TextAt(at, head, textSize)) return false;
        at_ = at + textSize;
        return true;
    }

private:
    std::size_t Left(const char *at) const { return static_cast<std::size_t>(end_ - at); }
    // The size of the text that follows `at` (a longer text's size is read
    // there and passed), false when the cell's text is not all there.
    bool TextAt(const char *&at, uint8_t head, std::size_t &textSize) const {
        using namespace packed_cell;
        textSize = head >> kSizeShift;
        if (textSize == kLongText) {
            uint32_t size;
            if (Left(at) < sizeof size) return false;
            std::memcpy(&size, at, sizeof size);
            at += sizeof size;
            textSize = size;
        }
        return Left(at) >= textSize;
    }

    const char *at_;
    const char *end_;
    char value_[packed_cell::kMostValue] = {};  // the last value, widened
};

}  // namespace mpphost
