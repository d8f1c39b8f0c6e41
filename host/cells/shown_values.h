// A cell as a person reads it, made from what the filter handed over: the
// number at a value cell's address is in the file's own units (tenths or
// thousandths of a minute, hundredths of a currency unit, hundredths of a
// percent ...), and what follows it is a unit word. The field's
// description says what it holds and how many of its numbers make a unit;
// the value is given in the unit of the field's quantity and the text is
// what the scheduling program shows.
#pragma once

#include <cstdint>
#include <string>

#include "cells/cell.h"

namespace mpphost {

// Sets the value, date and text of `cell` from its handed part, reusing
// their storage; the second form makes a cell of its own. `dateBase` is
// the Julian day number of day 0, 0 when not announced.
void ShowCell(Cell &cell, const Field &field, uint32_t dateBase);
Cell ShowCell(HandedCell handed, const Field &field, uint32_t dateBase);
// Shows a text cell of a text field whose "NA" is text, its handed text in
// its shown text (`textShown`), as ShowCell shows it: as it came, or empty
// where it is blank (its handed text then goes back to its handed part).
// Only a text that begins with a space can be blank: the others take no
// call.
void ShowBlankAsEmpty(Cell &cell);
inline void ShowTextAsHanded(Cell &cell) {
    cell.value.reset();
    cell.date.clear();
    if (!cell.text.empty() && cell.text[0] == ' ') ShowBlankAsEmpty(cell);
}

// `value` with at most `decimals` decimals, trailing zeros dropped: 2.5,
// 40, 0.02.
std::string DecimalText(double value, int decimals);

}  // namespace mpphost
