// A task's name as the scheduling program shows it. The filter sets the
// name of a task below the first outline level in by MPP_NAME_INDENT
// spaces a level, and puts a Project 98 task's outline number and a space
// before its name; both have their own fields (described as the outline
// level and number), so the name is shown alone, the same from both
// versions. The handed text keeps the filter's form.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cells/cell.h"
#include "mppfilter/mppfilter.h"

namespace mpphost {

// The name `text` of a task at `outlineLevel` without the indentation the
// filter gave it and, when `outlineNumber` is given, without that number and
// the space after it. Text that lacks them is returned as it is.
std::string PlainTaskName(std::string text, double outlineLevel, const std::string *outlineNumber);

// Where a task record's name and the fields its shown name is made with
// are: the fields described MPP_FIELD_TASK_NAME, _OUTLINE_LEVEL and
// _OUTLINE_NUMBER.
struct TaskNameFields {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t name = kNone, level = kNone, number = kNone;

    static TaskNameFields Of(const std::vector<Field> &fields);
    bool Complete() const { return name != kNone && level != kNone && number != kNone; }
};

// Shows the name cell of a task record as PlainTaskName makes it;
// `numberFirst` for Project 98 files. A record without all three fields is
// left as it is.
void ShowTaskName(Record &record, const TaskNameFields &fields, bool numberFirst);

// How many levels the filter sets a name in by at most.
inline constexpr int kIndentedLevels = MPP_NAME_INDENTED_LEVELS;

}  // namespace mpphost
