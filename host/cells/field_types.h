// The names of what a field's cells hold.
#pragma once

#include "cells/cell.h"

namespace mpphost {

// "text", "date", "duration", "work", "cost", "percent", "rate", "number",
// "integer".
const char *NameOfQuantity(Quantity quantity);
// The unit of the quantity's values, "" for text and plain numbers.
const char *UnitOfQuantity(Quantity quantity);
// The unit of the field's values: its quantity's, "minute" for a date
// field whose dates have a time of day.
const char *UnitOfField(const Field &field);

}  // namespace mpphost
