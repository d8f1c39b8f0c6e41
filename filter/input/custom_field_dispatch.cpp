/*
 * Loads a chained value whole, then walks its packed entries and calls the decoder on each in
 * turn. The `ItemData` passed borrows from the loaded block, so a decoder must copy whatever it
 * keeps.
 */
#include "input/custom_field_dispatch.h"

#include "input/variable_data.h"

namespace mpp {

void GetManualEntryFieldInfo(CharStream &variableData, uint32_t offset, const FieldDecoder &decode) {
    const std::vector<uint8_t> block = GetTextBuffer(variableData, offset);
    HandleFieldData(block, decode);
}

void HandleFieldData(std::span<const uint8_t> block, const FieldDecoder &decode) {
    constexpr std::size_t kHeader = 8;
    std::size_t at = 0;
    while (block.size() - at >= kHeader) {
        const ItemData header{block.subspan(at, kHeader)};
        const uint32_t length = header.Long(0);
        const uint32_t fieldId = header.Long(4);
        at += kHeader;
        // Comparing with the remainder, not adding to `at`, keeps a huge length from wrapping.
        if (length > block.size() - at) break;
        decode(fieldId, length, ItemData{block.subspan(at, length)});
        at += length;
    }
}

}  // namespace mpp
