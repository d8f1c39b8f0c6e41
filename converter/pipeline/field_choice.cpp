/*
 * Narrows each section to chosen columns by working out a list of source positions and a matching
 * section header, then handing the next step that header with records cut to the same positions.
 * Choose does this work afresh whenever a section is asked about or begun, and records and the
 * section's end rely on what it left. A section passes whole, is skipped or is narrowed. Names
 * that matched are gathered across sections, so the unmatched ones are known only after the
 * document has passed.
 */
#include "pipeline/field_choice.h"

#include <algorithm>
#include <cctype>

namespace mppdump {
namespace {

std::string Lower(std::string text) {
    for (char &c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trimmed(const std::string &text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::vector<std::string> FieldList(const std::string &commaSeparated) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // Each round takes the piece up to the next comma or the end, and blank pieces are dropped.
    // For "ID, Start", of size 9, the pieces begin at 0 and 3, and start then becomes 10, which
    // ends the loop.
    while (start <= commaSeparated.size()) {
        std::size_t end = commaSeparated.find(',', start);
        if (end == std::string::npos) end = commaSeparated.size();
        const std::string name = Trimmed(commaSeparated.substr(start, end - start));
        if (!name.empty()) names.push_back(name);
        start = end + 1;
    }
    return names;
}

// Gives names back as the user spelled them, though they are compared in lower case. With
// per-section columns the chosen list is empty, and so is the result.
std::vector<std::string> FieldChoice::Unmatched() const {
    std::vector<std::string> out;
    for (const std::string &name : chosen_)
        if (matched_.count(Lower(name)) == 0) out.push_back(name);
    return out;
}

// When a section passes whole, the columns and header of an earlier section stay in place, so
// callers must test whole_ before using either.
void FieldChoice::Choose(const mpphost::Section &section) {
    const std::vector<std::string> *names = &chosen_;
    whole_ = skipped_ = false;
    if (!bySection_.empty()) {
        const auto found = std::find_if(bySection_.begin(), bySection_.end(),
                                        [&](const PerSection &p) { return p.kind == section.kind; });
        if (found == bySection_.end()) {
            whole_ = true;
            return;
        }
        names = &found->fields;
    }
    columns_.clear();
    // The outer loop over names sets the column order: for fields ID, Task Name, Start, the choice
    // "start,id" gives positions 2 and 0. Only the first field of a name is taken, and a name
    // chosen twice gives two columns.
    for (const std::string &name : *names) {
        const std::string wanted = Lower(name);
        for (std::size_t i = 0; i < section.fields.size(); ++i) {
            if (Lower(section.fields[i].name) != wanted) continue;
            columns_.push_back(i);
            matched_.insert(wanted);
            break;
        }
    }
    if (columns_.empty()) {
        skipped_ = true;
        return;
    }
    shown_ = mpphost::Section{section.name, section.kind, {}};
    for (std::size_t i : columns_) shown_.fields.push_back(section.fields[i]);
}

void FieldChoice::ChooseRead(const mpphost::Section &section, std::vector<bool> &read) {
    Choose(section);
    if (whole_) return next_.ChooseRead(section, read);
    if (skipped_) return;
    // The next step answers by position in the narrowed header, so its flags are mapped back: with
    // columns 2 and 0, a flag at 0 asks for source field 2. Flags are only ever set here, so what
    // is already asked for stays.
    std::vector<bool> chosenRead(columns_.size(), false);
    next_.ChooseRead(shown_, chosenRead);
    for (std::size_t j = 0; j < columns_.size(); ++j)
        if (chosenRead[j]) read[columns_[j]] = true;
}

// A section with none of the fields is left out.
bool FieldChoice::TakesRecords(const mpphost::Section &section) {
    Choose(section);
    if (whole_) return next_.TakesRecords(section);
    return !skipped_ && next_.TakesRecords(shown_);
}

void FieldChoice::BeginSection(const mpphost::Section &section) {
    Choose(section);
    if (whole_) return next_.BeginSection(section);
    if (!skipped_) next_.BeginSection(shown_);
}

void FieldChoice::AddRecord(const mpphost::Section &section, const mpphost::Record &record) {
    if (whole_) return next_.AddRecord(section, record);
    if (skipped_) return;
    // The chosen cells are copied into those of the record before, whose
    // texts keep their room.
    record_.resize(columns_.size());
    // A record may have fewer cells than its section has fields; an empty cell then keeps the
    // later columns in line with the header.
    for (std::size_t j = 0; j < columns_.size(); ++j)
        record_[j] = columns_[j] < record.size() ? record[columns_[j]] : mpphost::Cell{};
    next_.AddRecord(shown_, record_);
}

void FieldChoice::EndSection(const mpphost::Section &section) {
    if (whole_) return next_.EndSection(section);
    if (!skipped_) next_.EndSection(shown_);
}

std::vector<FieldChoice::PerSection> TextViewColumns() {
    using mpphost::SectionKind;
    // The order here is the order shown. Section kinds not listed pass whole, and a listed name
    // that the section lacks is left out.
    return {
        {SectionKind::Tasks,
         {"ID", "Task Name", "Duration", "Start", "Finish", "Unique ID Predecessors",
          "Resource Names", "% Complete"}},
        {SectionKind::Resources,
         {"ID", "Resource Name", "Initials", "Group", "Max Units", "Standard Rate",
          "Overtime Rate", "Cost Per Use", "Accrue At", "Base Calendar"}},
        {SectionKind::Assignments,
         {"Task Name", "Resource Name", "Units", "Work", "Start", "Finish"}},
    };
}

}  // namespace mppdump
