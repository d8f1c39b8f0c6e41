// The record assembler's handling of the call stream: string ids and
// characters in one cell, each cell decoded on its own, cells left open,
// its routines against its calls, records that do not fit and aborts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "document/code_pages.h"
#include "fed_assembler.h"
#include "output/output_table.h"
#include "output/recorder.h"

namespace {

using mpptest::Fed;
using mpptest::kDate;
using mpptest::kInteger;
using mpptest::kRate;
using mpptest::kText;
using mpptest::kUndescribed;

TEST(RecordAssembler, StringIdsAndLiteralsMeetInOneCell) {
    Fed fed;
    fed.Section("Tasks", {{"Priority", kText}});
    fed.assembler.BeginTextCell();
    fed.assembler.AppendChar('[');
    fed.assembler.PutStringById(79853);
    fed.assembler.AppendChar(']');
    fed.assembler.EndCell(13);
    fed.assembler.SignalBreak(5, 0);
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
    std::vector<std::pair<std::string, MppFieldDescription>> fields;
    for (std::size_t i = 0; i < cells.size(); ++i) fields.push_back({"Text" + std::to_string(i + 1), kText});
    fed.Section("Tasks", fields);
    for (int record = 0; record < 2; ++record) {
        for (const auto &units : cells) {
            fed.assembler.BeginTextCell();
            for (uint16_t c : units) fed.assembler.AppendChar(c);
            fed.assembler.EndCell(13);
        }
        fed.assembler.SignalBreak(5, 0);
    }
    const auto &records = fed.document.sections[0].records;
    ASSERT_EQ(records.size(), 2u);
    for (const auto &record : records)
        for (std::size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(record[i].text, mpphost::DecodeUtf16(cells[i])) << "cell " << i;
    EXPECT_TRUE(fed.assembler.Problems().empty());
}

// A cell left open, by a cell begun inside it or by a new section, takes
// what waited to be decoded with it: a high surrogate at its end is not
// joined to the next cell's low one.
TEST(RecordAssembler, ACellLeftOpenTakesItsWaitingCharactersWithIt) {
    const std::vector<uint16_t> next{0xDE00, 'b'};
    Fed fed;
    fed.Section("Tasks", {{"Text1", kText}});
    fed.assembler.BeginTextCell();
    fed.assembler.AppendChar(0xD83D);
    fed.assembler.BeginTextCell();  // inside the first: it is dropped
    for (uint16_t c : next) fed.assembler.AppendChar(c);
    fed.assembler.EndCell(13);
    fed.assembler.SignalBreak(5, 0);
    fed.assembler.BeginTextCell();
    fed.assembler.AppendChar(0xD83D);  // the section ends with the cell open
    fed.Section("Resources", {{"Name", kText}});
    fed.assembler.BeginTextCell();
    for (uint16_t c : next) fed.assembler.AppendChar(c);
    fed.assembler.EndCell(13);
    fed.assembler.SignalBreak(5, 0);
    const auto &sections = fed.document.sections;
    ASSERT_EQ(sections.size(), 2u);
    for (const auto &section : sections) {
        ASSERT_EQ(section.records.size(), 1u) << section.section.name;
        EXPECT_EQ(section.records[0][0].text, mpphost::DecodeUtf16(next)) << section.section.name;
    }
    EXPECT_EQ(fed.assembler.Problems().size(), 1u);
}

// The assembler's calls for characters and cells, made on the assembler itself
// or, as the filter makes them, through the routines it installs, which
// take the common cases themselves and leave the others to those calls.
struct Routed : Fed {
    bool throughRoutines = false;
    mpphost::OutputTable table;
    Routed() { assembler.Install(table); }
    MppUserWord User() { return assembler.UserWord(); }
    void Char(uint16_t c) {
        if (!throughRoutines) return assembler.AppendChar(c);
        reinterpret_cast<MppSOAppendCharFn>(table.Get(MPP_SO_APPEND_CHAR))(c, User(), 0);
    }
    void Text() {
        if (!throughRoutines) return assembler.BeginTextCell();
        reinterpret_cast<MppSOBeginTextCellFn>(table.Get(MPP_SO_BEGIN_TEXT_CELL))(User(), 0);
    }
    void Value(const void *value) {
        if (!throughRoutines) return assembler.BeginValueCell(value);
        reinterpret_cast<MppSOBeginValueCellFn>(table.Get(MPP_SO_BEGIN_VALUE_CELL))(value, User(), 0);
    }
    void End() {
        if (!throughRoutines) return assembler.EndCell(13);
        reinterpret_cast<MppSOEndCellFn>(table.Get(MPP_SO_END_CELL))(13, User(), 0);
    }
    void Chars(const std::u16string &text) {
        for (char16_t c : text) Char(static_cast<uint16_t>(c));
    }
};

// What a document's calls make of it, through the assembler's calls or its
// routines: the cells as handed and shown, the properties and the problems.
std::vector<std::string> Made(bool throughRoutines) {
    Routed fed;
    fed.throughRoutines = throughRoutines;
    uint32_t id = 5;
    fed.assembler.BeginProperty(0, id, &id);
    fed.Chars(u"Subject \u00E9");
    fed.assembler.EndProperty(0, -1);
    fed.Section("Resources", {{"Name", kText},
                              {"ID", kInteger},
                              {"a", kText},
                              {"b", kText},
                              {"Standard Rate", kRate}});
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
        fed.assembler.SignalBreak(5, 0);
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
    fed.assembler.SignalBreak(5, 0);
    fed.assembler.SignalBreak(3, 0);
    // The project's cells, of 8-bit text, and its values of 4 bytes where
    // the resources' fifth was of 8.
    fed.assembler.SetDocumentCharSet(1, 0, 0);
    fed.Section("Project", {{"Project", kUndescribed},
                            {"Start", kUndescribed},
                            {"c", kUndescribed},
                            {"d", kUndescribed},
                            {"e", kUndescribed}});
    fed.Text();
    fed.Chars(u"Plan \u00E9");
    fed.End();
    const uint32_t narrow[4] = {8271, 1, 2, 3};
    for (const uint32_t &value : narrow) {
        fed.Value(&value);
        fed.End();
    }
    fed.assembler.SignalBreak(5, 0);
    fed.assembler.SignalBreak(3, 0);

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
    for (const std::string &problem : fed.assembler.Problems()) made.push_back("problem " + problem);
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
    fed.assembler.breakAnswer = 1;
    fed.Section("Resources", {{"a", kText}, {"b", kText}});
    fed.assembler.BeginTextCell();
    fed.assembler.EndCell(13);
    EXPECT_EQ(fed.assembler.SignalBreak(5, 0), 1);
    // A row without cells is no record and no problem.
    EXPECT_EQ(fed.assembler.SignalBreak(5, 0), 1);
    fed.assembler.EndCell(13);
    fed.assembler.AppendChar('x');
    EXPECT_EQ(fed.document.sections[0].records.size(), 1u);
    EXPECT_EQ(fed.assembler.Problems().size(), 3u);
}

// A text cell shows its text as it came, or nothing where the text is
// blank or is "NA" of a field whose "NA" means no value; either way its
// handed text stays the filter's, record after record. A cell still open
// at a record's end goes on into the next record.
TEST(RecordAssembler, TextCellsShowWhatTheyAreHanded) {
    struct Case {
        const char *handed;
        const char *shownAsText, *shownAsNaEmpty, *shownAsDate;
    };
    const Case cases[] = {
        {"No", "No", "No", "No"}, {"   ", "", "", ""}, {"NA", "NA", "", ""},
        {"", "", "", ""},         {" a ", " a ", " a ", " a "},
    };
    const MppFieldDescription naEmpty = mpptest::Description(MPP_QUANTITY_TEXT, MPP_VALUE_NONE,
                                                             MPP_FIELD_NA_MEANS_EMPTY);
    Fed fed;
    fed.Section("Resources", {{"Text1", kText}, {"Text2", naEmpty}, {"Start", kDate}});
    for (const Case &c : cases) {
        fed.Text(c.handed);
        fed.Text(c.handed);
        fed.Text(c.handed);
        fed.assembler.SignalBreak(5, 0);
    }
    fed.assembler.BeginTextCell();
    fed.assembler.AppendChar('a');
    fed.assembler.SignalBreak(5, 0);
    fed.assembler.AppendChar('b');
    fed.assembler.EndCell(13);
    fed.Text("x");
    fed.Text("NA");
    fed.assembler.SignalBreak(5, 0);
    const auto &records = fed.document.sections[0].records;
    ASSERT_EQ(records.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        const auto &record = records[i];
        EXPECT_EQ(record[0].text, c.shownAsText) << c.handed;
        EXPECT_EQ(record[1].text, c.shownAsNaEmpty) << c.handed;
        EXPECT_EQ(record[2].text, c.shownAsDate) << c.handed;
        for (const auto &cell : record) EXPECT_EQ(mpphost::HandedText(cell), c.handed);
    }
    const auto &last = records.back();
    EXPECT_EQ(last[0].text, "ab");
    EXPECT_EQ(mpphost::HandedText(last[0]), "ab");
    EXPECT_EQ(last[1].text, "x");
    EXPECT_EQ(last[2].text, "");
    EXPECT_EQ(mpphost::HandedText(last[2]), "NA");
}

TEST(RecordAssembler, AbortEndsTheCallByUnwinding) {
    Fed fed;
    EXPECT_THROW(fed.assembler.Abort(30), mpphost::HostAbort);
    EXPECT_EQ(fed.assembler.Aborts(), std::vector<uint16_t>{30});
}

}  // namespace
