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
    Date = MPP_QUANTITY_DATE,          // a day, "YYYY-MM-DD", or a day and its time, "YYYY-MM-DDTHH:MM"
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
    // How the scheduling program shows it (MPP_SO_SHOWN_FORM), when the
    // filter said so: a date's time of day (MPP_NO_TIME for none), a
    // duration's format (MPP_DURATION_..., with MPP_DURATION_ESTIMATED for
    // an estimate; MPP_DURATION_NONE for none) and the minutes in one unit
    // of it.
    uint16_t minuteOfDay = MPP_NO_TIME;
    uint16_t durationFormat = MPP_DURATION_NONE;
    double minutesPerUnit = 0;

    void ForgetShownForm() {
        minuteOfDay = MPP_NO_TIME;
        durationFormat = MPP_DURATION_NONE;
        minutesPerUnit = 0;
    }
};

// A cell as a person reads it. An empty cell has no value, no date and
// an empty text.
struct Cell {
    std::optional<double> value;  // in the unit of its field's quantity
    // "YYYY-MM-DD" of a date cell, "YYYY-MM-DDTHH:MM" when the program
    // shows its time of day.
    std::string date;
    std::string text;  // what the scheduling program would show
    // The format of a duration whose text is in the unit the program shows
    // it in (MPP_DURATION_MINUTES ... MPP_DURATION_ELAPSED_MONTHS, without
    // the estimate); MPP_DURATION_NONE for one in hours by default.
    uint16_t shownIn = MPP_DURATION_NONE;
    HandedCell handed;

    bool Empty() const { return !value && date.empty() && text.empty(); }
};

// The text the filter handed over with the cell.
inline const std::string &HandedText(const Cell &cell) {
    return cell.handed.textShown ? cell.text : cell.handed.text;
}

using Record = std::vector<Cell>;

}  // namespace mpphost
