#include "input/record_view.h"

#include <algorithm>
#include <cstring>

namespace mpp {

RecordView RecordView::Over(std::span<const uint8_t> bytes) {
    const auto size = static_cast<uint32_t>(std::min<std::size_t>(bytes.size(), UINT32_MAX));
    return RecordView(0, size, std::vector<uint8_t>(bytes.begin(), bytes.begin() + size),
                      UINT64_MAX, 0);
}

RecordView::RecordView(uint32_t position, uint32_t size, std::vector<uint8_t> bytes,
                       uint64_t fillFrom, uint8_t fill)
    : position_(position), size_(size), bytes_(std::move(bytes)), fillFrom_(fillFrom), fill_(fill) {
    if (bytes_.size() > size_) bytes_.resize(size_);
}

bool RecordView::Lost(uint32_t offset, uint32_t count) const {
    const uint64_t from = offset;
    const uint64_t to = from + count;
    return lostFrom_ < lostTo_ && from < lostTo_ && to > lostFrom_;
}

// Offsets are widened first, so that offset + width never wraps.
uint8_t RecordView::Byte(uint64_t at) const {
    if (at < bytes_.size()) return bytes_[at];
    return at >= fillFrom_ ? fill_ : 0;
}

uint16_t RecordView::CheckedU16(uint32_t offset) const {
    const uint64_t at = offset;
    return static_cast<uint16_t>(Byte(at) | (Byte(at + 1) << 8));
}

uint32_t RecordView::CheckedU32(uint32_t offset) const {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | Byte(uint64_t{offset} + i);
    return value;
}

uint64_t RecordView::Amount48(uint32_t offset) const {
    uint64_t value = 0;
    for (int i = 5; i >= 0; --i) value = (value << 8) | Byte(uint64_t{offset} + i);
    return value;
}

void RecordView::Bytes(uint32_t offset, std::span<uint8_t> out) const {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = Byte(uint64_t{offset} + i);
}

double RecordView::Double(uint32_t offset) const {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | Byte(uint64_t{offset} + i);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::span<const uint8_t> RecordView::Held(uint32_t offset, uint32_t count) const {
    if (offset >= bytes_.size()) return {};
    return std::span<const uint8_t>(bytes_).subspan(
        offset, std::min<std::size_t>(count, bytes_.size() - offset));
}

}  // namespace mpp
