#include "cells/field_types.h"

#include <algorithm>
#include <iterator>

namespace mpphost {
namespace {

struct KindWords {
    int kind;
    uint32_t words[5];
    Quantity quantity;
};

// The type words of each declaration kind and what its cells hold; kinds 2
// and 6 have one form per file version. Kind 0 holds the costs, 10 their
// differences, 9 slack and 11 the differences of work.
constexpr KindWords kKinds[] = {
    {0, {4, 1, 24, 2, 1}, Quantity::Cost},
    {1, {14, 6, 10567936, 1673, 1}, Quantity::Date},
    {2, {14, 0, 184, 2, 1}, Quantity::Work},
    {2, {4, 0, 184, 2, 1}, Quantity::Work},
    {3, {4, 0, 0, 0, 1}, Quantity::Number},
    {4, {13, 0, 0, 0, 1}, Quantity::Integer},
    {5, {0, 0, 0, 0, 1}, Quantity::Text},
    {6, {14, 2, 168, 0, 1}, Quantity::Percent},
    {6, {14, 2, 24, 0, 1}, Quantity::Percent},
    {7, {4, 1, 8, 2, 1}, Quantity::Rate},
    {8, {3, 0, 8, 2, 1}, Quantity::Duration},
    {9, {14, 0, 200, 0, 1}, Quantity::Duration},
    {10, {0, 1, 24, 2, 1}, Quantity::Cost},
    {11, {13, 0, 184, 0, 1}, Quantity::Work},
    {12, {4, 2, 168, 2, 1}, Quantity::Percent},
};

}  // namespace

FieldType TypeOfWords(const uint32_t (&words)[5]) {
    for (const KindWords &k : kKinds)
        if (std::equal(std::begin(words), std::end(words), std::begin(k.words)))
            return {k.kind, k.quantity, NameOfQuantity(k.quantity)};
    // The project section's fields carry no type words: they hold text.
    if (std::all_of(std::begin(words), std::end(words), [](uint32_t w) { return w == 0; }))
        return {-1, Quantity::Text, "text"};
    return {-1, Quantity::Text, "unknown"};
}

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
        default: return "";
    }
}

}  // namespace mpphost
