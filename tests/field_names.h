// Naming a field of a read document by the name the filter declares for it
// ("Finish", "Outline Level", "Resource Name") instead of by its place.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "collected_document.h"

namespace mpptest {

// The place of the field declared as `name` among the section's fields.
// Throws std::out_of_range naming the section and the field when the
// section declares no such field, or declares it twice: the test then fails
// on that line with the message rather than reading some other cell.
std::size_t FieldIndex(const mpphost::Section &section, std::string_view name);

// The same for the section of that name in a read document; throws when the
// document has no such section.
std::size_t FieldIndex(const CollectedDocument &document, const std::string &section,
                       std::string_view name);

// The cell of row `row` under the field `name`; throws when there is no
// such row or field.
const mpphost::Cell &CellNamed(const CollectedDocument &document, const std::string &section,
                               std::size_t row, std::string_view name);

}  // namespace mpptest
