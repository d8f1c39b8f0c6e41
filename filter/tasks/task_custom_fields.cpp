/*
 * Stores one custom-field item in the task member chosen by its numeric ID. Short values lie in
 * the item itself, while texts and the hyperlink lie in the variable data at a position the item
 * gives. The hyperlink is a record of its own, split here into up to three texts.
 */
#include "tasks/task_custom_fields.h"

#include "input/value_decoders.h"
#include "input/variable_data.h"

namespace mpp {
namespace {

// The position an item refers to is stored bitwise complemented.
uint32_t Position(const ItemData &data) { return ~data.Long(0); }

void TextAt(CharStream &variableData, const ItemData &data, TextRecord &text) {
    GetTextString(variableData, text, Position(data));
}

// Replaces the text with 16-bit characters stored low byte first; an odd last byte is dropped. The
// caller must have checked that `size` bytes follow `at`. At least one element is allocated, so
// the pointer is set even for no characters.
void SetText(TextRecord &text, const std::vector<uint8_t> &bytes, std::size_t at, uint32_t size) {
    const uint32_t characters = size / 2;
    FreeString(text);
    text.allocation = std::make_unique<uint16_t[]>(characters > 0 ? characters : 1);
    for (uint32_t i = 0; i < characters; ++i)
        text.allocation[i] = static_cast<uint16_t>(bytes[at + 2 * i] | (bytes[at + 2 * i + 1] << 8));
    text.cursor = 0;
    text.count = characters;
}

}  // namespace

void GetHyperLink(CharStream &variableData, const ItemData &data, TextRecord &text,
                  TextRecord &address, TextRecord &subAddress) {
    const std::vector<uint8_t> record = GetTextBuffer(variableData, Position(data));
    if (record.size() < 4) return;
    const ItemData whole{record};
    // The record's own length, but never more than was read.
    const std::size_t total = std::min<std::size_t>(whole.Long(0), record.size());
    constexpr std::size_t kSubHeader = 12;
    std::size_t at = 12;
    // Each part is a 12-byte sub-header and then its bytes. In a 40-byte record, a part at 12 with
    // size 8 has its four characters at 24 and ends at 32; the 8 bytes left cannot hold another
    // sub-header, so the loop ends.
    while (at < total && total - at >= kSubHeader) {
        const uint32_t size = whole.Long(at);
        const uint32_t kind = whole.Long(at + 4);
        at += kSubHeader;
        // An unknown kind moves on by the sub-header alone, without using its size.
        if (kind > 2) continue;
        // `at` is never past `total` here, so the subtraction cannot wrap. A part that claims more
        // than is left ends the reading, and the texts already set are kept.
        if (size > total - at) break;
        if (size > 0) SetText(kind == 0 ? text : kind == 1 ? address : subAddress, record, at, size);
        at += size;
    }
}

// An ID that matches no range leaves the task unchanged.
void GetTaskFieldData(TaskRecord &task, CharStream &variableData, uint32_t id,
                      const ItemData &data) {
    if (id == 99) return TextAt(variableData, data, task.subprojectText);
    if (id == 104) return TextAt(variableData, data, task.codeText);
    if (id == 105) return TextAt(variableData, data, task.text56);
    if (id >= 106 && id <= 115) return TextAt(variableData, data, task.customText[id - 106]);
    // First and second dates alternate by ID: 119 is offset 3, which is odd, so it sets the second
    // date of pair 1.
    if (id >= 116 && id <= 135) {
        uint16_t *dates = (id - 116) % 2 == 0 ? task.pairFirstDate : task.pairSecondDate;
        dates[(id - 116) / 2] = data.Word(2);
        return;
    }
    if (id >= 137 && id <= 146) return data.Copy8(task.customNumber[id - 137].bytes);
    if (id >= 147 && id <= 166) {
        const uint32_t entry = (id - 147) / 2;
        if ((id - 147) % 2 == 0)
            task.customDuration[entry] = data.Long(0);
        else
            task.customDurationUnit[entry] = data.Word(0);
        return;
    }
    // The text is read just for its length: 12 characters give a count of 3.
    if (id == 172) {
        TextRecord temporary;
        GetTextString(variableData, temporary, Position(data));
        task.count66 = temporary.count / 4;
        return;
    }
    if (id >= 174 && id <= 183) {
        task.customDateDay[id - 174] = data.Word(2);
        return;
    }
    // Continues the array that 106 to 115 began, so 184 fills element 10 and 203 element 29.
    if (id >= 184 && id <= 203) return TextAt(variableData, data, task.customText[10 + id - 184]);
    if (id >= 204 && id <= 213) return data.Copy8(task.customNumber[10 + id - 204].bytes);
    if (id == 236)
        return GetHyperLink(variableData, data, task.hyperlinkText, task.hyperlinkAddress,
                            task.hyperlinkSubAddress);
    // Costs are converted on the way in, whereas the custom numbers above are copied as stored.
    if (id >= 237 && id <= 246) {
        uint8_t stored[8];
        data.Copy8(stored);
        GetCostIEEE(stored, task.customCost[id - 237].bytes);
        return;
    }
    if (id == 247) return TextAt(variableData, data, task.notes);
}

}  // namespace mpp
