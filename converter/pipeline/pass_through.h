// A step between the document and its writer that passes everything on to
// the next; a step overrides only what it changes.
#pragma once

#include <cstddef>
#include <optional>

#include "document/document.h"

namespace mppdump {

class PassThrough : public mpphost::DocumentSink {
public:
    explicit PassThrough(mpphost::DocumentSink &next) : next_(next) {}

    void BeginDocument(const mpphost::DocumentInfo &info) override { next_.BeginDocument(info); }
    void AddProperty(const mpphost::Property &property) override { next_.AddProperty(property); }
    void SetProjectSettings(const mpphost::ProjectSettings &settings) override {
        next_.SetProjectSettings(settings);
    }
    void AddCalendar(const mpphost::Calendar &calendar) override { next_.AddCalendar(calendar); }
    void ChooseRead(const mpphost::Section &section, std::vector<bool> &read) override {
        next_.ChooseRead(section, read);
    }
    bool TakesRecords(const mpphost::Section &section) override { return next_.TakesRecords(section); }
    void BeginSection(const mpphost::Section &section) override { next_.BeginSection(section); }
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override {
        next_.AddRecord(section, record);
    }
    void EndSection(const mpphost::Section &section) override { next_.EndSection(section); }
    void NoteDamage(const std::vector<mpphost::StreamDamage> &damaged) override {
        next_.NoteDamage(damaged);
    }
    void EndDocument() override { next_.EndDocument(); }
    bool Done() const override { return next_.Done(); }

protected:
    mpphost::DocumentSink &next_;
};

// The place of the field named `name` in `section`, if it has one.
inline std::optional<std::size_t> FieldNamed(const mpphost::Section &section, const char *name) {
    for (std::size_t i = 0; i < section.fields.size(); ++i)
        if (section.fields[i].name == name) return i;
    return std::nullopt;
}

}  // namespace mppdump
