/*
 * Drops the reading choices, records, start and end of each section whose name does not match the
 * one asked for, letter case aside.
 */
#include "pipeline/section_choice.h"

#include <strings.h>

namespace mppdump {

bool SectionChoice::Wanted(const mpphost::Section &section) const {
    return wanted_.empty() || strcasecmp(section.name.c_str(), wanted_.c_str()) == 0;
}

void SectionChoice::ChooseRead(const mpphost::Section &section, std::vector<bool> &read) {
    if (Wanted(section)) next_.ChooseRead(section, read);
}

bool SectionChoice::TakesRecords(const mpphost::Section &section) {
    return Wanted(section) && next_.TakesRecords(section);
}

void SectionChoice::BeginSection(const mpphost::Section &section) {
    if (!Wanted(section)) return;
    seen_ = true;
    next_.BeginSection(section);
}

void SectionChoice::AddRecord(const mpphost::Section &section, const mpphost::Record &record) {
    if (Wanted(section)) next_.AddRecord(section, record);
}

void SectionChoice::EndSection(const mpphost::Section &section) {
    if (!Wanted(section)) return;
    next_.EndSection(section);
    // With no name given every section is wanted, so more may follow; with one, its first matching
    // section ends the need for input.
    done_ = !wanted_.empty();
}

}  // namespace mppdump
