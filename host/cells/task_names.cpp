#include "cells/task_names.h"

namespace mpphost {
namespace {

constexpr std::size_t kIndent = 4;
constexpr std::size_t kNameField = 0, kOutlineLevelField = 67, kOutlineNumberField = 68;

}  // namespace

std::string PlainTaskName(std::string text, double outlineLevel, const std::string *outlineNumber) {
    if (outlineLevel >= 2) {
        const int levels = outlineLevel > kIndentedLevels ? kIndentedLevels : static_cast<int>(outlineLevel);
        const std::size_t indent = kIndent * static_cast<std::size_t>(levels - 1);
        if (text.size() >= indent && text.find_first_not_of(' ') >= indent) text.erase(0, indent);
    }
    if (outlineNumber != nullptr && !outlineNumber->empty() &&
        text.compare(0, outlineNumber->size(), *outlineNumber) == 0 &&
        text.size() > outlineNumber->size() && text[outlineNumber->size()] == ' ')
        text.erase(0, outlineNumber->size() + 1);
    return text;
}

void ShowTaskName(Record &record, bool numberFirst) {
    if (record.size() <= kOutlineNumberField) return;
    Cell &name = record[kNameField];
    if (name.value || name.text.empty()) return;
    const double level = record[kOutlineLevelField].value.value_or(0);
    const std::string *number = numberFirst ? &record[kOutlineNumberField].text : nullptr;
    std::string plain = PlainTaskName(name.text, level, number);
    if (plain == name.text) return;
    // The handed text stays the filter's.
    if (name.handed.textShown) {
        name.handed.text = name.text;
        name.handed.textShown = false;
    }
    name.text = std::move(plain);
}

}  // namespace mpphost
