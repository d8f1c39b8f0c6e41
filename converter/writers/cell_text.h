// A cell as one piece of text: what a person reads in it.
#pragma once

#include <string>

#include "document/document.h"

namespace mppdump {

std::string FormatNumber(double value);
inline const std::string &CellText(const mpphost::Cell &cell) { return cell.text; }

}  // namespace mppdump
