// The host's document model: characters to UTF-8, value cells by what the
// member behind them holds, day numbers to dates, and the builder's
// handling of the call stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <cstring>

#include "collected_document.h"
#include "document/code_pages.h"
#include "document/record_assembler.h"
#include "cells/shown_values.h"
#include "document/legacy_descriptions.h"
#include "cells/value_forms.h"
#include "output/call_tee.h"
#include "output/output_table.h"
#include "output/recorder.h"

namespace {

using mpphost::SectionKind;

TEST(CodePages, CharacterSetWordsGiveBackTheirCodePage) {
    struct Case {
        uint32_t codePage;
        uint32_t word;
    };
    for (const Case &c : {Case{1252, 0x14E40100}, Case{932, 0x13A40000}, Case{950, 0x13B60000},
                          Case{65001, 0xFDE90100}, Case{10000, 0x37100100}, Case{1252, 0}}) {
        EXPECT_EQ(mpphost::CodePageOfCharacterSet(c.word), c.codePage) << std::hex << c.word;
    }
}

// Cells decode their UTF-16 as it comes; the result is that of the whole
// text at once, lone surrogates replaced.
TEST(CodePages, Utf16AsItComesReadsAsTheWholeText) {
    const std::vector<std::vector<uint16_t>> cases = {
        {'A', 0x6F22, 0x00E9},         {0xD83D, 0xDE00},         {0xD83D},
        {0xDE00, 'x'},                 {0xD83D, 'x'},            {0xD83D, 0xD83D, 0xDE00},
        {'a', 0xDBFF, 0xDFFF, 'b'},    {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF},
    };
    for (const auto &units : cases) {
        std::string streamed;
        mpphost::Utf16Decoder decoder;
        for (uint16_t unit : units) decoder.Add(streamed, unit);
        decoder.End(streamed);
        EXPECT_EQ(streamed, mpphost::DecodeUtf16(units)) << testing::PrintToString(units);
    }
}

TEST(CodePages, DecodeSingleAndDoubleByteText) {
    EXPECT_EQ(mpphost::DecodeCodePage({0x80, 'a', 0xE9}, 1252), "\u20ACa\u00E9");
    EXPECT_EQ(mpphost::DecodeCodePage({0x82A0, 'x'}, 932), "\u3042x");
    EXPECT_EQ(mpphost::DecodeCodePage({0xE9}, 28591), "\u00E9");
    EXPECT_EQ(mpphost::DecodeCodePage({0x8278}, 932), "\uFF39");
    // A lone lead byte at the end is no character: it is replaced.
    EXPECT_EQ(mpphost::DecodeCodePage({'x', 0x82}, 932), "x\uFFFD");
    // An unknown code page falls back to 1252.
    EXPECT_EQ(mpphost::DecodeCodePage({0x80}, 4444), "\u20AC");
}

TEST(CodePages, DecodeUtf16WithSurrogates) {
    EXPECT_EQ(mpphost::DecodeUtf16({'A', 0xE9, 0x6F22}), "A\u00E9\u6F22");
    EXPECT_EQ(mpphost::DecodeUtf16({0xD83D, 0xDE00}), "\U0001F600");
    EXPECT_EQ(mpphost::DecodeUtf16({0xD83D, 'x', 0xDE00}), "\uFFFDx\uFFFD");
}

TEST(Dates, DayNumbersCountFromTheJulianDayBase) {
    EXPECT_EQ(mpphost::CalendarDate(2451545, 0), "2000-01-01");
    EXPECT_EQ(mpphost::CalendarDate(2445700, 1), "1984-01-01");
    // mpp9task.mpp: task 1 starts on day 8271, which its database companion
    // gives as 08/23/06.
    EXPECT_EQ(mpphost::CalendarDate(2445700, 8271), "2006-08-23");
    EXPECT_EQ(mpphost::CalendarDate(2445700, 65534), "2163-06-04");
    EXPECT_EQ(mpphost::CalendarDate(2445700, 5904), "2000-02-29");
    EXPECT_EQ(mpphost::CalendarDate(2445700, 5905), "2000-03-01");
}

TEST(ValueForms, DependOnSectionFieldAndVersion) {
    struct Case {
        SectionKind section;
        uint16_t field;
        uint16_t form98;
        uint16_t form2000;
    };
    const Case cases[] = {
        {SectionKind::Tasks, 1, MPP_VALUE_FLOAT, MPP_VALUE_FLOAT},
        {SectionKind::Tasks, 2, MPP_VALUE_DAY, MPP_VALUE_DAY},
        {SectionKind::Tasks, 5, MPP_VALUE_S64, MPP_VALUE_LE_DOUBLE},
        {SectionKind::Tasks, 6, MPP_VALUE_S64, MPP_VALUE_LE_DOUBLE},
        {SectionKind::Tasks, 10, MPP_VALUE_U32, MPP_VALUE_U32},
        {SectionKind::Tasks, 36, MPP_VALUE_S32, MPP_VALUE_S32},
        {SectionKind::Tasks, 45, MPP_VALUE_S32, MPP_VALUE_S32},
        {SectionKind::Tasks, 79, MPP_VALUE_LE_DOUBLE, MPP_VALUE_LE_DOUBLE},
        {SectionKind::Tasks, 158, MPP_VALUE_LE_DOUBLE, MPP_VALUE_LE_DOUBLE},
        {SectionKind::Tasks, 168, MPP_VALUE_DAY, MPP_VALUE_DAY},
        {SectionKind::Resources, 4, MPP_VALUE_DOUBLE, MPP_VALUE_DOUBLE},
        {SectionKind::Resources, 13, MPP_VALUE_S64, MPP_VALUE_LE_DOUBLE},
        {SectionKind::Resources, 30, MPP_VALUE_S32, MPP_VALUE_S32},
        {SectionKind::Resources, 71, MPP_VALUE_FLOAT, MPP_VALUE_FLOAT},
        {SectionKind::Assignments, 9, MPP_VALUE_S64, MPP_VALUE_LE_DOUBLE},
        {SectionKind::Assignments, 25, MPP_VALUE_S32, MPP_VALUE_S32},
        {SectionKind::Assignments, 39, MPP_VALUE_FLOAT, MPP_VALUE_FLOAT},
        {SectionKind::Assignments, 106, MPP_VALUE_LE_DOUBLE, MPP_VALUE_LE_DOUBLE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.section) * 1000 + c.field);
        EXPECT_EQ(mpphost::FormOf(c.section, c.field, MPP_FILE_TYPE_PROJECT98), c.form98);
        EXPECT_EQ(mpphost::FormOf(c.section, c.field, MPP_FILE_TYPE_PROJECT2000), c.form2000);
    }
}

TEST(ValueForms, ReadEachForm) {
    const uint32_t u = 4800;
    EXPECT_EQ(mpphost::ReadValue(&u, MPP_VALUE_U32).value, 4800.0);
    const uint32_t negative = static_cast<uint32_t>(-200);
    EXPECT_EQ(mpphost::ReadValue(&negative, MPP_VALUE_S32).value, -200.0);
    EXPECT_EQ(mpphost::ReadValue(&negative, MPP_VALUE_U32).value, 4294967096.0);
    const int64_t large = 5000000000;  // more than 32 bits hold
    EXPECT_EQ(mpphost::ReadValue(&large, MPP_VALUE_S64).value, 5000000000.0);
    const uint8_t stored[12] = {0, 0, 0, 0, 0, 0, 0x29, 0x40};  // 12.5, little-endian
    EXPECT_EQ(mpphost::ReadValue(stored, MPP_VALUE_LE_DOUBLE).value, 12.5);
    const double native = 7.25;
    EXPECT_EQ(mpphost::ReadValue(&native, MPP_VALUE_DOUBLE).value, 7.25);
    const float f = 4.5f;
    EXPECT_EQ(mpphost::ReadValue(&f, MPP_VALUE_FLOAT).value, 4.5);
    const float minute = 10.0f / 600.0f;
    EXPECT_EQ(mpphost::ReadValue(&minute, MPP_VALUE_FLOAT).value, 0.016666668);
    const uint32_t day = 8271;
    const auto decoded = mpphost::ReadValue(&day, MPP_VALUE_DAY);
    ASSERT_TRUE(decoded.dayNumber.has_value());
    EXPECT_EQ(*decoded.dayNumber, 8271);
}

// Drives the builder with calls as the filter makes them.
struct Fed {
    mpptest::CollectedDocument document;
    mpptest::Collector collector{document};
    mpphost::RecordAssembler builder{collector, MPP_FILE_TYPE_PROJECT2000};

    void Field(const char *name, std::vector<uint32_t> words) {
        uint8_t record[68] = {};
        const uint32_t size = 68, ten = 10;
        std::memcpy(record, &size, 4);
        std::memcpy(record + 4, &ten, 4);
        std::memcpy(record + 8, name, std::strlen(name));
        std::memcpy(record + 48, words.data(), 20);
        builder.DefineField(record);
    }
    // Starts a section of the given name and declares its fields.
    void Section(const char *name, std::vector<std::pair<const char *, std::vector<uint32_t>>> fields) {
        builder.StartSection(2, 0, 0);
        builder.SetSectionName(name);
        builder.BeginFieldList();
        for (const auto &[field, words] : fields) Field(field, words);
        builder.EndFieldList();
    }
};

const std::vector<uint32_t> kTextWords{0, 0, 0, 0, 1}, kDurationWords{3, 0, 8, 2, 1},
    kDateWords{14, 6, 10567936, 1673, 1};

TEST(RecordAssembler, ValueCellsAreReadWhileTheCallLasts) {
    Fed fed;
    fed.Section("Tasks", {{"Task Name", kTextWords},
                          {"Duration", kDurationWords},
                          {"Start", kDateWords},
                          {"Finish", kDateWords}});
    fed.builder.SetAttribute(84, 2445700, 0, 0);
    // One record: a UTF-16 name, a float duration and two day numbers.
    fed.builder.BeginTextCell();
    for (uint16_t c : {0x0041, 0x6F22}) fed.builder.AppendChar(c);
    fed.builder.EndCell(13);
    float hours = 8.0f;
    fed.builder.BeginValueCell(&hours);
    hours = -1;  // the filter's value may be gone after the call
    for (char c : std::string(" hrs")) fed.builder.AppendChar(static_cast<uint8_t>(c));
    fed.builder.EndCell(13);
    uint32_t day = 8271;
    fed.builder.BeginValueCell(&day);
    fed.builder.EndCell(13);
    const uint32_t finish = 0;  // no date: the number only
    fed.builder.BeginValueCell(&finish);
    fed.builder.EndCell(13);
    EXPECT_EQ(fed.builder.SignalBreak(5, 0), 0);
    fed.builder.SignalBreak(3, 0);

    ASSERT_EQ(fed.document.sections.size(), 1u);
    const auto &section = fed.document.sections[0];
    EXPECT_EQ(section.section.kind, SectionKind::Tasks);
    EXPECT_EQ(section.section.fields[1].type, "duration");
    EXPECT_EQ(section.section.fields[3].type, "date");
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

// A sink that reads some fields only: those cells are shown as for any
// sink, the others come empty, handed part and all; a task name that is
// read brings the outline level and number it is shown with.
struct Choosing : mpptest::Collector {
    std::vector<std::size_t> reads;
    using mpptest::Collector::Collector;
    void ChooseRead(const mpphost::Section &, std::vector<bool> &read) override {
        for (std::size_t field : reads) read[field] = true;
    }
};

TEST(RecordAssembler, ShowsOnlyTheCellsItsSinkReads) {
    struct Case {
        const char *what;
        std::vector<std::size_t> reads;
        std::vector<std::size_t> shown;
    };
    const Case cases[] = {
        {"the duration alone", {1}, {1}},
        {"the name, with its outline level and number", {0}, {0, 67, 68}},
        {"nothing", {}, {}},
        {"the outline number alone, past a value and a long text", {68}, {68}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        mpptest::CollectedDocument document;
        Choosing sink(document);
        sink.reads = c.reads;
        mpphost::RecordAssembler builder(sink, MPP_FILE_TYPE_PROJECT98);
        builder.StartSection(2, 0, 0);
        builder.SetSectionName("Tasks");
        builder.BeginFieldList();
        auto declare = [&](const char *name, std::vector<uint32_t> words) {
            uint8_t record[68] = {};
            std::memcpy(record + 8, name, std::strlen(name));
            std::memcpy(record + 48, words.data(), 20);
            builder.DefineField(record);
        };
        declare("Task Name", {0, 0, 0, 0, 1});
        declare("Duration", {3, 0, 8, 2, 1});
        for (int i = 2; i < 67; ++i) declare("Text", {0, 0, 0, 0, 1});
        declare("Outline Level", {1, 0, 0, 0, 1});
        declare("Outline Number", {0, 0, 0, 0, 1});
        builder.EndFieldList();
        auto text = [&](const std::string &t) {
            builder.BeginTextCell();
            for (char ch : t) builder.AppendChar(static_cast<uint8_t>(ch));
            builder.EndCell(13);
        };
        // "1.1 Design", set in by one level, as the filter hands a Project 98 name.
        text("    1.1 Design");
        float hours = 8.0f;
        builder.BeginValueCell(&hours);
        for (char ch : std::string(" hrs")) builder.AppendChar(static_cast<uint8_t>(ch));
        builder.EndCell(13);
        text(std::string(40, 'x'));  // longer than a packed cell's head can tell
        for (int i = 3; i < 67; ++i) text("t");
        const uint32_t level = 2;
        builder.BeginValueCell(&level);
        builder.EndCell(13);
        text("1.1");
        builder.SignalBreak(5, 0);

        ASSERT_EQ(document.sections.size(), 1u);
        ASSERT_EQ(document.sections[0].records.size(), 1u);
        const mpphost::Record &record = document.sections[0].records[0];
        ASSERT_EQ(record.size(), 69u);
        for (std::size_t f = 0; f < record.size(); ++f) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), f) != c.shown.end();
            EXPECT_EQ(record[f].Empty(), !shown) << "field " << f;
            if (!shown) {
                EXPECT_FALSE(record[f].handed.isValue) << "field " << f;
                EXPECT_EQ(record[f].handed.number, 0.0) << "field " << f;
                EXPECT_EQ(mpphost::HandedText(record[f]), "") << "field " << f;
            }
        }
        if (!c.shown.empty() && c.shown[0] == 1) {
            EXPECT_EQ(record[1].text, "8 hrs");
            EXPECT_EQ(record[1].handed.number, 8.0);
            EXPECT_EQ(mpphost::HandedText(record[1]), " hrs");
        }
        if (!c.shown.empty() && c.shown[0] == 0) {
            EXPECT_EQ(record[0].text, "Design");
            EXPECT_EQ(mpphost::HandedText(record[0]), "    1.1 Design");
            EXPECT_EQ(record[67].value, 2.0);
            EXPECT_EQ(record[68].text, "1.1");
        }
        if (!c.shown.empty() && c.shown[0] == 68) {
            EXPECT_EQ(record[68].text, "1.1");
        }
        EXPECT_TRUE(builder.Problems().empty());
    }
}

// A field list declared again (out of order) asks the sink again: a field
// it no longer reads keeps nothing from the records before.
TEST(RecordAssembler, AFieldNoLongerReadIsShownEmpty) {
    mpptest::CollectedDocument document;
    Choosing sink(document);
    sink.reads = {0, 1};
    mpphost::RecordAssembler builder(sink, MPP_FILE_TYPE_PROJECT2000);
    builder.StartSection(2, 0, 0);
    builder.SetSectionName("Resources");
    auto declare = [&] {
        builder.BeginFieldList();
        for (const char *name : {"Resource Name", "Initials"}) {
            uint8_t record[68] = {};
            std::memcpy(record + 8, name, std::strlen(name));
            const uint32_t words[5] = {0, 0, 0, 0, 1};
            std::memcpy(record + 48, words, sizeof words);
            builder.DefineField(record);
        }
        builder.EndFieldList();
    };
    auto record = [&](const char *name, const char *initials) {
        for (const char *text : {name, initials}) {
            builder.BeginTextCell();
            for (const char *c = text; *c != 0; ++c) builder.AppendChar(static_cast<uint8_t>(*c));
            builder.EndCell(13);
        }
        builder.SignalBreak(5, 0);
    };
    declare();
    record("Ann", "A");
    sink.reads = {1};
    declare();
    record("Bob", "B");
    builder.SignalBreak(3, 0);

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
        fed.Section("Tasks", {{"Task Name", kTextWords}, {"Duration", kDurationWords}, {"Start", kDateWords}});
        fed.builder.SetAttribute(84, 2445700, 0, 0);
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
            if (row.dateBase != 0) fed.builder.SetAttribute(84, row.dateBase, 0, 0);
            if (row.cells > 0) {
                fed.builder.BeginTextCell();
                fed.builder.AppendChar('T');
                fed.builder.EndCell(13);
            }
            if (row.cells > 1 && row.words == nullptr) {
                fed.builder.BeginTextCell();
                fed.builder.EndCell(13);
            } else if (row.cells > 1) {
                fed.builder.BeginValueCell(&row.duration);
                for (const char *c = row.words; *c != '\0'; ++c) fed.builder.AppendChar(static_cast<uint8_t>(*c));
                fed.builder.EndCell(13);
            }
            if (row.cells > 2) {
                fed.builder.BeginValueCell(&row.day);
                fed.builder.EndCell(13);
            }
            fed.builder.SignalBreak(5, 0);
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
        fed.Section("Tasks", {{"Task Name", kTextWords}, {"Duration", kDurationWords}});
        // Repeated often enough for the field's values to be kept.
        for (int round = 0; round < 3; ++round) {
            for (const char *text : texts) {
                fed.builder.BeginTextCell();
                fed.builder.AppendChar('T');
                fed.builder.EndCell(13);
                fed.builder.BeginTextCell();
                for (const char *c = text; *c != '\0'; ++c) fed.builder.AppendChar(static_cast<uint8_t>(*c));
                fed.builder.EndCell(13);
                fed.builder.SignalBreak(5, 0);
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
        fed.Section("Resources", {{"Name", kTextWords},
                                  {"ID", kTextWords},
                                  {"a", kTextWords},
                                  {"b", kTextWords},
                                  {"Standard Rate", kTextWords}});
        const auto text = [&](const std::string &t) {
            for (char c : t) fed.builder.AppendChar(static_cast<uint8_t>(c));
        };
        const auto empty = [&] {
            fed.builder.BeginTextCell();
            fed.builder.EndCell(13);
        };
        struct Case {
            uint32_t nameSize, unitSize;
        };
        const Case cases[] = {{0, 0}, {30, 30}, {31, 31}, {29, 300}, {70000, 1}, {1, 70000}};
        for (const Case &c : cases) {
            fed.builder.BeginTextCell();
            text(std::string(c.nameSize, 'n'));
            fed.builder.EndCell(13);
            fed.builder.BeginValueCell(&c.nameSize);
            text(std::string(c.unitSize, 'u'));
            fed.builder.EndCell(13);
            empty();
            empty();
            const double rate = 0.25 + c.unitSize;
            fed.builder.BeginValueCell(&rate);
            fed.builder.AppendChar(0x20AC);  // three bytes of UTF-8
            fed.builder.EndCell(13);
            fed.builder.SignalBreak(5, 0);
        }
        // A record ends with its rate's cell still open: the cell goes on
        // as the first of the next record.
        for (int i = 0; i < 4; ++i) empty();
        const double rate = 7.5;
        fed.builder.BeginValueCell(&rate);
        text("a");
        fed.builder.SignalBreak(5, 0);
        text("b");
        fed.builder.EndCell(13);
        for (int i = 0; i < 4; ++i) {
            fed.builder.BeginTextCell();
            text("c");
            fed.builder.EndCell(13);
        }
        fed.builder.SignalBreak(5, 0);
        fed.builder.SignalBreak(3, 0);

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
        EXPECT_EQ(fed.builder.Problems().size(), 1u);
    }
}

TEST(RecordAssembler, StringIdsAndLiteralsMeetInOneCell) {
    Fed fed;
    fed.Section("Tasks", {{"Priority", kTextWords}});
    fed.builder.BeginTextCell();
    fed.builder.AppendChar('[');
    fed.builder.PutStringById(79853);
    fed.builder.AppendChar(']');
    fed.builder.EndCell(13);
    fed.builder.SignalBreak(5, 0);
    EXPECT_EQ(fed.document.sections[0].records[0][0].text, "[Medium]");
}

// Each cell's characters are decoded on their own, as DecodeUtf16 reads
// them: a surrogate left at a cell's end is not joined to the next cell's.
TEST(RecordAssembler, EachCellDecodesItsOwnCharacters) {
    const std::vector<std::vector<uint16_t>> cells{
        {'a', 'b'},     {0x00E9, 'x'}, {0xD83D, 0xDE00}, {'a', 0xD83D}, {0xDE00, 'b'},
        {0xD83D, 'x'},  {},            {0x6F22},         {0xD83D},      {'c'},
    };
    Fed fed;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < cells.size(); ++i) names.push_back("Text" + std::to_string(i + 1));
    std::vector<std::pair<const char *, std::vector<uint32_t>>> fields;
    for (const std::string &name : names) fields.push_back({name.c_str(), kTextWords});
    fed.Section("Tasks", fields);
    for (int record = 0; record < 2; ++record) {
        for (const auto &units : cells) {
            fed.builder.BeginTextCell();
            for (uint16_t c : units) fed.builder.AppendChar(c);
            fed.builder.EndCell(13);
        }
        fed.builder.SignalBreak(5, 0);
    }
    const auto &records = fed.document.sections[0].records;
    ASSERT_EQ(records.size(), 2u);
    for (const auto &record : records)
        for (std::size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(record[i].text, mpphost::DecodeUtf16(cells[i])) << "cell " << i;
    EXPECT_TRUE(fed.builder.Problems().empty());
}

// A cell left open, by a cell begun inside it or by a new section, takes
// what waited to be decoded with it: a high surrogate at its end is not
// joined to the next cell's low one.
TEST(RecordAssembler, ACellLeftOpenTakesItsWaitingCharactersWithIt) {
    const std::vector<uint16_t> next{0xDE00, 'b'};
    Fed fed;
    fed.Section("Tasks", {{"Text1", kTextWords}});
    fed.builder.BeginTextCell();
    fed.builder.AppendChar(0xD83D);
    fed.builder.BeginTextCell();  // inside the first: it is dropped
    for (uint16_t c : next) fed.builder.AppendChar(c);
    fed.builder.EndCell(13);
    fed.builder.SignalBreak(5, 0);
    fed.builder.BeginTextCell();
    fed.builder.AppendChar(0xD83D);  // the section ends with the cell open
    fed.Section("Resources", {{"Name", kTextWords}});
    fed.builder.BeginTextCell();
    for (uint16_t c : next) fed.builder.AppendChar(c);
    fed.builder.EndCell(13);
    fed.builder.SignalBreak(5, 0);
    const auto &sections = fed.document.sections;
    ASSERT_EQ(sections.size(), 2u);
    for (const auto &section : sections) {
        ASSERT_EQ(section.records.size(), 1u) << section.section.name;
        EXPECT_EQ(section.records[0][0].text, mpphost::DecodeUtf16(next)) << section.section.name;
    }
    EXPECT_EQ(fed.builder.Problems().size(), 1u);
}

// The builder's calls for characters and cells, made on the builder itself
// or, as the filter makes them, through the routines it installs, which
// take the common cases themselves and leave the others to those calls.
struct Routed : Fed {
    bool throughRoutines = false;
    mpphost::OutputTable table;
    Routed() { builder.Install(table); }
    MppUserWord User() { return builder.UserWord(); }
    void Char(uint16_t c) {
        if (!throughRoutines) return builder.AppendChar(c);
        reinterpret_cast<MppSOAppendCharFn>(table.Get(MPP_SO_APPEND_CHAR))(c, User(), 0);
    }
    void Text() {
        if (!throughRoutines) return builder.BeginTextCell();
        reinterpret_cast<MppSOBeginTextCellFn>(table.Get(MPP_SO_BEGIN_TEXT_CELL))(User(), 0);
    }
    void Value(const void *value) {
        if (!throughRoutines) return builder.BeginValueCell(value);
        reinterpret_cast<MppSOBeginValueCellFn>(table.Get(MPP_SO_BEGIN_VALUE_CELL))(value, User(), 0);
    }
    void End() {
        if (!throughRoutines) return builder.EndCell(13);
        reinterpret_cast<MppSOEndCellFn>(table.Get(MPP_SO_END_CELL))(13, User(), 0);
    }
    void Chars(const std::u16string &text) {
        for (char16_t c : text) Char(static_cast<uint16_t>(c));
    }
};

// What a document's calls make of it, through the builder's calls or its
// routines: the cells as handed and shown, the properties and the problems.
std::vector<std::string> Made(bool throughRoutines) {
    Routed fed;
    fed.throughRoutines = throughRoutines;
    uint32_t id = 5;
    fed.builder.BeginProperty(0, id, &id);
    fed.Chars(u"Subject \u00E9");
    fed.builder.EndProperty(0, -1);
    fed.Section("Resources", {{"Name", kTextWords},
                              {"ID", kTextWords},
                              {"a", kTextWords},
                              {"b", kTextWords},
                              {"Standard Rate", kTextWords}});
    // Records longer than the room a record starts with, so that it grows
    // at text and value cells alike; more cells than fields, so that most
    // value cells are of fields not declared. A value's member is 8 bytes,
    // whatever its field reads of it.
    for (int record = 0; record < 3; ++record) {
        for (int i = 0; i < 90 + record; ++i) {
            const uint64_t member = (uint64_t{7} << 40) + static_cast<uint64_t>(i);
            if (i % 3 == 0) {
                fed.Text();
                fed.Chars(u"ab\u00E9\U0001F600");
            } else if (i % 3 == 1) {
                fed.Value(&member);
                fed.Chars(u" hrs");
            } else {
                fed.Value(i % 2 == 1 ? &member : nullptr);  // a value cell without a member
            }
            fed.End();
        }
        fed.builder.SignalBreak(5, 0);
    }
    // Cells begun inside others, characters and ends outside any cell.
    const uint64_t member = 42;
    fed.Text();
    fed.Chars(u"x");
    fed.Value(&member);
    fed.Chars(u"y");
    fed.Text();
    fed.End();
    fed.End();
    fed.Char('z');
    for (int i = 0; i < 3; ++i) {
        fed.Text();
        fed.End();
    }
    fed.builder.SignalBreak(5, 0);
    fed.builder.SignalBreak(3, 0);
    // The project's cells, of 8-bit text, and its values of 4 bytes where
    // the resources' fifth was of 8.
    fed.builder.SetDocumentCharSet(1, 0, 0);
    fed.Section("Project", {{"Project", kTextWords},
                            {"Start", kDateWords},
                            {"c", kTextWords},
                            {"d", kTextWords},
                            {"e", kTextWords}});
    fed.Text();
    fed.Chars(u"Plan \u00E9");
    fed.End();
    const uint32_t narrow[4] = {8271, 1, 2, 3};
    for (const uint32_t &value : narrow) {
        fed.Value(&value);
        fed.End();
    }
    fed.builder.SignalBreak(5, 0);
    fed.builder.SignalBreak(3, 0);

    std::vector<std::string> made;
    for (const auto &property : fed.document.properties) made.push_back("property " + property.text);
    for (const auto &section : fed.document.sections)
        for (const auto &record : section.records) {
            made.push_back(section.section.name + " record of " + std::to_string(record.size()));
            for (const auto &cell : record)
                made.push_back((cell.handed.isValue ? "value " : "text ") +
                               std::to_string(cell.handed.number) + " [" + mpphost::HandedText(cell) +
                               "] [" + cell.text + "]");
        }
    for (const std::string &problem : fed.builder.Problems()) made.push_back("problem " + problem);
    return made;
}

TEST(RecordAssembler, ItsRoutinesMakeOfEveryCallWhatItsOwnCallsMake) {
    const std::vector<std::string> direct = Made(false);
    // The document is what the calls above make of it, so that the two
    // ways are compared on every case.
    EXPECT_EQ(std::count(direct.begin(), direct.end(), "property Subject \u00E9"), 1);
    EXPECT_EQ(std::count_if(direct.begin(), direct.end(),
                            [](const std::string &m) { return m.rfind("problem ", 0) == 0; }),
              8);
    EXPECT_NE(std::find(direct.begin(), direct.end(), "text 0.000000 [Plan \u00E9] [Plan \u00E9]"),
              direct.end());
    EXPECT_EQ(direct, Made(true));
}

TEST(RecordAssembler, NoticesRecordsThatDoNotFitTheirFields) {
    Fed fed;
    fed.builder.breakAnswer = 1;
    fed.Section("Resources", {{"a", kTextWords}, {"b", kTextWords}});
    fed.builder.BeginTextCell();
    fed.builder.EndCell(13);
    EXPECT_EQ(fed.builder.SignalBreak(5, 0), 1);
    // A row without cells is no record and no problem.
    EXPECT_EQ(fed.builder.SignalBreak(5, 0), 1);
    fed.builder.EndCell(13);
    fed.builder.AppendChar('x');
    EXPECT_EQ(fed.document.sections[0].records.size(), 1u);
    EXPECT_EQ(fed.builder.Problems().size(), 3u);
}

TEST(RecordAssembler, AbortEndsTheCallByUnwinding) {
    Fed fed;
    EXPECT_THROW(fed.builder.Abort(30), mpphost::HostAbort);
    EXPECT_EQ(fed.builder.Aborts(), std::vector<uint16_t>{30});
}

}  // namespace

namespace {

MppFieldDescription Description(uint16_t quantity, uint16_t form, uint32_t flags = 0, double perUnit = 0) {
    MppFieldDescription d{};
    d.size = sizeof d;
    d.quantity = quantity;
    d.valueForm = form;
    d.flags = flags;
    d.perUnit = perUnit;
    return d;
}

// The builder reads each value cell in the form its field's description
// gives, shows it by the description's quantity and perUnit, and finds a
// task's name and outline fields by the description's flags, wherever they
// are; the host's own tables would read every one of these otherwise.
TEST(RecordAssembler, ReadsAndShowsCellsAsTheFieldsAreDescribed) {
    mpptest::CollectedDocument document;
    mpptest::Collector collector(document);
    mpphost::RecordAssembler builder(collector, MPP_FILE_TYPE_PROJECT98);
    builder.StartSection(2, 0, 0);
    builder.SetSectionName("Tasks");
    builder.BeginFieldList();
    const std::pair<const char *, MppFieldDescription> fields[] = {
        {"Notes", Description(MPP_QUANTITY_TEXT, MPP_VALUE_NONE)},
        {"Name", Description(MPP_QUANTITY_TEXT, MPP_VALUE_NONE, MPP_FIELD_TASK_NAME)},
        {"Level", Description(MPP_QUANTITY_INTEGER, MPP_VALUE_U32, MPP_FIELD_OUTLINE_LEVEL, 1)},
        {"Number", Description(MPP_QUANTITY_TEXT, MPP_VALUE_NONE, MPP_FIELD_OUTLINE_NUMBER)},
        {"Cost", Description(MPP_QUANTITY_COST, MPP_VALUE_LE_DOUBLE, 0, 100)},
        {"Units", Description(MPP_QUANTITY_PERCENT, MPP_VALUE_S32, 0, 100)},
        {"Slack", Description(MPP_QUANTITY_DURATION, MPP_VALUE_U32, 0, 600)},
        {"Delay", Description(MPP_QUANTITY_DURATION, MPP_VALUE_FLOAT, MPP_FIELD_UNIT_IN_TEXT)},
    };
    for (const auto &[name, description] : fields) {
        uint8_t record[68] = {};
        std::memcpy(record + 8, name, std::strlen(name));
        builder.DefineField(record);
        builder.DescribeField(&description);
    }
    builder.EndFieldList();
    const auto text = [&](const std::string &t) {
        builder.BeginTextCell();
        for (char c : t) builder.AppendChar(static_cast<uint8_t>(c));
        builder.EndCell(13);
    };
    const auto value = [&](const void *v, const std::string &words) {
        builder.BeginValueCell(v);
        for (char c : words) builder.AppendChar(static_cast<uint8_t>(c));
        builder.EndCell(13);
    };
    text("    1.1 Notes");
    text("    1.1 Design");
    const uint32_t level = 2, slack = 6000;
    value(&level, "");
    text("1.1");
    const double cost = 12345;
    value(&cost, "");
    const int32_t units = -5000;
    value(&units, "");
    value(&slack, " hrs");
    const float delay = 2;
    value(&delay, " edays");
    builder.SignalBreak(MPP_BREAK_RECORD, 0);

    ASSERT_EQ(document.sections.size(), 1u);
    const mpptest::CollectedSection &tasks = document.sections[0];
    EXPECT_EQ(tasks.section.fields[4].type, "cost");
    EXPECT_TRUE(tasks.section.fields[4].described);
    ASSERT_EQ(tasks.records.size(), 1u);
    const mpphost::Record &record = tasks.records[0];
    EXPECT_EQ(record[0].text, "    1.1 Notes");
    EXPECT_EQ(record[1].text, "Design");
    EXPECT_EQ(mpphost::HandedText(record[1]), "    1.1 Design");
    EXPECT_EQ(record[4].value, 123.45);
    EXPECT_EQ(record[4].text, "123.45");
    EXPECT_EQ(record[5].value, -50.0);
    EXPECT_EQ(record[5].text, "-50%");
    EXPECT_EQ(record[6].text, "10 hrs");
    EXPECT_EQ(record[7].value, 48.0);
    EXPECT_EQ(record[7].text, "2 edays");
    EXPECT_TRUE(builder.Problems().empty());
}

// A field of Tasks, Resources or Assignments that came without a
// description is described from the host's tables; a description that comes
// without its field, or too short, is a problem and describes nothing.
TEST(RecordAssembler, FieldsWithoutADescriptionAreDescribedByTheHost) {
    mpptest::CollectedDocument document;
    mpptest::Collector collector(document);
    mpphost::RecordAssembler builder(collector, MPP_FILE_TYPE_PROJECT2000);
    builder.StartSection(2, 0, 0);
    builder.SetSectionName("Tasks");
    builder.BeginFieldList();
    MppFieldDescription shortOne = Description(MPP_QUANTITY_COST, MPP_VALUE_DOUBLE);
    shortOne.size = 8;
    builder.DescribeField(&shortOne);  // before any field
    uint8_t name[68] = {};
    std::memcpy(name + 8, "Name", 4);
    builder.DefineField(name);
    builder.DescribeField(&shortOne);
    uint8_t duration[68] = {};
    std::memcpy(duration + 8, "Duration", 8);
    const uint32_t words[5] = {3, 0, 8, 2, 1};  // of declaration kind 8
    std::memcpy(duration + 48, words, sizeof words);
    builder.DefineField(duration);
    builder.EndFieldList();
    const mpphost::Section &tasks = document.sections.at(0).section;
    EXPECT_FALSE(tasks.fields[0].described);
    EXPECT_EQ(tasks.fields[0].quantity, mpphost::Quantity::Text);
    EXPECT_TRUE(tasks.fields[0].Has(MPP_FIELD_TASK_NAME));
    EXPECT_EQ(tasks.fields[1].quantity, mpphost::Quantity::Duration);
    EXPECT_EQ(tasks.fields[1].valueForm, MPP_VALUE_FLOAT);
    EXPECT_TRUE(tasks.fields[1].Has(MPP_FIELD_UNIT_IN_TEXT));
    EXPECT_EQ(builder.Problems().size(), 2u);
}

// Slot MPP_SO_DESCRIBE_FIELD is supplied by a listener that takes the
// descriptions alone: the builder, a tee around it, and a recorder asked to
// record them; a recorder by default does not, so that its calls are those
// of a host without the slot.
TEST(OutputTable, TheDescriptionSlotIsSetForListenersThatTakeIt) {
    mpptest::CollectedDocument document;
    mpptest::Collector collector(document);
    mpphost::RecordAssembler builder(collector, MPP_FILE_TYPE_PROJECT2000);
    mpphost::Recorder plain, describing;
    describing.recordsDescriptions = true;
    mpphost::CallTee tee(builder, plain);
    struct Case {
        const char *what;
        mpphost::OutputListener *listener;
        bool set;
    };
    for (const Case &c : {Case{"builder", &builder, true}, Case{"recorder", &plain, false},
                          Case{"describing recorder", &describing, true}, Case{"tee", &tee, true}}) {
        mpphost::OutputTable table;
        c.listener->Install(table);
        EXPECT_EQ(table.Get(MPP_SO_DESCRIBE_FIELD) != nullptr, c.set) << c.what;
    }
    mpphost::OutputTable table;
    describing.Install(table);
    const MppFieldDescription d = Description(MPP_QUANTITY_WORK, MPP_VALUE_LE_DOUBLE, 0, 60000);
    reinterpret_cast<MppSODescribeFieldFn>(table.Get(MPP_SO_DESCRIBE_FIELD))(&d, describing.UserWord(), 0);
    ASSERT_EQ(describing.Calls().size(), 1u);
    EXPECT_EQ(describing.Calls()[0].slot, MPP_SO_DESCRIBE_FIELD);
    EXPECT_EQ(describing.Calls()[0].args[1], uint64_t{MPP_QUANTITY_WORK});
    EXPECT_EQ(describing.Calls()[0].args[2], uint64_t{MPP_VALUE_LE_DOUBLE});
}

}  // namespace

namespace {

// The host's descriptions of the fields of a filter that gives none, by
// the field's words, place and version.
TEST(LegacyDescriptions, DescribeTheFieldsByTheirWordsPlaceAndVersion) {
    using mpphost::SectionKind;
    const uint32_t work98[5] = {14, 0, 184, 2, 1}, duration[5] = {3, 0, 8, 2, 1}, slack[5] = {14, 0, 200, 0, 1},
                   percent98[5] = {14, 2, 168, 0, 1}, percent2000[5] = {14, 2, 24, 0, 1},
                   units[5] = {4, 2, 168, 2, 1}, text[5] = {0, 0, 0, 0, 1}, none[5] = {};
    struct Case {
        const char *what;
        SectionKind section;
        uint16_t field, fileType;
        const uint32_t (&words)[5];
        uint16_t quantity, form;
        uint32_t flags;
        double perUnit;
    };
    constexpr uint16_t k98 = MPP_FILE_TYPE_PROJECT98, k2000 = MPP_FILE_TYPE_PROJECT2000;
    const Case cases[] = {
        {"work", SectionKind::Tasks, 5, k98, work98, MPP_QUANTITY_WORK, MPP_VALUE_S64, 0, 60000},
        {"duration", SectionKind::Tasks, 1, k2000, duration, MPP_QUANTITY_DURATION, MPP_VALUE_FLOAT,
         MPP_FIELD_UNIT_IN_TEXT, 0},
        {"slack", SectionKind::Tasks, 26, k98, slack, MPP_QUANTITY_DURATION, MPP_VALUE_U32, 0, 600},
        {"98 percent", SectionKind::Tasks, 8, k98, percent98, MPP_QUANTITY_PERCENT, MPP_VALUE_U32, 0, 100},
        {"2000 percent", SectionKind::Tasks, 8, k2000, percent2000, MPP_QUANTITY_PERCENT, MPP_VALUE_U32, 0, 1},
        {"98 assignment units", SectionKind::Assignments, 40, k98, percent98, MPP_QUANTITY_PERCENT, MPP_VALUE_S64,
         0, 1},
        {"units", SectionKind::Assignments, 40, k2000, units, MPP_QUANTITY_PERCENT, MPP_VALUE_LE_DOUBLE, 0, 100},
        {"not applicable", SectionKind::Resources, 23, k98, text, MPP_QUANTITY_TEXT, MPP_VALUE_U32,
         MPP_FIELD_NA_MEANS_EMPTY, 0},
        {"task name", SectionKind::Tasks, 0, k98, text, MPP_QUANTITY_TEXT, MPP_VALUE_U32, MPP_FIELD_TASK_NAME, 0},
        {"outline number", SectionKind::Tasks, 68, k2000, text, MPP_QUANTITY_TEXT, MPP_VALUE_U32,
         MPP_FIELD_OUTLINE_NUMBER, 0},
        {"words of no kind", SectionKind::Tasks, 3, k2000, none, MPP_QUANTITY_TEXT, MPP_VALUE_DAY, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MppFieldDescription d{};
        ASSERT_TRUE(mpphost::LegacyDescription(c.section, c.field, c.fileType, c.words, d));
        EXPECT_EQ(d.size, sizeof d);
        EXPECT_EQ(d.quantity, c.quantity);
        EXPECT_EQ(d.valueForm, c.form);
        EXPECT_EQ(d.flags, c.flags);
        EXPECT_EQ(d.perUnit, c.perUnit);
    }
    MppFieldDescription d{};
    EXPECT_FALSE(mpphost::LegacyDescription(SectionKind::Project, 0, k98, text, d));
}

}  // namespace
