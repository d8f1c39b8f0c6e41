// Passes on only the fields a user chose, in the order chosen: each section
// keeps the chosen fields it has (names in any case), and a section that has
// none of them is left out. The text view's default columns are such a
// choice for each section.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "pipeline/pass_through.h"

namespace mppdump {

// "ID,Task Name , Start" as its names, blanks around them dropped.
std::vector<std::string> FieldList(const std::string &commaSeparated);

class FieldChoice : public PassThrough {
public:
    // `chosen` applies to every section; `bySection` names fields for one
    // section kind each and leaves a section with no entry whole.
    struct PerSection {
        mpphost::SectionKind kind;
        std::vector<std::string> fields;
    };
    FieldChoice(mpphost::DocumentSink &next, std::vector<std::string> chosen)
        : PassThrough(next), chosen_(std::move(chosen)) {}
    FieldChoice(mpphost::DocumentSink &next, std::vector<PerSection> bySection)
        : PassThrough(next), bySection_(std::move(bySection)) {}

    // The chosen names no section had.
    std::vector<std::string> Unmatched() const;

    void ChooseRead(const mpphost::Section &section, std::vector<bool> &read) override;
    bool TakesRecords(const mpphost::Section &section) override;
    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void EndSection(const mpphost::Section &section) override;

private:
    // Sets whole_, skipped_, columns_ and shown_ for `section`.
    void Choose(const mpphost::Section &section);

    std::vector<std::string> chosen_;
    std::vector<PerSection> bySection_;
    std::set<std::string> matched_;  // lower-case names some section had

    bool whole_ = false;    // the current section passes as it is
    bool skipped_ = false;  // the current section has none of the fields
    std::vector<std::size_t> columns_;
    mpphost::Section shown_;
    mpphost::Record record_;
};

// The columns of the text view: the scheduling program's task entry table,
// its resource sheet and its resource usage view.
std::vector<FieldChoice::PerSection> TextViewColumns();

}  // namespace mppdump
