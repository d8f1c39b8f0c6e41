// Project 98 custom-field blocks: a chained value of entries {length, field
// id, value bytes}, each handed to the entity's decoder.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "input/char_stream.h"

namespace mpp {

// The bytes of one entry's value. Reading past them gives 0.
struct ItemData {
    std::span<const uint8_t> bytes;
    uint8_t Byte(std::size_t at) const { return at < bytes.size() ? bytes[at] : 0; }
    uint16_t Word(std::size_t at) const {
        return static_cast<uint16_t>(Byte(at) | (Byte(at + 1) << 8));
    }
    uint32_t Long(std::size_t at) const {
        return Word(at) | (static_cast<uint32_t>(Word(at + 2)) << 16);
    }
    void Copy8(uint8_t *destination) const {
        for (std::size_t i = 0; i < 8; ++i) destination[i] = Byte(i);
    }
};

using FieldDecoder = std::function<void(uint32_t fieldId, uint32_t length, const ItemData &data)>;

// Loads the block whose chain starts at `offset` and hands every entry to
// `decode`, in stored order.
void GetManualEntryFieldInfo(CharStream &variableData, uint32_t offset, const FieldDecoder &decode);

// Walks a loaded block; stops where an entry claims more than remains.
void HandleFieldData(std::span<const uint8_t> block, const FieldDecoder &decode);

}  // namespace mpp
