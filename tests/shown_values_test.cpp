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

// Base plus day is a Julian day number: 2445700 + 1 = 2445701 is 1984-01-01, and day 8271 comes
// out as 2006-08-23.
constexpr uint32_t kDateBase = 2445700;  // day 1 is 1984-01-01

// A field as the filter describes it: its quantity, its flags and how many
// of its value cells' numbers make a unit.
struct Description {
    Quantity quantity;
    uint32_t flags = 0;
    double perUnit = 0;
};
mpphost::Field Described(const Description &d) {
    mpphost::Field field;
    field.quantity = d.quantity;
    field.flags = d.flags;
    field.perUnit = d.perUnit;
    field.described = true;
    return field;
}
// The descriptions of the fields below, as the filter gives them.
const Description kWork{Quantity::Work, 0, 60000}, kDuration{Quantity::Duration, MPP_FIELD_UNIT_IN_TEXT},
    kSlack{Quantity::Duration, 0, 600}, kCost{Quantity::Cost, 0, 100}, kWholePercent{Quantity::Percent, 0, 1},
    kHundredthsOfAPercent{Quantity::Percent, 0, 100}, kRate{Quantity::Rate, 0, 1},
    kNumber{Quantity::Number, 0, 1}, kInteger{Quantity::Integer, 0, 1}, kText{Quantity::Text},
    kDate{Quantity::Date}, kNotApplicable{Quantity::Text, MPP_FIELD_NA_MEANS_EMPTY};

// A cell handed over as a number; words is the unit that follows it, with its leading blank.
mpphost::HandedCell Value(double number, std::string words = "") {
    mpphost::HandedCell handed;
    handed.isValue = true;
    handed.number = number;
    handed.text = std::move(words);
    return handed;
}

// A cell handed over as text alone: isValue and number keep their defaults, so even "0 hrs" has to
// be read from its characters.
mpphost::HandedCell Text(std::string text) {
    mpphost::HandedCell handed;
    handed.text = std::move(text);
    return handed;
}

struct Case {
    const char *what;
    Description field;
    mpphost::HandedCell handed;
    std::optional<double> value;
    const char *text;
};

TEST(ShownValues, NumbersInTheirUnitsWithTheProgramsText) {
    const Case cases[] = {
        // Work: thousandths of a minute.
        {"work", kWork, Value(2400000, " hrs"), 40, "40 hrs"},
        {"work beyond 32 bits", kWork, Value(30000000, " hrs"), 500, "500 hrs"},
        {"a minute of work", kWork, Value(1000, " hrs"), 1.0 / 60, "1 min"},
        {"work variance", kWork, Value(-12000, " hrs"), -0.2, "-0.2 hrs"},
        // Durations: hours from the filter, minutes where the file says so.
        {"duration", kDuration, Value(8, " hrs"), 8, "8 hrs"},
        {"one hour", kDuration, Value(1, " hrs"), 1, "1 hr"},
        {"estimated", kDuration, Value(40, " hrs?"), 40, "40 hrs?"},
        {"a minute in hours", kDuration, Value(0.016666668, " hrs"), 1.0 / 60, "1 min"},
        {"minutes", kDuration, Value(90, " Mins"), 1.5, "90 mins"},
        {"zero as text", kDuration, Text("0 hrs"), 0, "0 hrs"},
        {"elapsed days", kDuration, Value(2, " edays"), 48, "2 edays"},
        {"days of work", kDuration, Value(1, " days"), 24, "3 days"},
        {"weeks", kDuration, Value(0, " wks"), 0, "0 wks"},
        {"elapsed weeks", kDuration, Value(1, " ewks"), 168, "1 ewk"},
        {"slack", kSlack, Value(240000, " hrs"), 400, "400 hrs"},
        // Costs: hundredths of the currency unit, two decimals.
        {"cost", kCost, Value(352625), 3526.25, "3526.25"},
        {"custom cost", kCost, Value(100), 1, "1.00"},
        {"cost variance", kCost, Value(-50), -0.5, "-0.50"},
        // Percentages, whole or in hundredths.
        {"whole percent", kWholePercent, Value(45), 45, "45%"},
        {"hundredths of a percent", kHundredthsOfAPercent, Value(3333), 33.33, "33.33%"},
        {"units in hundredths", kHundredthsOfAPercent, Value(10000), 100, "100%"},
        // Rates and plain numbers.
        {"rate", kRate, Value(10, "/hr"), 10, "10.00/hr"},
        {"number", kNumber, Value(42.5), 42.5, "42.5"},
        {"integer", kInteger, Value(7), 7, "7"},
        {"a number in a text field", kText, Value(600), 600, "600"},
        {"no fixed-point text for huge amounts", kCost, Value(1e300), 1e298, "1e+298"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const mpphost::Cell cell = mpphost::ShowCell(c.handed, Described(c.field), kDateBase);
        ASSERT_TRUE(cell.value.has_value());
        EXPECT_NEAR(*cell.value, *c.value, std::fabs(*c.value) * 1e-12);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.date, "");
        EXPECT_EQ(cell.handed.number, c.handed.number) << "the handed cell is kept";
    }
}

// A percentage's value is its number times the reciprocal of its
// description's perUnit, to the last bit: 35 hundredths are 0.35000000000000003.
TEST(ShownValues, PercentagesAreScaledByTheReciprocal) {
    for (const double number : {35.0, 41.0, 3333.0, 10000.0}) {
        const mpphost::Cell cell = mpphost::ShowCell(Value(number), Described(kHundredthsOfAPercent), kDateBase);
        EXPECT_EQ(cell.value, number * 0.01) << number;
    }
}

TEST(ShownValues, DaysAreDates) {
    mpphost::HandedCell handed = Value(8271);
    handed.day = 8271;
    const auto cell = mpphost::ShowCell(handed, Described(kDate), kDateBase);
    EXPECT_EQ(cell.date, "2006-08-23");
    EXPECT_EQ(cell.text, "2006-08-23");
    EXPECT_FALSE(cell.value);
}

TEST(ShownValues, AbsentValuesAreOneEmptyForm) {
    struct Empty {
        const char *what;
        Description field;
        const char *handed;
    };
    for (const Empty &c : {Empty{"a blank date", kDate, " "}, Empty{"a date not there", kDate, "NA"},
                           Empty{"a blank row's cell", kDuration, ""}, Empty{"no links", kText, " "},
                           Empty{"a field that does not apply", kNotApplicable, "NA"}}) {
        SCOPED_TRACE(c.what);
        const auto cell = mpphost::ShowCell(Text(c.handed), Described(c.field), kDateBase);
        EXPECT_TRUE(cell.Empty());
        EXPECT_EQ(mpphost::HandedText(cell), c.handed);
    }
    // What a person typed stays, "NA" included.
    for (const char *typed : {"NA", " x ", "Ask first"}) {
        const auto cell = mpphost::ShowCell(Text(typed), Described(kText), kDateBase);
        EXPECT_EQ(cell.text, typed);
    }
}

// The second argument is the most decimals kept. Trailing zeros go, and a number that rounds to
// zero loses its minus sign.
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
        // The fields where a filter might describe them: the name last.
        mpphost::Record record(3);
        const mpphost::TaskNameFields fields{2, 0, 1};
        record[2].text = c.handed;  // as the assembler leaves a text cell
        record[2].handed.textShown = true;
        record[0].value = c.level;
        record[1].text = c.number;
        mpphost::ShowTaskName(record, fields, c.numberFirst);
        EXPECT_EQ(record[2].text, c.shown);
        EXPECT_EQ(mpphost::HandedText(record[2]), c.handed);
    }
}

}  // namespace
