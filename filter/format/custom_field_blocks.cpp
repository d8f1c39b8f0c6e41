/*
 * Loads a custom-field block from its chain and walks its entries, passing each to the entity's
 * decoder, which can use the item helpers below to take out a value or follow a position.
 */
#include "format/custom_field_blocks.h"

#include "format/variable_data.h"

namespace mpp {

void ReadCustomFieldBlock(CharStream &variableData, uint32_t offset, const FieldDecoder &decode) {
    const std::vector<uint8_t> block = ReadChainedValue(variableData, offset);
    WalkCustomFieldBlock(block, decode);
}

void WalkCustomFieldBlock(std::span<const uint8_t> block, const FieldDecoder &decode) {
    constexpr std::size_t kHeader = 8;
    std::size_t at = 0;
    // The subtraction cannot wrap: `at` moves only over bytes already checked to be there.
    while (block.size() - at >= kHeader) {
        const RecordView header = RecordView::Over(block.subspan(at, kHeader));
        const uint32_t length = header.U32(0);
        const uint32_t fieldId = header.U32(4);
        at += kHeader;
        // In a 20-byte block, a first entry claiming 16 bytes has only 12 left after its header,
        // so the walk ends without decoding it.
        if (length > block.size() - at) break;
        decode(fieldId, length, RecordView::Over(block.subspan(at, length)));
        at += length;
    }
}

// A stored 0xFFFFFFEF gives position 16.
uint32_t ItemPosition(const RecordView &item) { return ~item.U32(0); }

void ReadItemText(CharStream &variableData, const RecordView &item, TextRecord &text) {
    ReadChainedText(variableData, text, ItemPosition(item));
}

void CopyItemValue(const RecordView &item, ValueArea &area) {
    item.Bytes(0, std::span(area.bytes, 8));
}

}  // namespace mpp
