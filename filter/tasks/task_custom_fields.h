// The items of a Project 98 task's custom-field block: custom texts,
// numbers, costs, dates, durations, further texts, the hyperlink and notes.
#pragma once

#include <cstdint>

#include "input/char_stream.h"
#include "input/custom_field_dispatch.h"
#include "tasks/task_record.h"

namespace mpp {

// Decodes one item into the task; texts are read from `variableData`.
void GetTaskFieldData(TaskRecord &task, CharStream &variableData, uint32_t fieldId,
                      const ItemData &data);

// The hyperlink record at the position referenced by `data`: up to three
// texts (kind 0 text, 1 address, 2 sub-address).
void GetHyperLink(CharStream &variableData, const ItemData &data, TextRecord &text,
                  TextRecord &address, TextRecord &subAddress);

}  // namespace mpp
