/*
 * Widens the read request so that a shown task name brings its outline level along, finds both
 * columns when a section begins, and then sets spaces before the name in a copy of each record
 * that needs them. Other records go on untouched.
 */
#include "pipeline/outline_indent.h"

#include "cells/task_names.h"

namespace mppdump {
void OutlineIndent::ChooseRead(const mpphost::Section &section, std::vector<bool> &read) {
    // Asked first, because whether the name is wanted is known only from the answer of the steps
    // after this one.
    next_.ChooseRead(section, read);
    if (section.kind != mpphost::SectionKind::Tasks) return;
    // A name that is shown is set in by its outline level.
    const auto name = FieldNamed(section, "Task Name"), level = FieldNamed(section, "Outline Level");
    if (name && level && read[*name]) read[*level] = true;
    copied_.Choose(read);
}

void OutlineIndent::BeginSection(const mpphost::Section &section) {
    name_ = level_ = std::nullopt;
    if (section.kind == mpphost::SectionKind::Tasks) {
        name_ = FieldNamed(section, "Task Name");
        level_ = FieldNamed(section, "Outline Level");
    }
    copied_.Begin(shown_);
    next_.BeginSection(section);
}

void OutlineIndent::EndSection(const mpphost::Section &section) {
    copied_.End();
    next_.EndSection(section);
}

void OutlineIndent::AddRecord(const mpphost::Section &section, const mpphost::Record &record) {
    if (!name_ || !level_ || *name_ >= record.size() || *level_ >= record.size() ||
        record[*name_].text.empty())
        return next_.AddRecord(section, record);
    // A missing level counts as 0 and gets no indent. Capping the level bounds the spaces added;
    // at two spaces a level, level 3 gets 2 * (3 - 1) = 4.
    const double level = record[*level_].value.value_or(0);
    if (level < 2) return next_.AddRecord(section, record);
    const auto levels = static_cast<std::size_t>(level > mpphost::kIndentedLevels ? mpphost::kIndentedLevels : level);
    copied_.Copy(record, shown_);
    shown_[*name_].text.insert(0, indent_ * (levels - 1), ' ');
    next_.AddRecord(section, shown_);
}

}  // namespace mppdump
