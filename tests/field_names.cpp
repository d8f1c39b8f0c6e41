/*
 * Turns a declared field name into a cell in two steps: the name is matched against the section's
 * field list to get an index, and that index then picks the cell out of one record. The document
 * overload finds the section and passes it to the section overload; the cell lookup starts from
 * there.
 */
#include "field_names.h"

#include <stdexcept>

namespace mpptest {

std::size_t FieldIndex(const mpphost::Section &section, std::string_view name) {
    // The field count stands for "not found yet", as no index can equal it. The loop runs on past
    // a match so that a second one is noticed.
    std::size_t found = section.fields.size();
    for (std::size_t i = 0; i < section.fields.size(); ++i) {
        if (section.fields[i].name != name) continue;
        if (found != section.fields.size())
            throw std::out_of_range("section \"" + section.name + "\" declares the field \"" +
                                    std::string(name) + "\" more than once");
        found = i;
    }
    if (found == section.fields.size())
        throw std::out_of_range("section \"" + section.name + "\" declares no field \"" +
                                std::string(name) + "\" among its " +
                                std::to_string(section.fields.size()) + " fields");
    return found;
}

std::size_t FieldIndex(const CollectedDocument &document, const std::string &section,
                       std::string_view name) {
    const CollectedSection *found = document.Find(section);
    if (found == nullptr)
        throw std::out_of_range("the document has no section \"" + section + "\"");
    return FieldIndex(found->section, name);
}

const mpphost::Cell &CellNamed(const CollectedDocument &document, const std::string &section,
                               std::size_t row, std::string_view name) {
    const std::size_t field = FieldIndex(document, section, name);
    // Find cannot give null here, because FieldIndex has already thrown for an absent section.
    const auto &records = document.Find(section)->records;
    if (row >= records.size())
        throw std::out_of_range("section \"" + section + "\" has " +
                                std::to_string(records.size()) + " rows, none at " +
                                std::to_string(row));
    return records[row].at(field);
}

}  // namespace mpptest
