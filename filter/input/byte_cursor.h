// Reading a view front to back, as the character stream reads a stream: a
// read at or past the end gives 255 and does not move, so the position
// stays at the end once there; a seek may go anywhere. A cursor refers to
// the view, which must outlive it; copies are cheap and read the same view.
#pragma once

#include <cstdint>

#include "input/record_view.h"

namespace mpp {

class ByteCursor {
public:
    explicit ByteCursor(const RecordView &bytes) : bytes_(&bytes), end_(bytes.Size()) {}

    uint64_t Tell() const { return at_; }
    uint64_t End() const { return end_; }
    bool AtEnd() const { return at_ >= end_; }
    void Seek(uint64_t to) { at_ = to; }

    uint8_t Byte() {
        if (at_ >= end_) return 0xFF;
        return bytes_->U8(static_cast<uint32_t>(at_++));
    }
    uint32_t Long() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(Byte()) << (8 * i);
        return value;
    }
    // Moves on by `bytes`, stopping at the end; false when that was short.
    bool Skip(uint64_t bytes) {
        const uint64_t to = at_ + bytes;
        at_ = to < end_ ? to : end_;
        return to <= end_;
    }

private:
    const RecordView *bytes_;
    uint64_t end_;
    uint64_t at_ = 0;
};

}  // namespace mpp
