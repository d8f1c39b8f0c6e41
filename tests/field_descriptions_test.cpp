// Field descriptions: the assembler reads and shows cells as the filter
// describes their fields, a field that came without one holds text, and
// the output table supplies the slot to the listeners that take it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "collected_document.h"
#include "fed_assembler.h"
#include "reading/read_file.h"
#include "test_support.h"
#include "output/call_tee.h"
#include "output/output_table.h"
#include "output/recorder.h"

namespace {

using mpphost::SectionKind;
using mpptest::Description;

// The assembler reads each value cell in the form its field's description
// gives, shows it by the description's quantity and perUnit, and finds a
// task's name and outline fields by the description's flags, wherever they
// are in the section.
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
    EXPECT_EQ(tasks.section.fields[4].quantity, mpphost::Quantity::Cost);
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

// A field that came without a description holds text, whatever its type
// words say: the host reads no value of a field it was not told the form
// of. A description that comes without its field, or too short, is a
// problem and describes nothing.
TEST(RecordAssembler, FieldsWithoutADescriptionHoldText) {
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
    for (const mpphost::Field &field : tasks.fields) {
        SCOPED_TRACE(field.name);
        EXPECT_FALSE(field.described);
        EXPECT_EQ(field.quantity, mpphost::Quantity::Text);
        EXPECT_EQ(field.valueForm, MPP_VALUE_NONE);
        EXPECT_EQ(field.flags, 0u);
    }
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

// A field described as a flag holds "Yes", "No" or nothing in every record
// of both samples and of the real files with resources and assignments,
// and every field there whose cells are all "Yes" or "No" (a custom text
// aside) is described so.
TEST(FieldDescriptions, FlagsAreTheFieldsOfYesAndNo) {
    const std::string corpus = std::string(MPP_EXAMPLES_DIR) + "/../../shared/corpus/";
    std::vector<std::string> files = {std::string(MPP_EXAMPLES_DIR) + "/sample98.mpp",
                                      std::string(MPP_EXAMPLES_DIR) + "/sample2000.mpp"};
    for (const char *name : {"legacy__sample98.mpp", "mpp9resource.mpp"})
        if (std::ifstream(corpus + name)) files.push_back(corpus + name);
    for (const std::string &path : files) {
        SCOPED_TRACE(path);
        mpptest::CollectedDocument document;
        mpptest::Collector collector(document);
        mpphost::ReadOptions options;
        options.loadedFilter = &mpptest::Filter();
        options.sink = &collector;
        const auto result = mpphost::ReadFile(path, options);
        ASSERT_EQ(result.outcome, mpphost::ReadOutcome::Ok) << result.message;
        std::size_t flags = 0;
        for (const auto &section : document.sections) {
            if (section.records.empty()) continue;
            for (std::size_t f = 0; f < section.section.fields.size(); ++f) {
                const mpphost::Field &field = section.section.fields[f];
                std::size_t yesNo = 0, other = 0;
                for (const auto &record : section.records) {
                    const std::string &text = record[f].text;
                    if (text == "Yes" || text == "No") ++yesNo;
                    else if (!text.empty()) ++other;
                }
                const bool marked = field.Has(MPP_FIELD_YES_NO);
                flags += marked;
                if (marked) EXPECT_EQ(other, 0u) << section.section.name << " " << field.name;
                else if (yesNo > 0 && other == 0 && field.name.rfind("Text", 0) != 0)
                    ADD_FAILURE() << section.section.name << " " << field.name << " holds Yes and No only";
            }
        }
        EXPECT_GE(flags, 32u);
    }
}

}  // namespace
