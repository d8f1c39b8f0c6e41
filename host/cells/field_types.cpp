/*
 * Maps a quantity, or a field's quantity and flags, to fixed English words through switches; each
 * result is a string literal, never null, that callers need not free.
 */
#include "cells/field_types.h"

namespace mpphost {

const char *NameOfQuantity(Quantity quantity) {
    switch (quantity) {
        case Quantity::Text: return "text";
        case Quantity::Date: return "date";
        case Quantity::Duration: return "duration";
        case Quantity::Work: return "work";
        case Quantity::Cost: return "cost";
        case Quantity::Percent: return "percent";
        case Quantity::Rate: return "rate";
        case Quantity::Number: return "number";
        case Quantity::Integer: return "integer";
    }
    // Reached only by a number cast to Quantity that matches no enumerator.
    return "text";
}

const char *UnitOfQuantity(Quantity quantity) {
    switch (quantity) {
        case Quantity::Date: return "day";
        case Quantity::Duration:
        case Quantity::Work: return "hours";
        case Quantity::Cost: return "currency units";
        case Quantity::Percent: return "percent";
        case Quantity::Rate: return "currency units per hour";
        // Text, Number and Integer land here, and so would a new quantity until it gets its own
        // case.
        default: return "";
    }
}

const char *UnitOfField(const Field &field) {
    // The flag counts only for dates: a Duration field carrying it still gives "hours".
    if (field.quantity == Quantity::Date && field.Has(MPP_FIELD_TIME_OF_DAY)) return "minute";
    return UnitOfQuantity(field.quantity);
}

}  // namespace mpphost
