// The fields each section declares: counts, kinds, type words and names.
#include <gtest/gtest.h>

#include <set>

#include "collected_document.h"
#include "index_streams.h"
#include "assignments/assignment_fields.h"
#include "cells/task_names.h"
#include "field_names.h"
#include "resources/resource_fields.h"
#include "tasks/task_fields.h"
#include "project_tree.h"
#include "strings/string_table.h"
#include "test_support.h"

namespace {

using mppfixtures::ProjectTree;
using mppfixtures::SetStream;
using mppfixtures::Version;

// A file of either version that declares all four sections.
mpphost::TreeEntry FullTree(Version version) {
    mpphost::TreeEntry tree = ProjectTree(version);
    if (version == Version::Project98) {
        // Zeros will do, because the tests look at what the sections declare and not at the values
        // of their records. The spaces in the storage names are part of the names.
        SetStream(tree, {"   1", "TBkndRsc", "FixFix   0"}, std::vector<uint8_t>(800, 0));
        return tree;
    }
    // One record for tasks and one for resources. Both entities need their indexed streams in this
    // format, unlike the single stream that is added for Project 98.
    const std::vector<mppfixtures::IndexedRecord> one = {{1, 7, 7}};
    mppfixtures::SetIndexedEntity(tree, "TBkndTask", mppfixtures::kTaskIndexShape, one);
    mppfixtures::SetIndexedEntity(tree, "TBkndRsc", mppfixtures::kResourceIndexShape, one);
    return tree;
}

// Gives the file type that goes with a tree's version; the two have to be passed to ReadTree as a
// pair.
uint16_t TypeOf(Version version) {
    return version == Version::Project98 ? MPP_FILE_TYPE_PROJECT98 : MPP_FILE_TYPE_PROJECT2000;
}

TEST(Catalogue, EverySectionDeclaresItsFieldCount) {
    for (Version version : {Version::Project98, Version::Project2000}) {
        const auto document = mpptest::ReadTree(FullTree(version), TypeOf(version));
        // Stops the test if a section is missing or out of order, since the checks below take the
        // sections by index.
        ASSERT_EQ(document.SectionNames(),
                  (std::vector<std::string>{"Project", "Tasks", "Resources", "Assignments"}));
        // The counts are the same in both versions: the formats differ in how some fields are
        // declared, not in how many there are.
        EXPECT_EQ(document.sections[0].section.fields.size(), 7u);
        EXPECT_EQ(document.sections[1].section.fields.size(), 199u);
        EXPECT_EQ(document.sections[2].section.fields.size(), 171u);
        EXPECT_EQ(document.sections[3].section.fields.size(), 166u);
        // Every field of an entity section comes with its description.
        for (const auto &section : document.sections)
            for (const auto &field : section.section.fields)
                EXPECT_EQ(field.described, section.section.name != "Project")
                    << section.section.name << " " << field.name;
    }
}

// Fields at their places with the names and quantities the scheduling
// program gives them: a Project 98 task's priority is a word, a Project 2000
// task's a number.
struct FieldCase {
    // One expected field. The place is a zero-based index and, like the name, holds for both
    // versions; only the quantity is given twice.
    const char *section;
    std::size_t place;
    const char *name;
    mpphost::Quantity quantity98;
    mpphost::Quantity quantity2000;
};

TEST(Catalogue, NamesAndQuantitiesOfFieldsInBothVersions) {
    using Q = mpphost::Quantity;
    // Takes in the first and last field of each entity section, so a row added or lost in between
    // shows up: the last places 198, 170 and 165 are the counts 199, 171 and 166 less one.
    const FieldCase cases[] = {
        {"Tasks", 0, "Task Name", Q::Text, Q::Text},
        {"Tasks", 1, "Duration", Q::Duration, Q::Duration},
        {"Tasks", 2, "Start", Q::Date, Q::Date},
        {"Tasks", 5, "Work", Q::Work, Q::Work},
        {"Tasks", 6, "Cost", Q::Cost, Q::Cost},
        {"Tasks", 7, "Priority", Q::Text, Q::Integer},
        {"Tasks", 8, "% Complete", Q::Percent, Q::Percent},
        {"Tasks", 26, "Free Slack", Q::Duration, Q::Duration},
        {"Tasks", 36, "Work Variance", Q::Work, Q::Work},
        {"Tasks", 45, "Cost Variance", Q::Cost, Q::Cost},
        {"Tasks", 57, "Deadline", Q::Date, Q::Date},
        {"Tasks", 75, "Unique ID Successors", Q::Text, Q::Text},
        {"Tasks", 79, "Cost1", Q::Cost, Q::Cost},
        {"Tasks", 139, "Number1", Q::Number, Q::Number},
        {"Tasks", 198, "Text30", Q::Text, Q::Text},
        {"Resources", 0, "Resource Name", Q::Text, Q::Text},
        {"Resources", 3, "Max Units", Q::Percent, Q::Percent},
        {"Resources", 4, "Standard Rate", Q::Rate, Q::Rate},
        {"Resources", 10, "Unique ID", Q::Integer, Q::Integer},
        {"Resources", 170, "Text30", Q::Text, Q::Text},
        {"Assignments", 0, "ID", Q::Integer, Q::Integer},
        {"Assignments", 1, "Task Name", Q::Text, Q::Text},
        {"Assignments", 2, "Resource Name", Q::Text, Q::Text},
        {"Assignments", 40, "Units", Q::Percent, Q::Percent},
        {"Assignments", 44, "Peak", Q::Percent, Q::Percent},
        {"Assignments", 45, "Work Contour", Q::Text, Q::Text},
        {"Assignments", 46, "Cost1", Q::Cost, Q::Cost},
        {"Assignments", 165, "Text30", Q::Text, Q::Text},
    };
    const auto d98 = mpptest::ReadTree(FullTree(Version::Project98), MPP_FILE_TYPE_PROJECT98);
    const auto d2000 =
        mpptest::ReadTree(FullTree(Version::Project2000), MPP_FILE_TYPE_PROJECT2000);
    // Both documents are read once, ahead of the loop. A place beyond the declared fields makes
    // at() throw, which fails the test instead of reading out of range.
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.name);
        const auto &f98 = d98.Find(c.section)->section.fields.at(c.place);
        const auto &f2000 = d2000.Find(c.section)->section.fields.at(c.place);
        EXPECT_EQ(f98.name, c.name);
        EXPECT_EQ(f2000.name, c.name);
        EXPECT_TRUE(f98.described && f2000.described);
        EXPECT_EQ(f98.quantity, c.quantity98);
        EXPECT_EQ(f2000.quantity, c.quantity2000);
    }
}

// The type words are what a host written for the field records reads: they
// are part of the interface, and two kinds differ between the versions.
TEST(Catalogue, TypeWordsOfTheVersionDependentKinds) {
    const auto d98 = mpptest::ReadTree(FullTree(Version::Project98), MPP_FILE_TYPE_PROJECT98);
    const auto d2000 =
        mpptest::ReadTree(FullTree(Version::Project2000), MPP_FILE_TYPE_PROJECT2000);
    // Finds the field by name, not by place, and copies its words into a vector, which GoogleTest
    // can compare and print as a whole.
    auto words = [](const mpptest::CollectedDocument &d, const char *section, const char *field) {
        const mpphost::Section &s = d.Find(section)->section;
        const auto &w = s.fields.at(mpptest::FieldIndex(s, field)).words;
        return std::vector<uint32_t>(std::begin(w), std::end(w));
    };
    // Kind 2 (work) and kind 6 (percent) differ by version.
    EXPECT_EQ(words(d98, "Tasks", "Work"), (std::vector<uint32_t>{14, 0, 184, 2, 1}));
    // For work the first word changes, 14 against 4; for percent it is the third, 168 against 24.
    // The remaining words are equal in both versions, so a change in any of them also fails here.
    EXPECT_EQ(words(d2000, "Tasks", "Work"), (std::vector<uint32_t>{4, 0, 184, 2, 1}));
    EXPECT_EQ(words(d98, "Tasks", "% Complete"), (std::vector<uint32_t>{14, 2, 168, 0, 1}));
    EXPECT_EQ(words(d2000, "Tasks", "% Complete"), (std::vector<uint32_t>{14, 2, 24, 0, 1}));
    EXPECT_EQ(words(d2000, "Tasks", "Start"), (std::vector<uint32_t>{14, 6, 10567936, 1673, 1}));
    // The Project section's fields carry their names alone.
    for (const auto &field : d2000.Find("Project")->section.fields)
        EXPECT_EQ(std::vector<uint32_t>(std::begin(field.words), std::end(field.words)),
                  (std::vector<uint32_t>{0, 0, 0, 0, 0}))
            << field.name;
}

TEST(Catalogue, NamesLongerThan39CharactersAreCut) {
    const std::string long40(40, 'x');
    // Replaces the string behind the first task field's name, and has to be in place before the
    // tree is read. The text is 40 + 4 = 44 characters long, of which the first 39 are kept.
    mpphost::StringOverride name(79536, long40 + "tail");
    const auto document = mpptest::ReadTree(FullTree(Version::Project98), MPP_FILE_TYPE_PROJECT98);
    EXPECT_EQ(document.Find("Tasks")->section.fields[0].name, std::string(39, 'x'));
    // The neighbouring name is intact, so the long one has not run over into the next field.
    EXPECT_EQ(document.Find("Tasks")->section.fields[1].name, "Duration");
}

TEST(Catalogue, EveryKindOfTheTableIsUsed) {
    for (uint16_t type : {MPP_FILE_TYPE_PROJECT98, MPP_FILE_TYPE_PROJECT2000}) {
        // Starts empty for each file type, because the kind of a row can depend on the version.
        // The three tables are pooled: a kind counts as used if at least one of them has it, and
        // together they must come to 13 in either version.
        std::set<int> seen;
        for (const auto &row : mpp::kTaskFields) seen.insert(mpp::DeclaredKind(row.declaration, type));
        for (const auto &row : mpp::kResourceFields) seen.insert(mpp::DeclaredKind(row.declaration, type));
        for (const auto &row : mpp::kAssignmentFields) seen.insert(mpp::DeclaredKind(row.declaration, type));
        EXPECT_EQ(seen.size(), 13u);
    }
}

// The fields a task's shown name is made with are the ones the filter
// describes as the name, the outline level and the outline number, in
// tasks alone: a name set in for level 3 behind its outline number shows
// plain.
TEST(Catalogue, TheHostFindsTheTaskNameWhereTheDescriptionsSay) {
    for (Version version : {Version::Project98, Version::Project2000}) {
        SCOPED_TRACE(TypeOf(version));
        const auto document = mpptest::ReadTree(FullTree(version), TypeOf(version));
        const mpphost::Section &tasks = document.Find("Tasks")->section;
        const auto fields = mpphost::TaskNameFields::Of(tasks.fields);
        // The three members are used as indexes into the record below, so the test must stop here
        // if one of them was not found.
        ASSERT_TRUE(fields.Complete());
        EXPECT_EQ(fields.name, mpptest::FieldIndex(tasks, "Task Name"));
        EXPECT_EQ(fields.level, mpptest::FieldIndex(tasks, "Outline Level"));
        EXPECT_EQ(fields.number, mpptest::FieldIndex(tasks, "Outline Number"));
        // Assignments have a field called "Task Name" as well, so a search by name alone would
        // find one there. The descriptions must not mark it, or assignment cells would be reworked
        // as if they were tasks.
        for (const char *other : {"Resources", "Assignments"}) {
            const auto none = mpphost::TaskNameFields::Of(document.Find(other)->section.fields);
            EXPECT_EQ(none.name, mpphost::TaskNameFields::kNone) << other;
            EXPECT_EQ(none.level, mpphost::TaskNameFields::kNone) << other;
            EXPECT_EQ(none.number, mpphost::TaskNameFields::kNone) << other;
        }
        // A made-up record with one cell for each declared field, so the indexes found above fit
        // it.
        mpphost::Record record(tasks.fields.size());
        // Eight spaces of indentation and the outline number stand before the name. The level and
        // number cells set next describe that same prefix, and ShowTaskName must take off both
        // parts, leaving "Name".
        record[fields.name].text = "        1.2 Name";
        record[fields.level].value = 3;
        record[fields.number].text = "1.2";
        mpphost::ShowTaskName(record, fields, true);
        EXPECT_EQ(record[fields.name].text, "Name");
    }
}

}  // namespace
