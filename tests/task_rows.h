// Reading the rows of a section in tests (tasks unless named): cells as one
// text, columns, timings.
#pragma once

#include <string>
#include <vector>

#include "collected_document.h"

namespace mpptest {

const std::vector<mpphost::Record> &TaskRecords(const CollectedDocument &document);
const std::vector<mpphost::Record> &SectionRecords(const CollectedDocument &document,
                                                   const std::string &section);

// A cell as the filter handed it over: a value cell as its number (up to ten
// digits) and the text after it, a text cell as its text.
std::string Show(const mpphost::Cell &cell);
std::string Field(const CollectedDocument &document, std::size_t task, std::size_t field);
std::vector<std::string> Column(const CollectedDocument &document, std::size_t field);
std::string Field(const CollectedDocument &document, const std::string &section, std::size_t row,
                  std::size_t field);
std::vector<std::string> Column(const CollectedDocument &document, const std::string &section,
                                std::size_t field);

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
