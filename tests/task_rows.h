// Reading the rows of a section in tests (tasks unless named): cells as one
// text, columns by the fields' declared names, timings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "collected_document.h"

namespace mpptest {

const std::vector<mpphost::Record> &TaskRecords(const CollectedDocument &document);
const std::vector<mpphost::Record> &SectionRecords(const CollectedDocument &document,
                                                   const std::string &section);

// A cell as the filter handed it over: a value cell as its number (up to ten
// digits) and the text after it, a text cell as its text.
std::string Show(const mpphost::Cell &cell);
// The cell of a row, or the cells of every row, under the field declared
// as `field` (field_names.h: a name the section does not declare fails the
// test).
std::string Field(const CollectedDocument &document, std::size_t task, std::string_view field);
const mpphost::Cell &TaskCell(const CollectedDocument &document, std::size_t task,
                             std::string_view field);
std::vector<std::string> Column(const CollectedDocument &document, std::string_view field);
std::string Field(const CollectedDocument &document, const std::string &section, std::size_t row,
                  std::string_view field);
std::vector<std::string> Column(const CollectedDocument &document, const std::string &section,
                                std::string_view field);

// Seconds to read the tree through the filter; expects `rows` rows in the
// section.
double SecondsToRead(mpphost::TreeEntry tree, uint16_t fileType, std::size_t rows,
                     const std::string &section = "Tasks");

// Reading six times the rows (3000 against 500, best of two) must not take
// much more than six times as long: a search from the first record for
// every row would take about 36 times.
void ExpectLinearCost(mpphost::TreeEntry (*generate)(uint32_t rows), uint16_t fileType,
                      const std::string &section = "Tasks");

}  // namespace mpptest
