// What a field's type words say about its cells.
#pragma once

#include <cstdint>
#include <string>

#include "document/document.h"

namespace mpphost {

struct FieldType {
    int kind = -1;  // the declaration kind 0..12 whose words these are, or -1
    Quantity quantity = Quantity::Text;
    std::string name;  // the quantity's name, "unknown" for words of no kind
};

FieldType TypeOfWords(const uint32_t (&words)[5]);

// "text", "date", "duration", "work", "cost", "percent", "rate", "number",
// "integer".
const char *NameOfQuantity(Quantity quantity);
// The unit of the quantity's values, "" for text and plain numbers.
const char *UnitOfQuantity(Quantity quantity);

}  // namespace mpphost
