/*
 * Takes the indentation and outline number off a task's name. TaskNameFields::Of finds the needed
 * cells by their field descriptions, ShowTaskName reads them from a record, and PlainTaskName
 * makes the bare name, which replaces the shown text only where it differs.
 */
#include "cells/task_names.h"

namespace mpphost {

std::string PlainTaskName(std::string text, double outlineLevel, const std::string *outlineNumber) {
    if (outlineLevel >= 2) {
        const int levels = outlineLevel > kIndentedLevels ? kIndentedLevels : static_cast<int>(outlineLevel);
        const std::size_t indent = MPP_NAME_INDENT * static_cast<std::size_t>(levels - 1);
        // The indent goes whole or not at all; a name of spaces alone gives npos, which passes
        // too.
        if (text.size() >= indent && text.find_first_not_of(' ') >= indent) text.erase(0, indent);
    }
    // Compared after the indent is gone, and only up to a space: "1.2" comes off "1.2 Dig" but not
    // off "1.25 Dig".
    if (outlineNumber != nullptr && !outlineNumber->empty() &&
        text.compare(0, outlineNumber->size(), *outlineNumber) == 0 &&
        text.size() > outlineNumber->size() && text[outlineNumber->size()] == ' ')
        text.erase(0, outlineNumber->size() + 1);
    return text;
}

TaskNameFields TaskNameFields::Of(const std::vector<Field> &declared) {
    TaskNameFields fields;
    for (std::size_t i = 0; i < declared.size(); ++i) {
        const Field &field = declared[i];
        // The first field so described wins; later ones are ignored.
        if (field.Has(MPP_FIELD_TASK_NAME) && fields.name == kNone) fields.name = i;
        if (field.Has(MPP_FIELD_OUTLINE_LEVEL) && fields.level == kNone) fields.level = i;
        if (field.Has(MPP_FIELD_OUTLINE_NUMBER) && fields.number == kNone) fields.number = i;
    }
    return fields;
}

void ShowTaskName(Record &record, const TaskNameFields &fields, bool numberFirst) {
    if (!fields.Complete() || record.size() <= fields.name || record.size() <= fields.level ||
        record.size() <= fields.number)
        return;
    Cell &name = record[fields.name];
    if (name.value || name.text.empty()) return;
    const double level = record[fields.level].value.value_or(0);
    const std::string *number = numberFirst ? &record[fields.number].text : nullptr;
    std::string plain = PlainTaskName(name.text, level, number);
    if (plain == name.text) return;
    // The handed text stays the filter's.
    if (name.handed.textShown) {
        // While textShown is set the handed text lives in name.text, so it is copied out before
        // that is overwritten.
        name.handed.text = name.text;
        name.handed.textShown = false;
    }
    name.text = std::move(plain);
}

}  // namespace mpphost
