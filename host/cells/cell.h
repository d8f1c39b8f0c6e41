// A field and its cells as the host keeps them: what the filter handed
// over and what a person reads, all text in UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mppfilter/mppfilter.h"

namespace mpphost {

// What a field's cells hold, and the unit of their values (the filter's
// MPP_QUANTITY_...).
enum class Quantity : uint16_t {
    Text = MPP_QUANTITY_TEXT,          // text only
    Date = MPP_QUANTITY_DATE,          // a day, "YYYY-MM-DD"
    Duration = MPP_QUANTITY_DURATION,  // a span of time (durations, delays, variances, slack), in hours
    Work = MPP_QUANTITY_WORK,          // work, in hours
    Cost = MPP_QUANTITY_COST,          // an amount of money, in currency units
    Percent = MPP_QUANTITY_PERCENT,    // a percentage, 100 for 100%
    Rate = MPP_QUANTITY_RATE,          // money per hour, in currency units
    Number = MPP_QUANTITY_NUMBER,      // a plain number
    Integer = MPP_QUANTITY_INTEGER,    // a whole number
};

// A declared field and what the filter's description of it says its cells
// hold; a field without a description holds text.
struct Field {
    std::string name;
    uint32_t words[5] = {};  // the type words of its declaration
    Quantity quantity = Quantity::Text;
    uint16_t valueForm = MPP_VALUE_NONE;  // what a value cell's address points to
    uint32_t flags = 0;                   // MPP_FIELD_...
    double perUnit = 0;  // the value cell's numbers in one unit of the quantity, 0 where they name it
    bool described = false;  // a description came for it

    bool Has(uint32_t flag) const { return (flags & flag) != 0; }
};

// A cell as the filter handed it over: the number at a value cell's
// address (in the file's own units) and the text that followed, or the
// whole text of a text cell.
struct HandedCell {
    bool isValue = false;
    double number = 0;
    std::optional<int32_t> day;  // when the number is a day number
    std::string text;
    // The handed text is the cell's shown text and is kept there only
    // (HandedText gives it either way).
    bool textShown = false;
};

// A cell as a person reads it. An empty cell has no value, no date and
// an empty text.
struct Cell {
    std::optional<double> value;  // in the unit of its field's quantity
    std::string date;             // "YYYY-MM-DD" of a date cell
    std::string text;             // what the scheduling program would show
    HandedCell handed;

    bool Empty() const { return !value && date.empty() && text.empty(); }
};

// The text the filter handed over with the cell.
inline const std::string &HandedText(const Cell &cell) {
    return cell.handed.textShown ? cell.text : cell.handed.text;
}

using Record = std::vector<Cell>;

}  // namespace mpphost
