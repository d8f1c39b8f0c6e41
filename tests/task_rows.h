// Reading task rows in tests: cells as one text, columns, timings.
#pragma once

#include <string>
#include <vector>

#include "collected_document.h"

namespace mpptest {

const std::vector<mpphost::Record> &TaskRecords(const CollectedDocument &document);

// A value cell as its number (up to ten digits) and the text after it.
std::string Show(const mpphost::Cell &cell);
std::string Field(const CollectedDocument &document, std::size_t task, std::size_t field);
std::vector<std::string> Column(const CollectedDocument &document, std::size_t field);

// Seconds to read the tree through the filter; expects `tasks` task rows.
double SecondsToRead(mpphost::TreeEntry tree, uint16_t fileType, std::size_t tasks);

// Reading six times the tasks (3000 against 500, best of two) must not take
// much more than six times as long: a search from the first record for
// every task would take about 36 times.
void ExpectLinearCost(mpphost::TreeEntry (*generate)(uint32_t tasks), uint16_t fileType);

}  // namespace mpptest
