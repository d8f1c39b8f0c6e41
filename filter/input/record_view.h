// A bounded view of one record: the bytes of a stream from a position, read
// once, with every read checked against the view in one place. Offsets are
// relative to the record and widened before any arithmetic, so no offset
// wraps. Reads that reach past the end of the stream (or past what the host
// could deliver) give the stream's fill byte, 255, as the character stream
// gives there; other reads past the view give zeros. A view never holds
// more than the stream has.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace mpp {

// The little-endian integer of type T whose bytes start at `at`.
template <typename T>
T LittleEndianAt(const uint8_t *at) {
    T value = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) value = static_cast<T>((value << 8) | at[i]);
    return value;
}

class RecordView {
public:
    RecordView() = default;
    // A view of bytes already read (an item of a loaded block): zeros past
    // their end.
    static RecordView Over(std::span<const uint8_t> bytes);
    // A view of `size` bytes at `position` with room for its first `held`
    // (at most `size`), which the caller writes through Room() and then
    // settles with Settle.
    RecordView(uint32_t position, uint32_t size, uint32_t held)
        : position_(position), size_(size), held_(held < size ? held : size) {
        if (held_ > kInlineBytes) [[unlikely]]
            PutOnHeap();
    }
    RecordView(const RecordView &other) { CopyFrom(other); }
    RecordView(RecordView &&other) noexcept { MoveFrom(other); }
    RecordView &operator=(const RecordView &other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    RecordView &operator=(RecordView &&other) noexcept {
        if (this != &other) MoveFrom(other);
        return *this;
    }
    ~RecordView() = default;

    uint8_t *Room() { return Data(); }
    // The caller wrote the first `got` bytes of the room (no more than it
    // had); from `fillFrom` on the view reads as `fill`.
    void Settle(uint32_t got, uint64_t fillFrom, uint8_t fill) {
        if (got < held_) held_ = got;
        fillFrom_ = fillFrom;
        fill_ = fill;
    }

    uint32_t Size() const { return size_; }

    // Reads wholly inside the held bytes are direct; the others go byte by
    // byte through the checks.
    uint8_t U8(uint32_t offset) const { return offset < held_ ? Data()[offset] : Byte(offset); }
    uint16_t U16(uint32_t offset) const {
        if (uint64_t{offset} + 2 <= held_) return Little<uint16_t>(offset);
        return CheckedU16(offset);
    }
    uint32_t U32(uint32_t offset) const {
        if (uint64_t{offset} + 4 <= held_) return Little<uint32_t>(offset);
        return CheckedU32(offset);
    }
    // A u32 then a u16: the 48-bit amount low + high * 2^32.
    uint64_t Amount48(uint32_t offset) const;
    // Eight little-endian bytes of an IEEE double.
    double Double(uint32_t offset) const;
    // Whether any of the `count` bytes from `offset` lie where the stream
    // holds bytes the host could not deliver (a damaged stream); such bytes
    // read as the fill, and a reader must not take them for the file's.
    bool Lost(uint32_t offset, uint32_t count) const {
        const uint64_t from = offset;
        const uint64_t to = from + count;
        return lostFrom_ < lostTo_ && from < lostTo_ && to > lostFrom_;
    }
    bool Lost() const { return Lost(0, size_); }
    // Marks the view's bytes from `from` to `to` (relative to the view) lost.
    void MarkLost(uint64_t from, uint64_t to) {
        lostFrom_ = from;
        lostTo_ = to;
    }
    // `out.size()` bytes from `offset`, as stored.
    void Bytes(uint32_t offset, std::span<uint8_t> out) const;
    // The bytes the view holds from `offset`: as many as the stream had,
    // never more than `count`.
    std::span<const uint8_t> Held(uint32_t offset, uint32_t count) const;

private:
    // Records are small: a view of up to this many held bytes keeps them in
    // itself, so that reading a record allocates nothing.
    static constexpr uint32_t kInlineBytes = 512;
    const uint8_t *Data() const { return onHeap_ ? heap_.data() : inline_; }
    uint8_t *Data() { return onHeap_ ? heap_.data() : inline_; }
    void PutOnHeap();
    template <class Source>
    void Take(Source &&other);
    void CopyFrom(const RecordView &other);
    void MoveFrom(RecordView &other) noexcept;

    uint8_t Byte(uint64_t at) const;
    uint16_t CheckedU16(uint32_t offset) const;
    uint32_t CheckedU32(uint32_t offset) const;
    // The little-endian integer at `offset`, which the held bytes contain.
    template <typename T>
    T Little(uint32_t offset) const {
        return LittleEndianAt<T>(Data() + offset);
    }

    uint32_t position_ = 0;
    uint32_t size_ = 0;
    uint32_t held_ = 0;             // bytes of the view the stream holds
    bool onHeap_ = false;
    uint8_t inline_[kInlineBytes];  // those bytes, when they fit
    std::vector<uint8_t> heap_;     // or else here
    uint64_t fillFrom_ = UINT64_MAX;
    uint8_t fill_ = 0;
    uint64_t lostFrom_ = 0;  // the lost bytes, none when equal
    uint64_t lostTo_ = 0;
};

}  // namespace mpp
