/*
 * Turns an item's id into a member of the task record: some ids have a member of their own, while
 * runs of ids become array slots by subtracting the run's first id. An id that matches no case
 * leaves the task unchanged.
 */
#include "tasks/task_custom_fields98.h"

#include "format/custom_field_blocks.h"
#include "format/hyperlinks.h"
#include "format/variable_data.h"

namespace mpp {

void DecodeTaskCustomField98(TaskRecord &task, CharStream &variableData, uint32_t id,
                             const RecordView &item) {
    if (id == 99) return ReadItemText(variableData, item, task.subprojectFile);
    if (id == 104) return ReadItemText(variableData, item, task.wbsCode);
    if (id == 105) return ReadItemText(variableData, item, task.contact);
    if (id >= 106 && id <= 115) return ReadItemText(variableData, item, task.custom.text[id - 106]);
    if (id >= 116 && id <= 135) {
        // Starts and finishes alternate: id 119 is 3 past 116, odd, so it lands in finish[1].
        DateMember *dates = (id - 116) % 2 == 0 ? task.custom.start : task.custom.finish;
        dates[(id - 116) / 2] = {item.U16(0), item.U16(2)};
        return;
    }
    if (id >= 137 && id <= 146) return CopyItemValue(item, task.custom.number[id - 137]);
    if (id >= 147 && id <= 166) {
        // A duration and its unit share one slot: ids 149 and 150 both give entry 1.
        const uint32_t entry = (id - 147) / 2;
        if ((id - 147) % 2 == 0)
            task.custom.duration[entry] = item.U32(0);
        else
            task.custom.durationUnit[entry] = item.U16(0);
        return;
    }
    if (id == 172) {
        TextRecord objects;
        ReadChainedText(variableData, objects, ItemPosition(item));
        // The text is read only for its count; the division drops a remainder.
        task.objects = objects.count / 4;
        return;
    }
    if (id >= 174 && id <= 183) {
        task.custom.date[id - 174] = {item.U16(0), item.U16(2)};
        return;
    }
    // Continues after the ten slots of ids 106 to 115: 184 fills text[10], 203 text[29].
    if (id >= 184 && id <= 203) return ReadItemText(variableData, item, task.custom.text[10 + id - 184]);
    if (id >= 204 && id <= 213) return CopyItemValue(item, task.custom.number[10 + id - 204]);
    if (id == 236)
        return ReadHyperlink98(variableData, item,
                               {task.hyperlinkText, task.hyperlinkAddress, task.hyperlinkSubAddress});
    if (id >= 237 && id <= 246) return CopyItemValue(item, task.custom.cost[id - 237]);
    if (id == 247) return ReadItemText(variableData, item, task.notes);
}

}  // namespace mpp
