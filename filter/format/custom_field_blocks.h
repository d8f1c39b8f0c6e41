// Project 98 custom-field blocks: a chained value of entries {length, field
// id, value bytes}, each handed to the entity's decoder as a bounded view of
// its value bytes (reading past them gives 0).
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "input/char_stream.h"
#include "input/record_view.h"

namespace mpp {

using FieldDecoder = std::function<void(uint32_t fieldId, uint32_t length, const RecordView &item)>;

// Loads the block whose chain starts at `offset` and hands every entry to
// `decode`, in stored order.
void ReadCustomFieldBlock(CharStream &variableData, uint32_t offset, const FieldDecoder &decode);

// Walks a loaded block; stops where an entry claims more than remains.
void WalkCustomFieldBlock(std::span<const uint8_t> block, const FieldDecoder &decode);

}  // namespace mpp
