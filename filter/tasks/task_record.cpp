#include "tasks/task_record.h"

#include <cstring>

namespace mpp {

void SetAmount(ValueArea &area, uint64_t amount) { std::memcpy(area.bytes, &amount, sizeof amount); }

uint64_t Amount(const ValueArea &area) {
    uint64_t amount;
    std::memcpy(&amount, area.bytes, sizeof amount);
    return amount;
}

void ReleaseTaskTexts(TaskRecord &task) {
    for (TextRecord *text : {&task.name, &task.text56, &task.codeText, &task.subprojectText,
                             &task.hyperlinkText, &task.hyperlinkAddress, &task.hyperlinkSubAddress,
                             &task.notes})
        FreeString(*text);
    for (TextRecord &text : task.customText) FreeString(text);
}

}  // namespace mpp
