/*
 * Implements the view's storage, copying and bounded reads. A read wholly inside the held bytes is
 * taken directly; any other is put together one byte at a time by Byte, which chooses between a
 * held byte, the fill and zero. A number lying across the end therefore mixes real bytes with
 * substitutes.
 */
#include "input/record_view.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace mpp {

RecordView RecordView::Over(std::span<const uint8_t> bytes) {
    const auto size = static_cast<uint32_t>(std::min<std::size_t>(bytes.size(), UINT32_MAX));
    // Settle isn't called, so `fillFrom_` keeps its maximum and reads past the end give 0, not
    // 255.
    RecordView view(0, size, size);
    if (size > 0) std::memcpy(view.Room(), bytes.data(), size);
    return view;
}

void RecordView::PutOnHeap() {
    onHeap_ = true;
    // Sized from `held_`, which must be set before this call.
    heap_.resize(held_);
}

// Copies (from an lvalue) or moves (from an rvalue) another view's bytes
// and bounds.
template <class Source>
void RecordView::Take(Source &&other) {
    position_ = other.position_;
    size_ = other.size_;
    held_ = other.held_;
    onHeap_ = other.onHeap_;
    // The flag decides, not the size: Settle can shrink `held_` below the inline limit while the
    // bytes stay on the heap.
    if (onHeap_) {
        heap_ = std::forward<Source>(other).heap_;
    } else {
        heap_.clear();
        if (held_ > 0) std::memcpy(inline_, other.inline_, held_);
    }
    fillFrom_ = other.fillFrom_;
    fill_ = other.fill_;
    lostFrom_ = other.lostFrom_;
    lostTo_ = other.lostTo_;
}

void RecordView::CopyFrom(const RecordView &other) { Take(other); }

void RecordView::MoveFrom(RecordView &other) noexcept {
    Take(std::move(other));
    // The vector's bytes may be gone, so the source is left holding nothing and its reads fall
    // through to fill or zero.
    other.held_ = 0;
    other.onHeap_ = false;
}

// Offsets are widened first, so that offset + width never wraps.
uint8_t RecordView::Byte(uint64_t at) const {
    if (at < held_) return Data()[at];
    return at >= fillFrom_ ? fill_ : 0;
}

uint16_t RecordView::CheckedU16(uint32_t offset) const {
    const uint64_t at = offset;
    return static_cast<uint16_t>(Byte(at) | (Byte(at + 1) << 8));
}

uint32_t RecordView::CheckedU32(uint32_t offset) const {
    uint32_t value = 0;
    // With 6 bytes held, fill 255 from 6 on, and 34 12 (hex) at offset 4, a read at 4 gives
    // 0xFFFF1234.
    for (int i = 3; i >= 0; --i) value = (value << 8) | Byte(uint64_t{offset} + i);
    return value;
}

uint64_t RecordView::Amount48(uint32_t offset) const {
    if (uint64_t{offset} + 6 <= held_)
        return Little<uint32_t>(offset) | (uint64_t{Little<uint16_t>(offset + 4)} << 32);
    uint64_t value = 0;
    for (int i = 5; i >= 0; --i) value = (value << 8) | Byte(uint64_t{offset} + i);
    return value;
}

void RecordView::Bytes(uint32_t offset, std::span<uint8_t> out) const {
    if (uint64_t{offset} + out.size() <= held_) {
        if (!out.empty()) std::memcpy(out.data(), Data() + offset, out.size());
        return;
    }
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = Byte(uint64_t{offset} + i);
}

double RecordView::Double(uint32_t offset) const {
    uint64_t bits = 0;
    if (uint64_t{offset} + 8 <= held_)
        bits = Little<uint64_t>(offset);
    else
        for (int i = 7; i >= 0; --i) bits = (bits << 8) | Byte(uint64_t{offset} + i);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::span<const uint8_t> RecordView::Held(uint32_t offset, uint32_t count) const {
    // Also keeps `held_ - offset` below from wrapping. The span returned points into this view,
    // for small records into the object itself, so it must not outlive or survive a move of the
    // view.
    if (offset >= held_) return {};
    return {Data() + offset, std::min<std::size_t>(count, held_ - offset)};
}

}  // namespace mpp
