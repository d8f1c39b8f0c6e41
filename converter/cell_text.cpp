/*
 * Spells numbers as text, with fixed words for NaN and the infinities and at most 15 significant
 * digits otherwise, so that 0.1 + 0.2 reads 0.3.
 */
#include "cell_text.h"

#include <cmath>
#include <cstdio>

namespace mppdump {

std::string FormatNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

std::string CellText(const mpphost::Cell &cell) {
    if (!cell.isValue) return cell.text;
    if (!cell.date.empty()) return cell.date + cell.text;
    return FormatNumber(cell.value.value_or(0)) + cell.text;
}

}  // namespace mppdump
