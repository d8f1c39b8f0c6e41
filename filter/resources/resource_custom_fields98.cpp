#include "resources/resource_custom_fields98.h"

#include "format/hyperlinks.h"
#include "format/variable_data.h"

namespace mpp {
namespace {

// The position an item refers to is stored bitwise complemented.
uint32_t Position(const RecordView &item) { return ~item.U32(0); }

void TextAt(CharStream &variableData, const RecordView &item, TextRecord &text) {
    ReadChainedText(variableData, text, Position(item));
}

void CopyEight(const RecordView &item, ValueArea &area) { item.Bytes(0, std::span(area.bytes, 8)); }

bool In(uint32_t id, uint32_t first, uint32_t last) { return id >= first && id <= last; }

}  // namespace

void DecodeResourceCustomField98(ResourceRecord &r, CharStream &variableData, uint32_t id,
                                 const RecordView &item) {
    if (id == 61) {
        // Only this text's reference is checked for a top byte.
        if (Position(item) <= 0xFFFFFF) TextAt(variableData, item, r.group);
        return;
    }
    if (id == 62) return TextAt(variableData, item, r.code);
    if (id == 63) return TextAt(variableData, item, r.emailAddress);
    if (In(id, 64, 93)) return TextAt(variableData, item, r.customText[id - 64]);
    if (In(id, 94, 103)) {
        r.customStart[id - 94] = item.U16(2);
        return;
    }
    if (In(id, 104, 113)) {
        r.customFinish[id - 104] = item.U16(2);
        return;
    }
    if (In(id, 114, 133)) return CopyEight(item, r.customNumber[id - 114]);
    if (In(id, 134, 143)) {
        r.customDuration[id - 134] = item.U32(0);
        return;
    }
    if (In(id, 144, 153)) {
        r.customDurationUnit[id - 144] = item.U16(0);
        return;
    }
    if (id == 155) {
        TextRecord objects;
        ReadChainedText(variableData, objects, Position(item));
        r.objects = objects.count / 6;
        return;
    }
    if (In(id, 157, 166)) {
        r.customDate[id - 157] = item.U16(2);
        return;
    }
    if (id == 168)
        return ReadHyperlink98(variableData, item,
                               {r.hyperlinkText, r.hyperlinkAddress, r.hyperlinkSubAddress});
    if (In(id, 170, 179)) return CopyEight(item, r.customCost[id - 170]);
}

}  // namespace mpp
