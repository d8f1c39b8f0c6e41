#include "tasks/task_custom_fields98.h"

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

}  // namespace

void DecodeTaskCustomField98(TaskRecord &task, CharStream &variableData, uint32_t id,
                             const RecordView &item) {
    if (id == 99) return TextAt(variableData, item, task.subprojectFile);
    if (id == 104) return TextAt(variableData, item, task.wbsCode);
    if (id == 105) return TextAt(variableData, item, task.contact);
    if (id >= 106 && id <= 115) return TextAt(variableData, item, task.customText[id - 106]);
    if (id >= 116 && id <= 135) {
        uint16_t *dates = (id - 116) % 2 == 0 ? task.customStart : task.customFinish;
        dates[(id - 116) / 2] = item.U16(2);
        return;
    }
    if (id >= 137 && id <= 146) return CopyEight(item, task.customNumber[id - 137]);
    if (id >= 147 && id <= 166) {
        const uint32_t entry = (id - 147) / 2;
        if ((id - 147) % 2 == 0)
            task.customDuration[entry] = item.U32(0);
        else
            task.customDurationUnit[entry] = item.U16(0);
        return;
    }
    if (id == 172) {
        TextRecord objects;
        ReadChainedText(variableData, objects, Position(item));
        task.objects = objects.count / 4;
        return;
    }
    if (id >= 174 && id <= 183) {
        task.customDate[id - 174] = item.U16(2);
        return;
    }
    if (id >= 184 && id <= 203) return TextAt(variableData, item, task.customText[10 + id - 184]);
    if (id >= 204 && id <= 213) return CopyEight(item, task.customNumber[10 + id - 204]);
    if (id == 236)
        return ReadHyperlink98(variableData, item,
                               {task.hyperlinkText, task.hyperlinkAddress, task.hyperlinkSubAddress});
    if (id >= 237 && id <= 246) return CopyEight(item, task.customCost[id - 237]);
    if (id == 247) return TextAt(variableData, item, task.notes);
}

}  // namespace mpp
