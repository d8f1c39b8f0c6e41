// The "VarMeta" stream of a Project 2000 entity: 8-byte entries from offset
// 24, each {u16 key, u16 type, u32 position in "Var2Data"}, the key being
// the low 16 bits of a unique ID. Read once and indexed by key, so that
// finding an entity's items costs no walk of the stream.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "input/char_stream.h"

namespace mpp {

class VarMetaIndex {
public:
    bool Built() const { return built_; }
    void Build(CharStream &meta);
    // Gives back its memory; it is built again when next asked.
    void Release() {
        *this = VarMetaIndex{};
    }

    // Every entry of `key`, in stream order: visit(type, position).
    template <typename Visit>
    void ForEachEntry(uint16_t key, Visit visit) const {
        for (uint32_t at : Find(key)) visit(entries_.U16(at + 2), entries_.U32(at + 4));
    }

    // The entries of `key`'s first run: its first entry and those that
    // follow it directly in the stream.
    template <typename Visit>
    void ForEachInFirstRun(uint16_t key, Visit visit) const {
        const std::span<const uint32_t> entries = Find(key);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const uint32_t at = entries[i];
            if (i > 0 && at != entries[i - 1] + kEntrySize) break;
            visit(entries_.U16(at + 2), entries_.U32(at + 4));
        }
    }

private:
    static constexpr uint32_t kFirstEntry = 24;
    static constexpr uint32_t kEntrySize = 8;

    // The offsets of `key`'s entries, in stream order.
    std::span<const uint32_t> Find(uint16_t key) const;

    bool built_ = false;
    RecordView entries_;
    // Every entry's offset, by key and within a key in stream order, and
    // the key of each: 6 bytes an entry.
    std::vector<uint32_t> byKey_;
    std::vector<uint16_t> keys_;
    // Where the entries of the key after the last one asked for would
    // start: a hint, checked before it is used.
    mutable std::size_t next_ = 0;
};

}  // namespace mpp
