// Fields named by their declared names: the place of the one declared so,
// and a clear failure for a name declared never or twice.
#include <gtest/gtest.h>

#include <stdexcept>

#include "field_names.h"

namespace {

// Makes a section of named fields only, in the order given, so a name's place in the list is the
// index a test expects. The list is taken by value because its strings are moved out.
mpphost::Section Declaring(std::vector<std::string> names) {
    mpphost::Section section;
    section.name = "Tasks";
    for (auto &name : names) {
        mpphost::Field field;
        field.name = std::move(name);
        section.fields.push_back(field);
    }
    return section;
}

// Gives the message of the out_of_range that the lookup threw, or an empty string when it found
// the field. An exception of another type passes through and fails the test.
std::string FailureOf(const mpphost::Section &section, std::string_view name) {
    try {
        mpptest::FieldIndex(section, name);
    } catch (const std::out_of_range &failure) {
        return failure.what();
    }
    return "";
}

TEST(FieldNames, FindTheFieldDeclaredUnderTheName) {
    const mpphost::Section section = Declaring({"Task Name", "Duration", "Start", "Finish"});
    EXPECT_EQ(mpptest::FieldIndex(section, "Task Name"), 0u);
    EXPECT_EQ(mpptest::FieldIndex(section, "Finish"), 3u);
    EXPECT_EQ(mpptest::FieldIndex(section, "Start"), 2u);
}

TEST(FieldNames, ANameDeclaredNeverOrTwiceFailsWithTheName) {
    // "Start" stands at 0 and 2: the first match sets the index to 0, and the second, at 2, makes
    // the lookup throw.
    const mpphost::Section section = Declaring({"Start", "Finish", "Start"});
    EXPECT_EQ(FailureOf(section, "Finish"), "");
    EXPECT_EQ(FailureOf(section, "finish"),
              "section \"Tasks\" declares no field \"finish\" among its 3 fields")
        << "names are matched exactly";
    EXPECT_EQ(FailureOf(section, "Start"), "section \"Tasks\" declares the field \"Start\" more than once");
}

TEST(FieldNames, ADocumentWithoutTheSectionOrRowFailsWithTheirNames) {
    mpptest::CollectedDocument document;
    mpptest::CollectedSection tasks;
    tasks.section = Declaring({"ID", "Task Name"});
    // One record of two cells, one for each declared field, so row 0 exists and row 1 is the first
    // past the end.
    tasks.records.emplace_back(2);
    tasks.records[0][1].text = "Design";
    document.sections.push_back(tasks);
    EXPECT_EQ(mpptest::CellNamed(document, "Tasks", 0, "Task Name").text, "Design");
    EXPECT_THROW(mpptest::FieldIndex(document, "Resources", "ID"), std::out_of_range);
    EXPECT_THROW(mpptest::CellNamed(document, "Tasks", 1, "ID"), std::out_of_range);
}

}  // namespace
