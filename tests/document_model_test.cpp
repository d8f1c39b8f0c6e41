// The record assembler's records: value cells read while the call lasts,
// the cells a sink reads shown and the others left empty, repeated values
// shown as before, every cell whole whatever its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cells/shown_values.h"
#include "fed_assembler.h"
#include "field_names.h"

namespace {

using mpphost::SectionKind;
using mpptest::Fed;
using mpptest::kDate;
using mpptest::kDuration;
using mpptest::kInteger;
using mpptest::kRate;
using mpptest::kText;

TEST(RecordAssembler, ValueCellsAreReadWhileTheCallLasts) {
    Fed fed;
    fed.Section("Tasks", {{"Task Name", kText},
                          {"Duration", kDuration},
                          {"Start", kDate},
                          {"Finish", kDate}});
    fed.assembler.SetAttribute(84, 2445700, 0, 0);
    // One record: a UTF-16 name, a float duration and two day numbers.
    fed.assembler.BeginTextCell();
    for (uint16_t c : {0x0041, 0x6F22}) fed.assembler.AppendChar(c);
    fed.assembler.EndCell(13);
    float hours = 8.0f;
    fed.assembler.BeginValueCell(&hours);
    hours = -1;  // the filter's value may be gone after the call
    for (char c : std::string(" hrs")) fed.assembler.AppendChar(static_cast<uint8_t>(c));
    fed.assembler.EndCell(13);
    uint32_t day = 8271;
    fed.assembler.BeginValueCell(&day);
    fed.assembler.EndCell(13);
    const uint32_t finish = 0;  // no date: the number only
    fed.assembler.BeginValueCell(&finish);
    fed.assembler.EndCell(13);
    EXPECT_EQ(fed.assembler.SignalBreak(5, 0), 0);
    fed.assembler.SignalBreak(3, 0);

    ASSERT_EQ(fed.document.sections.size(), 1u);
    const auto &section = fed.document.sections[0];
    EXPECT_EQ(section.section.kind, SectionKind::Tasks);
    EXPECT_EQ(section.section.fields[1].quantity, mpphost::Quantity::Duration);
    EXPECT_EQ(section.section.fields[3].quantity, mpphost::Quantity::Date);
    ASSERT_EQ(section.records.size(), 1u);
    const auto &record = section.records[0];
    EXPECT_EQ(record[0].text, "A\u6F22");
    EXPECT_FALSE(record[0].handed.isValue);
    EXPECT_FALSE(record[0].value);
    EXPECT_EQ(record[1].handed.number, 8.0);
    EXPECT_EQ(mpphost::HandedText(record[1]), " hrs");
    EXPECT_EQ(record[1].value, 8.0);
    EXPECT_EQ(record[1].text, "8 hrs");
    EXPECT_EQ(record[2].handed.number, 8271.0);
    EXPECT_EQ(record[2].date, "2006-08-23");
    EXPECT_EQ(record[2].text, "2006-08-23");
    EXPECT_EQ(record[3].handed.number, 0.0);
    EXPECT_TRUE(section.ended);
    EXPECT_TRUE(fed.document.problems.empty());
}

// A sink that reads the fields of the names it has only: those cells are
// shown as for any sink, the others come empty, handed part and all; a
// task name that is read brings the outline level and number it is shown
// with.
struct Choosing : mpptest::Collector {
    std::vector<std::string> reads;
    using mpptest::Collector::Collector;
    // A field list declared again adds its fields to the section's: the
    // sink reads the first field of each name, which the records' cells fill.
    void ChooseRead(const mpphost::Section &section, std::vector<bool> &read) override {
        for (const std::string &name : reads) {
            const auto found = std::find_if(section.fields.begin(), section.fields.end(),
                                            [&](const mpphost::Field &f) { return f.name == name; });
            ASSERT_NE(found, section.fields.end()) << "no field " << name;
            read.at(static_cast<std::size_t>(found - section.fields.begin())) = true;
        }
    }
};

TEST(RecordAssembler, ShowsOnlyTheCellsItsSinkReads) {
    struct Case {
        const char *what;
        std::vector<std::string> reads, shown;
    };
    const Case cases[] = {
        {"the duration alone", {"Duration"}, {"Duration"}},
        {"the name, with its outline level and number", {"Task Name"}, {"Task Name", "Outline Level", "Outline Number"}},
        {"nothing", {}, {}},
        {"the outline number alone, past a value and a long text", {"Outline Number"}, {"Outline Number"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        mpptest::CollectedDocument document;
        Choosing sink(document);
        sink.reads = c.reads;
        Fed fed(sink, MPP_FILE_TYPE_PROJECT98);
        std::vector<std::pair<std::string, MppFieldDescription>> fields = {{"Task Name", mpptest::kTaskName},
                                                                            {"Duration", kDuration}};
        for (int i = 2; i < 67; ++i) fields.push_back({"Text" + std::to_string(i - 1), kText});
        fields.push_back({"Outline Level", mpptest::kOutlineLevel});
        fields.push_back({"Outline Number", mpptest::kOutlineNumber});
        fed.Section("Tasks", fields);
        // "1.1 Design", set in by one level, as the filter hands a Project 98 name.
        fed.Text("    1.1 Design");
        const float hours = 8.0f;
        fed.Value(&hours, " hrs");
        fed.Text(std::string(40, 'x'));  // a long text
        for (int i = 3; i < 67; ++i) fed.Text("t");
        const uint32_t level = 2;
        fed.Value(&level);
        fed.Text("1.1");
        fed.assembler.SignalBreak(MPP_BREAK_RECORD, 0);

        ASSERT_EQ(document.sections.size(), 1u);
        const mpphost::Section &section = document.sections[0].section;
        ASSERT_EQ(document.sections[0].records.size(), 1u);
        const mpphost::Record &record = document.sections[0].records[0];
        ASSERT_EQ(record.size(), 69u);
        for (std::size_t f = 0; f < record.size(); ++f) {
            const std::string &name = section.fields[f].name;
            const bool shown = std::find(c.shown.begin(), c.shown.end(), name) != c.shown.end();
            EXPECT_EQ(record[f].Empty(), !shown) << name;
            if (!shown) {
                EXPECT_FALSE(record[f].handed.isValue) << name;
                EXPECT_EQ(record[f].handed.number, 0.0) << name;
                EXPECT_EQ(mpphost::HandedText(record[f]), "") << name;
            }
        }
        const auto cell = [&](const char *name) -> const mpphost::Cell & {
            return record.at(mpptest::FieldIndex(section, name));
        };
        if (c.reads == std::vector<std::string>{"Duration"}) {
            EXPECT_EQ(cell("Duration").text, "8 hrs");
            EXPECT_EQ(cell("Duration").handed.number, 8.0);
            EXPECT_EQ(mpphost::HandedText(cell("Duration")), " hrs");
        }
        if (c.reads == std::vector<std::string>{"Task Name"}) {
            EXPECT_EQ(cell("Task Name").text, "Design");
            EXPECT_EQ(mpphost::HandedText(cell("Task Name")), "    1.1 Design");
            EXPECT_EQ(cell("Outline Level").value, 2.0);
        }
        if (!c.shown.empty()) {
            EXPECT_FALSE(cell(c.shown.back().c_str()).Empty());
        }
        EXPECT_TRUE(fed.assembler.Problems().empty());
    }
}

// A field list declared again (out of order) asks the sink again: a field
// it no longer reads keeps nothing from the records before.
TEST(RecordAssembler, AFieldNoLongerReadIsShownEmpty) {
    mpptest::CollectedDocument document;
    Choosing sink(document);
    sink.reads = {"Resource Name", "Initials"};
    Fed fed(sink, MPP_FILE_TYPE_PROJECT2000);
    const std::vector<std::pair<std::string, MppFieldDescription>> fields = {{"Resource Name", kText},
                                                                              {"Initials", kText}};
    auto record = [&](const char *name, const char *initials) {
        fed.Text(name);
        fed.Text(initials);
        fed.assembler.SignalBreak(MPP_BREAK_RECORD, 0);
    };
    fed.Section("Resources", fields);
    record("Ann", "A");
    sink.reads = {"Initials"};
    fed.Fields(fields);
    record("Bob", "B");
    fed.assembler.SignalBreak(MPP_BREAK_SECTION, 0);

    // The sink is told of the section with each field list.
    ASSERT_EQ(document.sections.size(), 2u);
    ASSERT_EQ(document.sections[0].records.size(), 1u);
    ASSERT_EQ(document.sections[1].records.size(), 1u);
    const mpphost::Record &first = document.sections[0].records[0];
    const mpphost::Record &second = document.sections[1].records[0];
    EXPECT_EQ(first[0].text, "Ann");
    EXPECT_TRUE(second[0].Empty()) << second[0].text;
    EXPECT_EQ(mpphost::HandedText(second[0]), "");
    EXPECT_EQ(second[1].text, "B");
}

// A value handed again is shown as before; the same number with other
// words, or a day after the date base changed, is shown anew.
TEST(RecordAssembler, ShowsRepeatedValuesAsTheyWereAndChangedOnesAnew) {
    {
        Fed fed;
        fed.Section("Tasks", {{"Task Name", kText}, {"Duration", kDuration}, {"Start", kDate}});
        fed.assembler.SetAttribute(84, 2445700, 0, 0);
        struct Row {
            float duration;
            const char *words;  // null: the duration's cell is an empty text cell
            uint32_t day;
            uint32_t dateBase;  // announced before the row when not 0
            std::size_t cells = 3;
        };
        // The same value again after its cell held something else (an empty
        // cell, a record cut short, no record at all) is shown again.
        const Row rows[] = {
            {8, " hrs", 8271, 0},  {8, " hrs", 8271, 0},  {8, " days", 8271, 0},
            {8, " days", 8271, 0}, {8, " days", 8271, 2445701}, {0.5f, " hrs", 8272, 0},
            {0.5f, nullptr, 8272, 0}, {0.5f, " hrs", 8272, 0}, {0.5f, " hrs", 8272, 0, 1},
            {0.5f, " hrs", 8272, 0}, {0.5f, " hrs", 8272, 0, 0}, {0.5f, " hrs", 8272, 0},
        };
        for (const Row &row : rows) {
            if (row.dateBase != 0) fed.assembler.SetAttribute(84, row.dateBase, 0, 0);
            if (row.cells > 0) {
                fed.assembler.BeginTextCell();
                fed.assembler.AppendChar('T');
                fed.assembler.EndCell(13);
            }
            if (row.cells > 1 && row.words == nullptr) {
                fed.assembler.BeginTextCell();
                fed.assembler.EndCell(13);
            } else if (row.cells > 1) {
                fed.assembler.BeginValueCell(&row.duration);
                for (const char *c = row.words; *c != '\0'; ++c) fed.assembler.AppendChar(static_cast<uint8_t>(*c));
                fed.assembler.EndCell(13);
            }
            if (row.cells > 2) {
                fed.assembler.BeginValueCell(&row.day);
                fed.assembler.EndCell(13);
            }
            fed.assembler.SignalBreak(5, 0);
        }
        const auto &records = fed.document.sections.at(0).records;
        ASSERT_EQ(records.size(), 12u);
        const std::pair<const char *, const char *> shown[] = {
            {"8 hrs", "2006-08-23"},  {"8 hrs", "2006-08-23"},  {"24 days", "2006-08-23"},
            {"24 days", "2006-08-23"}, {"24 days", "2006-08-24"}, {"0.5 hrs", "2006-08-25"},
            {"", "2006-08-25"}, {"0.5 hrs", "2006-08-25"}, {nullptr, nullptr},
            {"0.5 hrs", "2006-08-25"}, {"", ""}, {"0.5 hrs", "2006-08-25"},
        };
        for (std::size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(i);
            if (shown[i].first == nullptr) {
                EXPECT_EQ(records[i].size(), 1u);
                continue;
            }
            ASSERT_EQ(records[i].size(), 3u);
            EXPECT_EQ(records[i][1].text, shown[i].first);
            EXPECT_EQ(records[i][2].text, shown[i].second);
            EXPECT_EQ(records[i][2].date, shown[i].second);
        }
        EXPECT_EQ(records[2][1].value, 192.0);
        EXPECT_EQ(records[7][1].value, 0.5);
        EXPECT_FALSE(records[6][1].value);
        EXPECT_FALSE(records[10][1].value) << "a task row without cells is a blank row";
    }
}

// A duration or a work comes as text too ("0 hrs", read and formatted
// again): a text handed again is shown as before, another one anew, each
// as it is shown alone; an empty cell or one the filter marks as not
// there between them changes nothing after it.
TEST(RecordAssembler, ShowsRepeatedTextsOfDurationsAsAlone) {
    const char *const texts[] = {"0 hrs", "0 hrs", "0 hrs", "2 days", "2 days", "0 hrs", "NA",
                                 "NA",    "0 hrs", "",      "0 hrs",  "x",      "x",     "1.5 ehrs?",
                                 "1.5 ehrs?", "2 days", "0 hrs"};
    {
        Fed fed;
        fed.Section("Tasks", {{"Task Name", kText}, {"Duration", kDuration}});
        // Repeated often enough for the field's values to be kept.
        for (int round = 0; round < 3; ++round) {
            for (const char *text : texts) {
                fed.assembler.BeginTextCell();
                fed.assembler.AppendChar('T');
                fed.assembler.EndCell(13);
                fed.assembler.BeginTextCell();
                for (const char *c = text; *c != '\0'; ++c) fed.assembler.AppendChar(static_cast<uint8_t>(*c));
                fed.assembler.EndCell(13);
                fed.assembler.SignalBreak(5, 0);
            }
        }
        const auto &section = fed.document.sections.at(0);
        ASSERT_EQ(section.records.size(), 3 * std::size(texts));
        for (std::size_t i = 0; i < section.records.size(); ++i) {
            const char *text = texts[i % std::size(texts)];
            SCOPED_TRACE(std::to_string(i) + ": \"" + text + "\"");
            const mpphost::Cell alone =
                mpphost::ShowCell(mpphost::HandedCell{false, 0, {}, text, false}, section.section.fields.at(1), 0);
            const mpphost::Cell &shown = section.records[i].at(1);
            EXPECT_EQ(shown.text, alone.text);
            EXPECT_EQ(shown.value, alone.value);
            EXPECT_EQ(shown.date, alone.date);
            EXPECT_EQ(mpphost::HandedText(shown), text);
        }
    }
}

// Each cell's value and text come out as handed, whatever the text's size
// (a short one is told in the cell's first byte, a longer one in four more)
// and the value's width; a cell left open at a record's
// end goes on as the first of the next.
TEST(RecordAssembler, KeepsEveryCellWholeWhateverItsSize) {
    {
        Fed fed;
        // A resource's field 1 holds a 32-bit integer, field 4 a double.
        fed.Section("Resources", {{"Name", kText},
                                  {"ID", kInteger},
                                  {"a", kText},
                                  {"b", kText},
                                  {"Standard Rate", kRate}});
        const auto text = [&](const std::string &t) {
            for (char c : t) fed.assembler.AppendChar(static_cast<uint8_t>(c));
        };
        const auto empty = [&] {
            fed.assembler.BeginTextCell();
            fed.assembler.EndCell(13);
        };
        struct Case {
            uint32_t nameSize, unitSize;
        };
        const Case cases[] = {{0, 0}, {30, 30}, {31, 31}, {29, 300}, {70000, 1}, {1, 70000}};
        for (const Case &c : cases) {
            fed.assembler.BeginTextCell();
            text(std::string(c.nameSize, 'n'));
            fed.assembler.EndCell(13);
            fed.assembler.BeginValueCell(&c.nameSize);
            text(std::string(c.unitSize, 'u'));
            fed.assembler.EndCell(13);
            empty();
            empty();
            const double rate = 0.25 + c.unitSize;
            fed.assembler.BeginValueCell(&rate);
            fed.assembler.AppendChar(0x20AC);  // three bytes of UTF-8
            fed.assembler.EndCell(13);
            fed.assembler.SignalBreak(5, 0);
        }
        // A record ends with its rate's cell still open: the cell goes on
        // as the first of the next record.
        for (int i = 0; i < 4; ++i) empty();
        const double rate = 7.5;
        fed.assembler.BeginValueCell(&rate);
        text("a");
        fed.assembler.SignalBreak(5, 0);
        text("b");
        fed.assembler.EndCell(13);
        for (int i = 0; i < 4; ++i) {
            fed.assembler.BeginTextCell();
            text("c");
            fed.assembler.EndCell(13);
        }
        fed.assembler.SignalBreak(5, 0);
        fed.assembler.SignalBreak(3, 0);

        const auto &records = fed.document.sections.at(0).records;
        ASSERT_EQ(records.size(), std::size(cases) + 2);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(i);
            const auto &record = records[i];
            ASSERT_EQ(record.size(), 5u);
            EXPECT_EQ(mpphost::HandedText(record[0]), std::string(cases[i].nameSize, 'n'));
            EXPECT_FALSE(record[0].handed.isValue);
            EXPECT_EQ(record[1].handed.number, cases[i].nameSize);
            EXPECT_EQ(mpphost::HandedText(record[1]), std::string(cases[i].unitSize, 'u'));
            EXPECT_EQ(mpphost::HandedText(record[2]), "");
            EXPECT_EQ(record[4].handed.number, 0.25 + cases[i].unitSize);
            EXPECT_EQ(mpphost::HandedText(record[4]), "\u20AC");
        }
        // The record the open cell left has four cells (a problem); the
        // next has five, the carried one first, its value and its text.
        EXPECT_EQ(records[std::size(cases)].size(), 4u);
        const auto &carried = records[std::size(cases) + 1];
        ASSERT_EQ(carried.size(), 5u);
        EXPECT_TRUE(carried[0].handed.isValue);
        EXPECT_EQ(mpphost::HandedText(carried[0]), "ab");
        EXPECT_EQ(mpphost::HandedText(carried[4]), "c");
        EXPECT_EQ(fed.assembler.Problems().size(), 1u);
    }
}

}  // namespace
