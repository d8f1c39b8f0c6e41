// Field descriptions: the assembler reads and shows cells as the filter
// describes their fields, the host describes those that came without one,
// and the output table supplies the slot to the listeners that take it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "document/legacy_descriptions.h"
#include "fed_assembler.h"
#include "output/call_tee.h"
#include "output/output_table.h"
#include "output/recorder.h"

namespace {

using mpphost::SectionKind;
using mpptest::Description;

// The assembler reads each value cell in the form its field's description
// gives, shows it by the description's quantity and perUnit, and finds a
// task's name and outline fields by the description's flags, wherever they
// are; the host's own tables would read every one of these otherwise.
TEST(RecordAssembler, ReadsAndShowsCellsAsTheFieldsAreDescribed) {
    mpptest::CollectedDocument document;
    mpptest::Collector collector(document);
    mpphost::RecordAssembler assembler(collector, MPP_FILE_TYPE_PROJECT98);
    assembler.StartSection(2, 0, 0);
    assembler.SetSectionName("Tasks");
    assembler.BeginFieldList();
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
        assembler.DefineField(record);
        assembler.DescribeField(&description);
    }
    assembler.EndFieldList();
    const auto text = [&](const std::string &t) {
        assembler.BeginTextCell();
        for (char c : t) assembler.AppendChar(static_cast<uint8_t>(c));
        assembler.EndCell(13);
    };
    const auto value = [&](const void *v, const std::string &words) {
        assembler.BeginValueCell(v);
        for (char c : words) assembler.AppendChar(static_cast<uint8_t>(c));
        assembler.EndCell(13);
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
    assembler.SignalBreak(MPP_BREAK_RECORD, 0);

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
    EXPECT_TRUE(assembler.Problems().empty());
}

// A field of Tasks, Resources or Assignments that came without a
// description is described from the host's tables; a description that comes
// without its field, or too short, is a problem and describes nothing.
TEST(RecordAssembler, FieldsWithoutADescriptionAreDescribedByTheHost) {
    mpptest::CollectedDocument document;
    mpptest::Collector collector(document);
    mpphost::RecordAssembler assembler(collector, MPP_FILE_TYPE_PROJECT2000);
    assembler.StartSection(2, 0, 0);
    assembler.SetSectionName("Tasks");
    assembler.BeginFieldList();
    MppFieldDescription shortOne = Description(MPP_QUANTITY_COST, MPP_VALUE_DOUBLE);
    shortOne.size = 8;
    assembler.DescribeField(&shortOne);  // before any field
    uint8_t name[68] = {};
    std::memcpy(name + 8, "Name", 4);
    assembler.DefineField(name);
    assembler.DescribeField(&shortOne);
    uint8_t duration[68] = {};
    std::memcpy(duration + 8, "Duration", 8);
    const uint32_t words[5] = {3, 0, 8, 2, 1};  // of declaration kind 8
    std::memcpy(duration + 48, words, sizeof words);
    assembler.DefineField(duration);
    assembler.EndFieldList();
    const mpphost::Section &tasks = document.sections.at(0).section;
    EXPECT_FALSE(tasks.fields[0].described);
    EXPECT_EQ(tasks.fields[0].quantity, mpphost::Quantity::Text);
    EXPECT_TRUE(tasks.fields[0].Has(MPP_FIELD_TASK_NAME));
    EXPECT_EQ(tasks.fields[1].quantity, mpphost::Quantity::Duration);
    EXPECT_EQ(tasks.fields[1].valueForm, MPP_VALUE_FLOAT);
    EXPECT_TRUE(tasks.fields[1].Has(MPP_FIELD_UNIT_IN_TEXT));
    EXPECT_EQ(assembler.Problems().size(), 2u);
}

// Slot MPP_SO_DESCRIBE_FIELD is supplied by a listener that takes the
// descriptions alone: the assembler, a tee around it, and a recorder asked to
// record them; a recorder by default does not, so that its calls are those
// of a host without the slot.
TEST(OutputTable, TheDescriptionSlotIsSetForListenersThatTakeIt) {
    mpptest::CollectedDocument document;
    mpptest::Collector collector(document);
    mpphost::RecordAssembler assembler(collector, MPP_FILE_TYPE_PROJECT2000);
    mpphost::Recorder plain, describing;
    describing.recordsDescriptions = true;
    mpphost::CallTee tee(assembler, plain);
    struct Case {
        const char *what;
        mpphost::OutputListener *listener;
        bool set;
    };
    for (const Case &c : {Case{"assembler", &assembler, true}, Case{"recorder", &plain, false},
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

}  // namespace
