// Passes on the properties and only the section a user asked for.
#pragma once

#include <string>

#include "document/document.h"

namespace mppdump {

class SectionChoice : public mpphost::DocumentSink {
public:
    SectionChoice(mpphost::DocumentSink &next, std::string section)
        : next_(next), wanted_(std::move(section)) {}

    bool SawSection() const { return seen_; }

    void BeginDocument(const mpphost::DocumentInfo &info) override { next_.BeginDocument(info); }
    void AddProperty(const mpphost::Property &property) override { next_.AddProperty(property); }
    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void EndSection(const mpphost::Section &section) override;
    void NoteDamage(const std::vector<mpphost::StreamDamage> &damaged) override {
        next_.NoteDamage(damaged);
    }
    void EndDocument() override { next_.EndDocument(); }

private:
    bool Wanted(const mpphost::Section &section) const;

    mpphost::DocumentSink &next_;
    std::string wanted_;  // empty: every section
    bool seen_ = false;
};

}  // namespace mppdump
