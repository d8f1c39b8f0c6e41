// The elements of a task, a resource and an assignment in the schema's
// order, each from the section's field of that name, and how a cell of it
// becomes the element's value.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "cells/cell.h"
#include "writers/xml_out.h"

namespace mppdump {

enum class XmlKind {
    Integer,         // a whole number
    Text,            // the text, up to 512 characters
    DateTime,        // the date and its time
    Span,            // a duration or work: PTnHnMnS
    SpanFormat,      // the format the duration is shown in (the program's numbers)
    Estimated,       // whether the duration is an estimate ("1 day?")
    Money,           // hundredths of a currency unit
    Decimal,         // the number as it is (a rate per hour)
    Percent,         // a whole percentage
    Fraction,        // a percentage as a fraction (units: 1 for 100%)
    YesNo,           // 1 for "Yes", 0 for "No"
    TaskType,        // "Fixed Units" 0, "Fixed Duration" 1, "Fixed Work" 2
    Constraint,      // "As Soon As Possible" 0 ... "Finish No Later Than" 7
    Accrual,         // "Start" 1, "End" 2, "Prorated" 3
    Tenths,          // a span in tenths of a minute
    RateFormat,      // the unit of a rate's text: "/hr" 2 ...
    Contour,         // "Flat" 0 ... "Contoured" 8
};

struct XmlElement {
    const char *element;
    const char *field;  // the section's field it is made from
    XmlKind kind;
};

std::span<const XmlElement> TaskElements();
std::span<const XmlElement> TaskBaseline();
std::span<const XmlElement> ResourceElements();
std::span<const XmlElement> ResourceBaseline();
std::span<const XmlElement> AssignmentElements();
std::span<const XmlElement> AssignmentBaseline();

inline constexpr std::size_t kNoField = static_cast<std::size_t>(-1);

// Where each element's field is among `fields` (kNoField where the section
// has none of that name).
std::vector<std::size_t> FindFields(std::span<const XmlElement> elements, const std::vector<mpphost::Field> &fields);

// Writes the element of `cell`; nothing when the cell holds no value the
// element can take.
void WriteElement(XmlOut &out, const XmlElement &element, const mpphost::Cell &cell);
// The elements of `record` whose fields `at` gives.
void WriteElements(XmlOut &out, std::span<const XmlElement> elements, const std::vector<std::size_t> &at,
                   const mpphost::Record &record);
// Whether any of the cells holds a value other than 0 ("Baseline Work"
// 0 hrs is no baseline).
bool AnyHeld(const std::vector<std::size_t> &at, const mpphost::Record &record);

// A duration format the schema lists, or 0.
int SchemaDurationFormat(int format);
// The program's duration format of a duration cell, with the estimate
// (+32) when its text ends in "?"; 0 where it has none.
int DurationFormatOf(const mpphost::Cell &cell);

}  // namespace mppdump
