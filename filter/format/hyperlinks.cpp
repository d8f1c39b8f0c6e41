/*
 * Fills the three hyperlink texts from either version's storage. The Project 98 reader loads the
 * whole record and sorts its sub-items by kind, while the Project 2000 reader follows three
 * counted texts in a fixed order, each position depending on the text before. A text with a zero
 * count is left as the caller passed it.
 */
#include "format/hyperlinks.h"

#include <algorithm>
#include <vector>

#include "format/variable_data.h"

namespace mpp {
namespace {

void SetText(TextRecord &text, const RecordView &record, uint32_t at, uint32_t size) {
    // Halving rounds down, so 7 bytes give 3 characters and the odd byte is left out.
    const uint32_t characters = size / 2;
    FreeString(text);
    // One element at least, so that even a 1-byte text, with no whole character, has a buffer.
    text.allocation = std::make_unique<uint16_t[]>(characters > 0 ? characters : 1);
    for (uint32_t i = 0; i < characters; ++i) text.allocation[i] = record.U16(at + 2 * i);
    text.cursor = 0;
    text.count = characters;
}

}  // namespace

void ReadHyperlink98(CharStream &variableData, const RecordView &item, HyperlinkTexts texts) {
    const std::vector<uint8_t> bytes = ReadChainedValue(variableData, ~item.U32(0));
    if (bytes.size() < 4) return;
    const RecordView record = RecordView::Over(bytes);
    // The record's own length, but never more than was read.
    const std::size_t total = std::min<std::size_t>(record.U32(0), bytes.size());
    constexpr std::size_t kSubHeader = 12;
    std::size_t at = 12;
    // Testing `at < total` first keeps the unsigned subtraction from wrapping when the record is
    // shorter than its 12-byte header.
    while (at < total && total - at >= kSubHeader) {
        const uint32_t size = record.U32(static_cast<uint32_t>(at));
        const uint32_t kind = record.U32(static_cast<uint32_t>(at + 4));
        at += kSubHeader;
        // An unknown kind moves the walk on by its sub-header alone; its size is not applied.
        if (kind > 2) continue;
        if (size > total - at) break;
        // A later sub-item of the same kind replaces the earlier text, since SetText frees what
        // was there.
        if (size > 0)
            SetText(kind == 0 ? texts.text : kind == 1 ? texts.address : texts.subAddress, record,
                    static_cast<uint32_t>(at), size);
        at += size;
    }
}

void ReadHyperlink2000(CharStream &data, uint32_t q, HyperlinkTexts texts) {
    uint32_t count = data.At(q + 16, 4).U32(0);
    // This position stands when the first text is empty: the next count then follows directly,
    // without the 8-byte gap.
    uint32_t position = AfterWord32(data, q + 16);
    if (count > 0) position = ReadText2000(data, texts.text, q + 28, count);
    for (TextRecord *text : {&texts.address, &texts.subAddress}) {
        count = data.At(position, 4).U32(0);
        position = AfterWord32(data, position);
        if (count > 0) position = ReadText2000(data, *text, position + 8, count);
    }
}

}  // namespace mpp
