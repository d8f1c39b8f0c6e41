// A task's name as the scheduling program shows it. The filter sets the
// name of a task below the first outline level in by four spaces a level,
// and puts a Project 98 task's outline number and a space before its name;
// both have their own fields (Outline Level, Outline Number), so the name
// is shown alone, the same from both versions. The handed text keeps the
// filter's form.
#pragma once

#include <string>

#include "document/document.h"

namespace mpphost {

// The name `text` of a task at `outlineLevel` without the indentation the
// filter gave it and, when `outlineNumber` is given, without that number and
// the space after it. Text that lacks them is returned as it is.
std::string PlainTaskName(std::string text, double outlineLevel, const std::string *outlineNumber);

// Shows the name cell of a task record (the Tasks section's fields: 0 the
// name, 67 the outline level, 68 the outline number) as PlainTaskName
// makes it; `numberFirst` for Project 98 files.
void ShowTaskName(Record &record, bool numberFirst);

// How many levels the filter sets a name in by at most.
inline constexpr int kIndentedLevels = 20;

}  // namespace mpphost
