/*
 * Frees the strings a task record holds, its own texts and its custom ones, and leaves its other
 * members alone.
 */
#include "tasks/task_record.h"

namespace mpp {

void ReleaseTaskTexts(TaskRecord &task) {
    for (TextRecord *text : {&task.name, &task.contact, &task.wbsCode, &task.subprojectFile,
                             &task.hyperlinkText, &task.hyperlinkAddress, &task.hyperlinkSubAddress,
                             &task.notes})
        FreeString(*text);
    for (TextRecord &text : task.custom.text) FreeString(text);
}

}  // namespace mpp
