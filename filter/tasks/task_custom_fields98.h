// The items of a Project 98 task's custom-field block: custom texts,
// numbers, costs, dates, durations, further texts, the hyperlink and notes.
#pragma once

#include <cstdint>

#include "input/char_stream.h"
#include "input/record_view.h"
#include "tasks/task_record.h"

namespace mpp {

// Decodes one item into the task; texts are read from `variableData`.
void DecodeTaskCustomField98(TaskRecord &task, CharStream &variableData, uint32_t fieldId,
                             const RecordView &item);

}  // namespace mpp
