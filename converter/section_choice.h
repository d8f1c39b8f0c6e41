// Passes on the properties and only the section a user asked for.
#pragma once

#include <string>

#include "pass_through.h"

namespace mppdump {

class SectionChoice : public PassThrough {
public:
    SectionChoice(mpphost::DocumentSink &next, std::string section)
        : PassThrough(next), wanted_(std::move(section)) {}

    bool SawSection() const { return seen_; }

    void ChooseRead(const mpphost::Section &section, std::vector<bool> &read) override;
    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void EndSection(const mpphost::Section &section) override;

private:
    bool Wanted(const mpphost::Section &section) const;

    std::string wanted_;  // empty: every section
    bool seen_ = false;
};

}  // namespace mppdump
