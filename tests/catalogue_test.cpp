// The fields each section declares: counts, kinds, type words and names.
#include <gtest/gtest.h>

#include <set>

#include "collected_document.h"
#include "index_streams.h"
#include "assignments/assignment_fields.h"
#include "document/legacy_descriptions.h"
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
        SetStream(tree, {"   1", "TBkndRsc", "FixFix   0"}, std::vector<uint8_t>(800, 0));
        return tree;
    }
    const std::vector<mppfixtures::IndexedRecord> one = {{1, 7, 7}};
    mppfixtures::SetIndexedEntity(tree, "TBkndTask", mppfixtures::kTaskIndexShape, one);
    mppfixtures::SetIndexedEntity(tree, "TBkndRsc", mppfixtures::kResourceIndexShape, one);
    return tree;
}

uint16_t TypeOf(Version version) {
    return version == Version::Project98 ? MPP_FILE_TYPE_PROJECT98 : MPP_FILE_TYPE_PROJECT2000;
}

TEST(Catalogue, EverySectionDeclaresItsFieldCount) {
    for (Version version : {Version::Project98, Version::Project2000}) {
        const auto document = mpptest::ReadTree(FullTree(version), TypeOf(version));
        ASSERT_EQ(document.SectionNames(),
                  (std::vector<std::string>{"Project", "Tasks", "Resources", "Assignments"}));
        EXPECT_EQ(document.sections[0].section.fields.size(), 7u);
        EXPECT_EQ(document.sections[1].section.fields.size(), 199u);
        EXPECT_EQ(document.sections[2].section.fields.size(), 171u);
        EXPECT_EQ(document.sections[3].section.fields.size(), 166u);
        for (const auto &section : document.sections)
            for (const auto &field : section.section.fields)
                EXPECT_NE(field.type, "unknown") << section.section.name << " " << field.name;
    }
}

struct KindCase {
    const char *section;
    std::size_t field;
    int kind98;
    int kind2000;
    const char *name;
};

TEST(Catalogue, KindsAndNamesOfSampleFieldsInBothVersions) {
    const KindCase cases[] = {
        {"Tasks", 0, 5, 5, "Task Name"},       {"Tasks", 1, 8, 8, "Duration"},
        {"Tasks", 2, 1, 1, "Start"},           {"Tasks", 5, 2, 2, "Work"},
        {"Tasks", 7, 5, 4, "Priority"},        {"Tasks", 8, 6, 6, "% Complete"},
        {"Tasks", 26, 9, 9, "Free Slack"},     {"Tasks", 36, 11, 11, "Work Variance"},
        {"Tasks", 45, 10, 10, "Cost Variance"}, {"Tasks", 57, 1, 1, "Deadline"},
        {"Tasks", 75, 5, 5, "Unique ID Successors"},     {"Tasks", 79, 0, 0, "Cost1"},
        {"Tasks", 139, 3, 3, "Number1"},       {"Tasks", 198, 5, 5, "Text30"},
        {"Resources", 0, 5, 5, "Resource Name"}, {"Resources", 3, 12, 12, "Max Units"},
        {"Resources", 4, 7, 7, "Standard Rate"}, {"Resources", 10, 4, 4, "Unique ID"},
        {"Resources", 170, 5, 5, "Text30"},
        {"Assignments", 0, 4, 4, "ID"},        {"Assignments", 1, 5, 5, "Task Name"},
        {"Assignments", 2, 5, 5, "Resource Name"}, {"Assignments", 40, 6, 12, "Units"},
        {"Assignments", 44, 6, 12, "Peak"},    {"Assignments", 45, 5, 5, "Work Contour"},
        {"Assignments", 46, 0, 0, "Cost1"},    {"Assignments", 165, 5, 5, "Text30"},
    };
    const auto d98 = mpptest::ReadTree(FullTree(Version::Project98), MPP_FILE_TYPE_PROJECT98);
    const auto d2000 =
        mpptest::ReadTree(FullTree(Version::Project2000), MPP_FILE_TYPE_PROJECT2000);
    for (const KindCase &c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + std::to_string(c.field));
        const auto &f98 = d98.Find(c.section)->section.fields.at(c.field);
        const auto &f2000 = d2000.Find(c.section)->section.fields.at(c.field);
        EXPECT_EQ(mpphost::KindOfWords(f98.words), c.kind98);
        EXPECT_EQ(mpphost::KindOfWords(f2000.words), c.kind2000);
        EXPECT_EQ(f98.name, c.name);
        EXPECT_EQ(f2000.name, c.name);
    }
}

TEST(Catalogue, TypeWordsOfTheVersionDependentKinds) {
    const auto d98 = mpptest::ReadTree(FullTree(Version::Project98), MPP_FILE_TYPE_PROJECT98);
    const auto d2000 =
        mpptest::ReadTree(FullTree(Version::Project2000), MPP_FILE_TYPE_PROJECT2000);
    auto words = [](const mpptest::CollectedDocument &d, const char *section, std::size_t field) {
        const auto &w = d.Find(section)->section.fields.at(field).words;
        return std::vector<uint32_t>(std::begin(w), std::end(w));
    };
    // Kind 2 (work) and kind 6 (percent) differ by version.
    EXPECT_EQ(words(d98, "Tasks", 5), (std::vector<uint32_t>{14, 0, 184, 2, 1}));
    EXPECT_EQ(words(d2000, "Tasks", 5), (std::vector<uint32_t>{4, 0, 184, 2, 1}));
    EXPECT_EQ(words(d98, "Tasks", 8), (std::vector<uint32_t>{14, 2, 168, 0, 1}));
    EXPECT_EQ(words(d2000, "Tasks", 8), (std::vector<uint32_t>{14, 2, 24, 0, 1}));
    EXPECT_EQ(words(d2000, "Tasks", 2), (std::vector<uint32_t>{14, 6, 10567936, 1673, 1}));
    EXPECT_EQ(words(d2000, "Project", 0), (std::vector<uint32_t>{0, 0, 0, 0, 0}));
}

TEST(Catalogue, NamesLongerThan39CharactersAreCut) {
    const std::string long40(40, 'x');
    mpphost::StringOverride name(79536, long40 + "tail");
    const auto document = mpptest::ReadTree(FullTree(Version::Project98), MPP_FILE_TYPE_PROJECT98);
    EXPECT_EQ(document.Find("Tasks")->section.fields[0].name, std::string(39, 'x'));
    EXPECT_EQ(document.Find("Tasks")->section.fields[1].name, "Duration");
}

TEST(Catalogue, EveryKindOfTheTableIsUsed) {
    for (uint16_t type : {MPP_FILE_TYPE_PROJECT98, MPP_FILE_TYPE_PROJECT2000}) {
        std::set<int> seen;
        for (const auto &row : mpp::kTaskFields) seen.insert(mpp::DeclaredKind(row.declaration, type));
        for (const auto &row : mpp::kResourceFields) seen.insert(mpp::DeclaredKind(row.declaration, type));
        for (const auto &row : mpp::kAssignmentFields) seen.insert(mpp::DeclaredKind(row.declaration, type));
        EXPECT_EQ(seen.size(), 13u);
    }
}

// The host reads a value cell by its own table of forms; for every field
// that can hold a value it must read what the filter's field table says the
// cell holds.
template <class Rows>
void ExpectTheHostReadsTheTable(mpphost::SectionKind section, const Rows &rows) {
    using mpp::ValueForm;
    for (uint16_t type : {MPP_FILE_TYPE_PROJECT98, MPP_FILE_TYPE_PROJECT2000}) {
        const bool is2000 = type == MPP_FILE_TYPE_PROJECT2000;
        for (uint16_t field = 0; field < rows.size(); ++field) {
            SCOPED_TRACE(std::to_string(type) + " field " + std::to_string(field));
            const uint16_t host = mpphost::FormOf(section, field, type);
            switch (rows[field].declaration.form) {
                case ValueForm::Text: break;  // no value cells: nothing to read
                case ValueForm::Unsigned32: EXPECT_EQ(host, MPP_VALUE_U32); break;
                case ValueForm::Signed32: EXPECT_EQ(host, MPP_VALUE_S32); break;
                case ValueForm::Amount:
                    EXPECT_EQ(host, is2000 ? MPP_VALUE_LE_DOUBLE : MPP_VALUE_S64);
                    break;
                case ValueForm::StoredDouble: EXPECT_EQ(host, MPP_VALUE_LE_DOUBLE); break;
                case ValueForm::NativeDouble: EXPECT_EQ(host, MPP_VALUE_DOUBLE); break;
                case ValueForm::Float32: EXPECT_EQ(host, MPP_VALUE_FLOAT); break;
                case ValueForm::DayNumber: EXPECT_EQ(host, MPP_VALUE_DAY); break;
            }
        }
    }
}

TEST(Catalogue, TheHostReadsEveryValueAsTheFieldTablesHoldIt) {
    ExpectTheHostReadsTheTable(mpphost::SectionKind::Tasks, mpp::kTaskFields);
    ExpectTheHostReadsTheTable(mpphost::SectionKind::Resources, mpp::kResourceFields);
    ExpectTheHostReadsTheTable(mpphost::SectionKind::Assignments, mpp::kAssignmentFields);
}

}  // namespace
