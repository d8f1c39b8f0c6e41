// A cell as a person reads it, made from what the filter handed over: the
// number at a value cell's address is in the file's own units (tenths or
// thousandths of a minute, hundredths of a currency unit, hundredths of a
// percent in Project 98 files ...), and what follows it is a unit word.
// What a field holds comes from its declaration kind and the file's
// version; the value is given in the unit of the field's quantity and the
// text is what the scheduling program shows.
#pragma once

#include <cstdint>
#include <string>

#include "document/document.h"

namespace mpphost {

struct CellPlace {
    SectionKind section = SectionKind::Other;
    uint16_t field = 0;  // the field's place in its section
    uint16_t fileType = 0;
    uint32_t dateBase = 0;  // Julian day number of day 0; 0 when not announced
};

// Sets the value, date and text of `cell` from its handed part, reusing
// their storage; the second form makes a cell of its own.
void ShowCell(Cell &cell, const Field &field, const CellPlace &place);
Cell ShowCell(HandedCell handed, const Field &field, const CellPlace &place);

// `value` with at most `decimals` decimals, trailing zeros dropped: 2.5,
// 40, 0.02.
std::string DecimalText(double value, int decimals);

}  // namespace mpphost
