/*
 * Turns the collected cells of a section into text that tests can compare, and times whole
 * readings. The overloads that take no section pass "Tasks" to the ones that do. Single cells and
 * whole columns both end in Show, so a value reads the same either way. The cost check builds its
 * own trees and compares the times of two sizes.
 */
#include "task_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <cstdio>

#include "field_names.h"

namespace mpptest {

// The reference points into the document, which must outlive it. A section that was not collected
// gives a shared empty list, not a failure.
const std::vector<mpphost::Record> &SectionRecords(const CollectedDocument &document,
                                                   const std::string &section) {
    static const std::vector<mpphost::Record> none;
    const auto *found = document.Find(section);
    return found ? found->records : none;
}

const std::vector<mpphost::Record> &TaskRecords(const CollectedDocument &document) {
    return SectionRecords(document, "Tasks");
}

std::string Show(const mpphost::Cell &cell) {
    const mpphost::HandedCell &handed = cell.handed;
    if (!handed.isValue) return mpphost::HandedText(cell);
    char number[64];
    // Trailing zeros are dropped, so 480.0 gives "480", while 12345678901 is rounded to
    // "1.23456789e+10".
    std::snprintf(number, sizeof number, "%.10g", handed.number);
    return number + mpphost::HandedText(cell);
}

std::string Field(const CollectedDocument &document, std::size_t task, std::string_view field) {
    return Field(document, "Tasks", task, field);
}

const mpphost::Cell &TaskCell(const CollectedDocument &document, std::size_t task,
                             std::string_view field) {
    return CellNamed(document, "Tasks", task, field);
}

std::vector<std::string> Column(const CollectedDocument &document, std::string_view field) {
    return Column(document, "Tasks", field);
}

std::string Field(const CollectedDocument &document, const std::string &section, std::size_t row,
                  std::string_view field) {
    return Show(CellNamed(document, section, row, field));
}

std::vector<std::string> Column(const CollectedDocument &document, const std::string &section,
                                std::string_view field) {
    const std::size_t index = FieldIndex(document, section, field);
    std::vector<std::string> column;
    for (const auto &record : SectionRecords(document, section))
        column.push_back(Show(record.at(index)));
    return column;
}

double SecondsToRead(mpphost::TreeEntry tree, uint16_t fileType, std::size_t rows,
                     const std::string &section) {
    // The processor time of this process, not the time on the clock: a
    // machine busy with other work does not make a reading look slower.
    const std::clock_t start = std::clock();
    const auto document = ReadTree(std::move(tree), fileType);
    const double took = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    // Checked after the time is taken, so the check adds nothing to it; a wrong count fails the
    // test but still returns the time.
    EXPECT_EQ(SectionRecords(document, section).size(), rows);
    return took;
}

void ExpectLinearCost(mpphost::TreeEntry (*generate)(uint32_t rows), uint16_t fileType,
                      const std::string &section) {
    double small = 1e9, large = 1e9;
    for (int round = 0; round < 2; ++round) {
        // The tree is generated as an argument, before the clock starts, so building it is not
        // timed.
        small = std::min(small, SecondsToRead(generate(500), fileType, 500, section));
        large = std::min(large, SecondsToRead(generate(3000), fileType, 3000, section));
    }
    // The bound is 15: 0.02 s for 500 rows allows less than 0.3 s for 3000.
    EXPECT_LT(large / small, 6 * 2.5) << small << " s for 500 rows, " << large << " s for 3000";
}

}  // namespace mpptest
