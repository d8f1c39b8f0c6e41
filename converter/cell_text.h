// A cell as one piece of text: the date of a day number, or the number and
// what followed it, or the text of a text cell.
#pragma once

#include <string>

#include "document/document.h"

namespace mppdump {

std::string FormatNumber(double value);
std::string CellText(const mpphost::Cell &cell);

}  // namespace mppdump
