// Cells as people read them: the filter's numbers in the file's own units
// become values in the unit of their field's quantity, with the text the
// scheduling program shows, and every absent value one empty form.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "cells/field_types.h"
#include "cells/shown_values.h"
#include "cells/task_names.h"
#include "mppfilter/mppfilter.h"

namespace {

using mpphost::Quantity;
using mpphost::SectionKind;

constexpr uint16_t k98 = MPP_FILE_TYPE_PROJECT98;
constexpr uint16_t k2000 = MPP_FILE_TYPE_PROJECT2000;
constexpr uint32_t kDateBase = 2445700;  // day 1 is 1984-01-01

mpphost::Field FieldOfKind(int kind) {
    static const Quantity kQuantities[] = {
        Quantity::Cost,    Quantity::Date,    Quantity::Work,    Quantity::Number,   Quantity::Integer,
        Quantity::Text,    Quantity::Percent, Quantity::Rate,    Quantity::Duration, Quantity::Duration,
        Quantity::Cost,    Quantity::Work,    Quantity::Percent,
    };
    mpphost::Field field;
    field.kind = kind;
    field.quantity = kQuantities[kind];
    field.type = mpphost::NameOfQuantity(field.quantity);
    return field;
}

mpphost::HandedCell Value(double number, std::string words = "") {
    mpphost::HandedCell handed;
    handed.isValue = true;
    handed.number = number;
    handed.text = std::move(words);
    return handed;
}

mpphost::HandedCell Text(std::string text) {
    mpphost::HandedCell handed;
    handed.text = std::move(text);
    return handed;
}

struct Case {
    const char *what;
    int kind;
    uint16_t fileType;
    SectionKind section;
    uint16_t field;
    mpphost::HandedCell handed;
    std::optional<double> value;
    const char *text;
};

TEST(ShownValues, NumbersInTheirUnitsWithTheProgramsText) {
    const SectionKind T = SectionKind::Tasks, R = SectionKind::Resources,
                      A = SectionKind::Assignments;
    const Case cases[] = {
        // Work: thousandths of a minute in both versions.
        {"work", 2, k2000, T, 5, Value(2400000, " hrs"), 40, "40 hrs"},
        {"work beyond 32 bits", 2, k98, T, 5, Value(30000000, " hrs"), 500, "500 hrs"},
        {"a minute of work", 2, k2000, T, 5, Value(1000, " hrs"), 1.0 / 60, "1 min"},
        {"work variance", 11, k2000, T, 36, Value(-12000, " hrs"), -0.2, "-0.2 hrs"},
        // Durations: hours from the filter, minutes where the file says so.
        {"duration", 8, k2000, T, 1, Value(8, " hrs"), 8, "8 hrs"},
        {"one hour", 8, k98, T, 1, Value(1, " hrs"), 1, "1 hr"},
        {"estimated", 8, k2000, T, 1, Value(40, " hrs?"), 40, "40 hrs?"},
        {"a minute in hours", 8, k2000, T, 1, Value(0.016666668, " hrs"), 1.0 / 60, "1 min"},
        {"minutes", 8, k98, T, 1, Value(90, " Mins"), 1.5, "90 mins"},
        {"zero as text", 8, k2000, T, 18, Text("0 hrs"), 0, "0 hrs"},
        {"elapsed days", 8, k2000, T, 28, Value(2, " edays"), 48, "2 edays"},
        {"days of work", 8, k98, A, 39, Value(1, " days"), 24, "3 days"},
        {"weeks", 8, k98, A, 39, Value(0, " wks"), 0, "0 wks"},
        {"slack", 9, k98, T, 26, Value(240000, " hrs"), 400, "400 hrs"},
        // Costs: hundredths of the currency unit, two decimals.
        {"cost", 0, k98, T, 6, Value(352625), 3526.25, "3526.25"},
        {"custom cost", 0, k2000, T, 79, Value(100), 1, "1.00"},
        {"cost variance", 10, k2000, T, 45, Value(-50), -0.5, "-0.50"},
        // Percentages.
        {"2000 percent", 6, k2000, T, 8, Value(45), 45, "45%"},
        {"98 hundredths of a percent", 6, k98, T, 8, Value(3333), 33.33, "33.33%"},
        {"98 units", 6, k98, A, 40, Value(50), 50, "50%"},
        {"2000 units", 12, k2000, A, 40, Value(10000), 100, "100%"},
        {"98 maximum units", 12, k98, R, 3, Value(5000), 50, "50%"},
        // Rates and plain numbers.
        {"rate", 7, k98, R, 4, Value(10, "/hr"), 10, "10.00/hr"},
        {"number", 3, k2000, T, 139, Value(42.5), 42.5, "42.5"},
        {"integer", 4, k2000, T, 10, Value(7), 7, "7"},
        {"a number in a text field", 5, k2000, A, 11, Value(600), 600, "600"},
        {"no fixed-point text for huge amounts", 0, k2000, T, 6, Value(1e300), 1e298, "1e+298"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const mpphost::Cell cell = mpphost::ShowCell(
            c.handed, FieldOfKind(c.kind), {c.section, c.field, c.fileType, kDateBase});
        ASSERT_TRUE(cell.value.has_value());
        EXPECT_NEAR(*cell.value, *c.value, std::fabs(*c.value) * 1e-12);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.date, "");
        EXPECT_EQ(cell.handed.number, c.handed.number) << "the handed cell is kept";
    }
}

TEST(ShownValues, DaysAreDates) {
    mpphost::HandedCell handed = Value(8271);
    handed.day = 8271;
    const auto cell = mpphost::ShowCell(handed, FieldOfKind(1), {SectionKind::Tasks, 2, k2000, kDateBase});
    EXPECT_EQ(cell.date, "2006-08-23");
    EXPECT_EQ(cell.text, "2006-08-23");
    EXPECT_FALSE(cell.value);
}

TEST(ShownValues, AbsentValuesAreOneEmptyForm) {
    const SectionKind T = SectionKind::Tasks, R = SectionKind::Resources;
    struct Empty {
        const char *what;
        int kind;
        SectionKind section;
        uint16_t field;
        const char *handed;
    };
    for (const Empty &c : {Empty{"a blank date", 1, T, 12, " "}, Empty{"a date not there", 1, T, 13, "NA"},
                           Empty{"a blank row's cell", 8, T, 1, ""}, Empty{"no links", 5, T, 4, " "},
                           Empty{"a resource field that does not apply", 5, R, 23, "NA"},
                           Empty{"no calendar to name", 5, R, 8, "NA"}}) {
        SCOPED_TRACE(c.what);
        const auto cell = mpphost::ShowCell(Text(c.handed), FieldOfKind(c.kind), {c.section, c.field, k98, kDateBase});
        EXPECT_TRUE(cell.Empty());
        EXPECT_EQ(mpphost::HandedText(cell), c.handed);
    }
    // What a person typed stays, "NA" included.
    for (const char *typed : {"NA", " x ", "Ask first"}) {
        const auto cell = mpphost::ShowCell(Text(typed), FieldOfKind(5), {T, 169, k2000, kDateBase});
        EXPECT_EQ(cell.text, typed);
    }
}

TEST(ShownValues, DecimalTexts) {
    EXPECT_EQ(mpphost::DecimalText(40, 2), "40");
    EXPECT_EQ(mpphost::DecimalText(2.5, 2), "2.5");
    EXPECT_EQ(mpphost::DecimalText(1.0 / 3, 2), "0.33");
    EXPECT_EQ(mpphost::DecimalText(-0.001, 2), "0");
    EXPECT_EQ(mpphost::DecimalText(NAN, 2), "nan");
}

}  // namespace

namespace {

// A task's name without the filter's indentation and Project 98 outline
// number; the handed text keeps them.
TEST(ShownValues, TaskNamesAlone) {
    struct Name {
        const char *handed;
        double level;
        const char *number;
        bool numberFirst;
        const char *shown;
    };
    const Name cases[] = {
        {"Build", 1, "1", false, "Build"},
        {"        Build", 3, "1.2.1", false, "Build"},
        {"        1.2.1 Build", 3, "1.2.1", true, "Build"},
        {"1 Build", 1, "1", true, "Build"},
        {"12 Build", 1, "1", true, "12 Build"},        // not the outline number
        {"1.2 Build", 1, "1", true, "1.2 Build"},      // the number must end in a space
        {"  Build", 2, "1.1", false, "  Build"},       // less indentation than its level: kept
        {"1 Build", 1, "1", false, "1 Build"},         // Project 2000 names carry no number
    };
    for (const Name &c : cases) {
        SCOPED_TRACE(c.handed);
        mpphost::Record record(69);
        record[0].text = c.handed;  // as the builder leaves a text cell
        record[0].handed.textShown = true;
        record[67].value = c.level;
        record[68].text = c.number;
        mpphost::ShowTaskName(record, c.numberFirst);
        EXPECT_EQ(record[0].text, c.shown);
        EXPECT_EQ(mpphost::HandedText(record[0]), c.handed);
    }
}

}  // namespace
