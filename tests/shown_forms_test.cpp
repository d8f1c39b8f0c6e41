// Dates with their time of day and durations in the program's units: the
// shown forms the filter hands inside the cells, as the host keeps and
// shows them, and as every writer puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "cells/field_types.h"
#include "cells/shown_forms.h"
#include "cells/shown_values.h"
#include "fed_assembler.h"
#include "output/output_table.h"
#include "writers/csv_writer.h"
#include "writers/html/html_writer.h"
#include "writers/json_writer.h"
#include "writers/text_writer.h"

namespace {

using mpptest::DurationFormat;
using mpptest::Fed;
using mpptest::TimeOfDay;

const mpphost::Field kDurationField = [] {
    mpphost::Field f;
    f.name = "Duration";
    f.quantity = mpphost::Quantity::Duration;
    f.valueForm = MPP_VALUE_DOUBLE;
    f.perUnit = 1;  // hours
    return f;
}();

// The program's duration texts: the hours in units of the format, at most
// two decimals, singular for exactly one, "?" for an estimate.
TEST(ShownForms, DurationTextsInTheProgramsUnits) {
    constexpr uint16_t kEstimate = MPP_DURATION_ESTIMATED;
    struct Case {
        double hours;
        uint16_t format;
        double minutesPerUnit;
        const char *text;
        const char *shownIn;
    };
    const Case cases[] = {
        {8, MPP_DURATION_DAYS + kEstimate, 480, "1 day?", "days"},
        {16, MPP_DURATION_DAYS, 480, "2 days", "days"},
        {4, MPP_DURATION_DAYS, 480, "0.5 days", "days"},
        {0, MPP_DURATION_DAYS, 480, "0 days", "days"},
        {32.0 / 3, MPP_DURATION_DAYS, 480, "1.33 days", "days"},
        {1, MPP_DURATION_DAYS, 480, "0.13 days", "days"},  // half a hundredth rounds up
        {33, MPP_DURATION_DAYS, 480, "4.13 days", "days"},
        {80, MPP_DURATION_WEEKS, 2400, "2 wks", "weeks"},
        {40, MPP_DURATION_WEEKS, 2400, "1 wk", "weeks"},
        {72, MPP_DURATION_ELAPSED_DAYS, 1440, "3 edays", "elapsed days"},
        {160, MPP_DURATION_MONTHS, 9600, "1 mon", "months"},
        {320, MPP_DURATION_MONTHS, 9600, "2 mons", "months"},
        {8, MPP_DURATION_HOURS, 60, "8 hrs", "hours"},
        {1, MPP_DURATION_HOURS, 60, "1 hr", "hours"},
        {0.5, MPP_DURATION_MINUTES, 1, "30 mins", "minutes"},
        {1.0 / 60, MPP_DURATION_MINUTES, 1, "1 min", "minutes"},
        {336, MPP_DURATION_ELAPSED_WEEKS, 10080, "2 ewks", "elapsed weeks"},
        {1440, MPP_DURATION_ELAPSED_MONTHS, 43200, "2 emons", "elapsed months"},
        {6, MPP_DURATION_DAYS, 360, "1 day", "days"},  // a day of six hours
        // No unit of time, or no usable minutes: the hours, as without a form.
        {16, MPP_DURATION_PERCENT, 480, "16 hrs", ""},
        {16, MPP_DURATION_DAYS, 0, "16 hrs", ""},
        {16, MPP_DURATION_DAYS, std::numeric_limits<double>::quiet_NaN(), "16 hrs", ""},
        {16, 99, 480, "16 hrs", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        mpphost::HandedCell handed;
        handed.isValue = true;
        handed.number = c.hours;
        handed.durationFormat = c.format;
        handed.minutesPerUnit = c.minutesPerUnit;
        const mpphost::Cell cell = mpphost::ShowCell(handed, kDurationField, 0);
        EXPECT_EQ(cell.text, c.text);
        ASSERT_TRUE(cell.value);
        EXPECT_DOUBLE_EQ(*cell.value, c.hours);  // the value stays in hours
        EXPECT_STREQ(mpphost::NameOfShownUnit(cell.shownIn), c.shownIn);
    }
    // Work stays in hours whatever its form.
    mpphost::Field work = kDurationField;
    work.quantity = mpphost::Quantity::Work;
    mpphost::HandedCell handed;
    handed.isValue = true;
    handed.number = 16;
    handed.durationFormat = MPP_DURATION_DAYS;
    handed.minutesPerUnit = 480;
    EXPECT_EQ(mpphost::ShowCell(handed, work, 0).text, "16 hrs");
}

constexpr uint32_t kDateBase = 2440588;  // day 0 is 1970-01-01

const MppFieldDescription kTimedDate =
    mpptest::Description(MPP_QUANTITY_DATE, MPP_VALUE_DAY, MPP_FIELD_TIME_OF_DAY);
const MppFieldDescription kDuration = mpptest::Description(MPP_QUANTITY_DURATION, MPP_VALUE_DOUBLE, 0, 1);

// Tasks: Start (a date with its time), Finish, Duration; records of the
// cells as handed, each with the form given or none.
struct TimedTasks {
    Fed fed;
    TimedTasks() {
        fed.assembler.SetAttribute(MPP_ATTRIBUTE_DATE_BASE, kDateBase, 0, 0);
        fed.Section("Tasks", {{"Start", kTimedDate}, {"Finish", kTimedDate}, {"Duration", kDuration}});
    }
    void Record(uint32_t day, const MppShownForm *time, double hours, const MppShownForm *format) {
        if (time != nullptr) fed.ShownValue(&day, "", *time);
        else fed.Value(&day);
        fed.Value(&day);
        if (format != nullptr) fed.ShownValue(&hours, "", *format);
        else fed.Value(&hours);
        fed.assembler.SignalBreak(MPP_BREAK_RECORD, 0);
    }
    const mpphost::Record &At(std::size_t row) const { return fed.document.sections.at(0).records.at(row); }
};

// The assembler keeps each cell's form: a record handed the same values
// without it shows them without it, and a time past the day is no time.
TEST(ShownForms, TheAssemblerKeepsEachCellsForm) {
    TimedTasks t;
    const MppShownForm eight = TimeOfDay(480), late = TimeOfDay(1439), past = TimeOfDay(1440),
                       days = DurationFormat(MPP_DURATION_DAYS, 480);
    const uint32_t day = 16374;  // 2014-10-31
    t.Record(day, &eight, 16, &days);
    t.Record(day, nullptr, 16, nullptr);
    t.Record(day, &late, 16, &days);
    t.Record(day, &past, 16, &days);
    ASSERT_TRUE(t.fed.assembler.Problems().empty()) << t.fed.assembler.Problems().front();
    struct Row {
        const char *date, *text, *finish, *duration;
    };
    const Row rows[] = {{"2014-10-31T08:00", "2014-10-31 08:00", "2014-10-31", "2 days"},
                        {"2014-10-31", "2014-10-31", "2014-10-31", "16 hrs"},
                        {"2014-10-31T23:59", "2014-10-31 23:59", "2014-10-31", "2 days"},
                        {"2014-10-31", "2014-10-31", "2014-10-31", "2 days"}};
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        SCOPED_TRACE(r);
        const mpphost::Record &record = t.At(r);
        EXPECT_EQ(record[0].date, rows[r].date);
        EXPECT_EQ(record[0].text, rows[r].text);
        EXPECT_EQ(record[1].text, rows[r].finish);
        EXPECT_EQ(record[2].text, rows[r].duration);
        EXPECT_EQ(record[2].value, 16.0);
    }
    EXPECT_STREQ(mpphost::UnitOfField(t.fed.document.sections[0].section.fields[0]), "minute");
    mpphost::Field day98;
    day98.quantity = mpphost::Quantity::Date;
    EXPECT_STREQ(mpphost::UnitOfField(day98), "day");
}

// The project's dates come as text: a time of day follows them; a blank one
// stays empty. A form too short, or outside any cell, is a problem.
TEST(ShownForms, TheProjectsTextDatesTakeTheirTime) {
    Fed fed;
    fed.Section("Project", {{"Start", mpptest::kUndescribed}, {"Finish", mpptest::kUndescribed}});
    fed.ShownText("Wed 29/10/14", TimeOfDay(480));
    fed.ShownText(" ", TimeOfDay(1020));
    fed.assembler.SignalBreak(MPP_BREAK_RECORD, 0);
    const mpphost::Record &record = fed.document.sections.at(0).records.at(0);
    EXPECT_EQ(record[0].text, "Wed 29/10/14 08:00");
    EXPECT_EQ(record[1].text, "");
    EXPECT_TRUE(fed.assembler.Problems().empty());
    MppShownForm shortForm = TimeOfDay(480);
    shortForm.size = 4;
    fed.ShownText("Wed 29/10/14", shortForm);
    fed.assembler.ShownForm(&shortForm);
    EXPECT_EQ(fed.assembler.Problems().size(), 2u);
}

// Only an assembler that asks gets slot MPP_SO_SHOWN_FORM supplied.
TEST(ShownForms, OnlyAnAssemblerThatAsksTakesThem) {
    for (const bool ask : {false, true}) {
        Fed fed;
        fed.assembler.askShownForms = ask;
        mpphost::OutputTable table;
        fed.assembler.Install(table);
        EXPECT_EQ(table.Get(MPP_SO_SHOWN_FORM) != nullptr, ask);
    }
}

// Every writer shows a date with its time, and one without, in one form.
TEST(ShownForms, EveryWriterShowsTheDateForm) {
    TimedTasks t;
    const MppShownForm eight = TimeOfDay(480), days = DurationFormat(MPP_DURATION_DAYS + MPP_DURATION_ESTIMATED, 480);
    t.Record(16374, &eight, 8, &days);
    t.fed.assembler.SignalBreak(MPP_BREAK_SECTION, 0);
    const mpphost::Section &section = t.fed.document.sections.at(0).section;
    const auto write = [&](mpphost::DocumentSink &writer) {
        writer.BeginDocument({"tasks.mpp", "Microsoft Project 98", MPP_FILE_TYPE_PROJECT98, ""});
        writer.BeginSection(section);
        writer.AddRecord(section, t.At(0));
        writer.EndSection(section);
        writer.EndDocument();
    };
    std::ostringstream json, csv, text, html;
    mppdump::JsonWriter jsonWriter(json);
    mppdump::CsvWriter csvWriter(csv);
    mppdump::TextWriter textWriter(text, 60);
    mppdump::HtmlWriter htmlWriter(html);
    write(jsonWriter), write(csvWriter), write(textWriter), write(htmlWriter);
    EXPECT_NE(json.str().find("{\"kind\":\"date\",\"name\":\"Start\",\"unit\":\"minute\"}"), std::string::npos) << json.str();
    EXPECT_NE(json.str().find("[{\"text\":\"2014-10-31 08:00\",\"value\":\"2014-10-31T08:00\"},"
                              "{\"text\":\"2014-10-31\",\"value\":\"2014-10-31\"},"
                              "{\"shownIn\":\"days\",\"text\":\"1 day?\",\"value\":8}]"),
              std::string::npos)
        << json.str();
    EXPECT_NE(csv.str().find("2014-10-31 08:00,2014-10-31,1 day?"), std::string::npos) << csv.str();
    EXPECT_NE(text.str().find("  2014-10-31 08:00  2014-10-31  1 day?"), std::string::npos) << text.str();
    EXPECT_NE(html.str().find("2014-10-31 08:00"), std::string::npos);
    // The Gantt chart draws the task by its day.
    EXPECT_NE(html.str().find("2014-10-31 – 2014-10-31"), std::string::npos) << html.str();
}

}  // namespace
