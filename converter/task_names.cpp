/*
 * Rewrites the name cell of each task on its way to the next sink. The document's start tells
 * whether names carry an outline number, a section's start finds the columns by their headings,
 * and each record then has its name stripped and, if indent_ is set, indented anew.
 */
#include "task_names.h"

#include "mppfilter/mppfilter.h"

namespace mppdump {
namespace {

constexpr int kIndentedLevels = 20;
constexpr std::size_t kIndent = 4;

std::optional<std::size_t> Column(const mpphost::Section &section, const char *name) {
    for (std::size_t i = 0; i < section.fields.size(); ++i)
        if (section.fields[i].name == name) return i;
    return std::nullopt;
}

}  // namespace

std::string PlainTaskName(std::string text, double outlineLevel,
                          const std::string *outlineNumber) {
    if (outlineLevel >= 2) {
        // Indentation stops growing at level 20, so level 25 is treated as 20: 19 steps of four,
        // 76 spaces.
        const int levels = outlineLevel > kIndentedLevels ? kIndentedLevels
                                                          : static_cast<int>(outlineLevel);
        const std::size_t indent = kIndent * static_cast<std::size_t>(levels - 1);
        // A name with fewer leading spaces than its level calls for keeps them all.
        if (text.size() >= indent && text.find_first_not_of(' ') >= indent) text.erase(0, indent);
    }
    // Comes after the indentation, which stands before the number: "    1.2 Design" at level 2
    // becomes "Design".
    if (outlineNumber != nullptr && !outlineNumber->empty() &&
        text.compare(0, outlineNumber->size() + 1, *outlineNumber + " ") == 0)
        text.erase(0, outlineNumber->size() + 1);
    return text;
}

void TaskNames::BeginDocument(const mpphost::DocumentInfo &info) {
    numberFirst_ = info.fileType == MPP_FILE_TYPE_PROJECT98;
    next_.BeginDocument(info);
}

void TaskNames::BeginSection(const mpphost::Section &section) {
    // Forgets the Tasks columns, so that records of a later section pass unchanged.
    name_ = level_ = number_ = std::nullopt;
    if (section.name == "Tasks") {
        name_ = Column(section, "Task Name");
        level_ = Column(section, "Outline Level");
        number_ = Column(section, "Outline Number");
    }
    next_.BeginSection(section);
}

void TaskNames::AddRecord(const mpphost::Section &section, const mpphost::Record &record) {
    // A name cell that holds a value is no plain text and is left alone.
    if (!name_ || !level_ || *name_ >= record.size() || *level_ >= record.size() ||
        record[*name_].value)
        return next_.AddRecord(section, record);
    const std::string *number = numberFirst_ && number_ && *number_ < record.size()
                                    ? &record[*number_].text
                                    : nullptr;
    const double level = record[*level_].value.value_or(0);
    std::string name = PlainTaskName(record[*name_].text, level, number);
    if (indent_ != 0 && level >= 2 && !name.empty()) {
        const auto levels = static_cast<std::size_t>(level > kIndentedLevels ? kIndentedLevels : level);
        name.insert(0, indent_ * (levels - 1), ' ');
    }
    // An unchanged name saves copying the record.
    if (name == record[*name_].text) return next_.AddRecord(section, record);
    // A record of its own, kept from one record to the next so that its
    // cells' storage is reused.
    shown_ = record;
    shown_[*name_].text = std::move(name);
    next_.AddRecord(section, shown_);
}

}  // namespace mppdump
