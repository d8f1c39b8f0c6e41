// Passes on the properties and only the section a user asked for.
#pragma once

#include <string>

#include "pipeline/pass_through.h"

namespace mppdump {

class SectionChoice : public PassThrough {
public:
    SectionChoice(mpphost::DocumentSink &next, std::string section)
        : PassThrough(next), wanted_(std::move(section)) {}

    bool SawSection() const { return seen_; }

    void ChooseRead(const mpphost::Section &section, std::vector<bool> &read) override;
    bool TakesRecords(const mpphost::Section &section) override;
    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void EndSection(const mpphost::Section &section) override;
    // The section asked for has ended.
    bool Done() const override { return done_ || next_.Done(); }

private:
    bool Wanted(const mpphost::Section &section) const;

    std::string wanted_;  // empty: every section
    bool seen_ = false;
    bool done_ = false;
};

}  // namespace mppdump
