// Shows a task's name as the scheduling program does. The filter sets the
// name of a task below the first outline level in by four spaces a level,
// and puts a Project 98 task's outline number and a space before its name;
// both have their own fields, so people get the name alone, the same from
// both versions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "document/document.h"

namespace mppdump {

// The name `text` of a task at `outlineLevel` without the indentation the
// filter gave it and, when `outlineNumber` is given, without that number and
// the space after it. Text that lacks them is returned as it is.
std::string PlainTaskName(std::string text, double outlineLevel,
                          const std::string *outlineNumber);

class TaskNames : public mpphost::DocumentSink {
public:
    explicit TaskNames(mpphost::DocumentSink &next) : next_(next) {}

    void BeginDocument(const mpphost::DocumentInfo &info) override;
    void AddProperty(const mpphost::Property &property) override { next_.AddProperty(property); }
    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void EndSection(const mpphost::Section &section) override { next_.EndSection(section); }
    void NoteDamage(const std::vector<mpphost::StreamDamage> &damaged) override {
        next_.NoteDamage(damaged);
    }
    void EndDocument() override { next_.EndDocument(); }

private:
    mpphost::DocumentSink &next_;
    bool numberFirst_ = false;  // Project 98: the outline number before the name
    // Columns of the Tasks section; none in any other section.
    std::optional<std::size_t> name_, level_, number_;
};

}  // namespace mppdump
