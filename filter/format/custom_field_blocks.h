// Project 98 custom-field blocks: a chained value of entries {length, field
// id, value bytes}, each handed to the entity's decoder as a bounded view of
// its value bytes (reading past them gives 0).
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "format/stored_values.h"
#include "input/char_stream.h"
#include "input/record_view.h"
#include "input/text_record.h"

namespace mpp {

using FieldDecoder = std::function<void(uint32_t fieldId, uint32_t length, const RecordView &item)>;

// Loads the block whose chain starts at `offset` and hands every entry to
// `decode`, in stored order.
void ReadCustomFieldBlock(CharStream &variableData, uint32_t offset, const FieldDecoder &decode);

// Walks a loaded block; stops where an entry claims more than remains.
void WalkCustomFieldBlock(std::span<const uint8_t> block, const FieldDecoder &decode);

// What the entities' decoders make of an item. An item that refers to a
// position holds it bitwise complemented in its first four bytes.
uint32_t ItemPosition(const RecordView &item);
// The chained text at the item's position, into `text`.
void ReadItemText(CharStream &variableData, const RecordView &item, TextRecord &text);
// The item's first eight bytes, as stored.
void CopyItemValue(const RecordView &item, ValueArea &area);

}  // namespace mpp
