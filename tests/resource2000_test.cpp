// Project 2000 resources end to end: the walk of the index with blank rows,
// the fixed record, variable-data keys and base calendar names (what both
// versions share is in resource_versions_test.cpp).
#include <gtest/gtest.h>

#include "collected_document.h"
#include "mppfilter/mppfilter.h"
#include "project_tree.h"
#include "resource2000_builder.h"
#include "resource2000_items.h"
#include "task_rows.h"
#include "test_support.h"

namespace {

using mppfixtures::Calendar2000;
using mppfixtures::Resource2000;

constexpr const char *kResources = "Resources";

// A `uid` of 0 stands for "the same as the ID". The name ends in the ID's last decimal digit, so
// R(12) would be "Resource 2". Calendar 3 leads to "Standard" under kCalendars.
Resource2000 R(uint32_t id, uint32_t uid = 0) {
    Resource2000 r;
    r.resourceId = id;
    r.uniqueId = uid != 0 ? uid : id;
    r.name = u"Resource " + std::u16string(1, static_cast<char16_t>(u'0' + id % 10));
    r.calendarNumber = 3;
    return r;
}

// Base calendars 1 and 2 are passed over by the look-up; calendars 3 and 4
// carry the keys their base calendars' names are kept under.
const std::vector<Calendar2000> kCalendars = {
    {1, 1, u"Standard", mppfixtures::kCalendar2000PassedOver},
    {2, 2, u"Night Shift", mppfixtures::kCalendar2000PassedOver},
    {3, 1, u""},
    {4, 2, u""},
};

// Puts the resources and calendars into an otherwise standard Project 2000 tree and reads it
// through the filter, so a test's results differ only by what it passes here.
mpptest::CollectedDocument Read(const std::vector<Resource2000> &resources,
                                const std::vector<Calendar2000> &calendars = kCalendars,
                                mpptest::ReadMode mode = {}) {
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project2000);
    mppfixtures::SetResources2000(tree, mppfixtures::BuildResources2000(resources, calendars));
    return mpptest::ReadTree(std::move(tree), MPP_FILE_TYPE_PROJECT2000, mode);
}

std::vector<std::string> Col(const mpptest::CollectedDocument &d, std::string_view field) {
    return mpptest::Column(d, kResources, field);
}
std::string Cell(const mpptest::CollectedDocument &d, std::size_t row, std::string_view field) {
    return mpptest::Field(d, kResources, row, field);
}

TEST(Resources2000, MissingIdsBecomeBlankRows) {
    const auto d = Read({R(1), R(2), R(4)});
    EXPECT_EQ(Col(d, "ID"), (std::vector<std::string>{"1", "2", "", "4"}));
    const auto &blank = mpptest::SectionRecords(d, kResources).at(2);
    ASSERT_EQ(blank.size(), 171u);
    for (const auto &cell : blank) EXPECT_EQ(mpptest::Show(cell), "");
    EXPECT_TRUE(d.problems.empty()) << testing::PrintToString(d.problems);
}

TEST(Resources2000, LowestIdAboveOneStartsWithBlankRows) {
    EXPECT_EQ(Col(Read({R(3)}), "ID"), (std::vector<std::string>{"", "", "3"}));
}

TEST(Resources2000, AFarMissingIdCannotAskForEndlessBlankRows) {
    // An index of two entries stands for at most three missing IDs; after
    // those the walk goes on with the next resource it holds.
    EXPECT_EQ(Col(Read({R(1), R(0x80000000u, 2)}), "ID"),
              (std::vector<std::string>{"1", "", "", "", "2147483648"}));
}

TEST(Resources2000, BothBreakAnswersWalkTheSameRows) {
    mpptest::ReadMode stepwise;
    stepwise.breakAnswer = 1;
    stepwise.restoreSaveBlock = true;
    const std::vector<Resource2000> resources = {R(2), R(3), R(6)};
    const auto a = Read(resources);
    const auto b = Read(resources, kCalendars, stepwise);
    EXPECT_EQ(Col(a, "ID"), (std::vector<std::string>{"", "2", "3", "", "", "6"}));
    EXPECT_EQ(Col(a, "ID"), Col(b, "ID"));
    EXPECT_EQ(Col(a, "Resource Name"), Col(b, "Resource Name"));
}

TEST(Resources2000, FixedRecordValues) {
    Resource2000 r = R(1);
    r.standardRate = 12.5;
    r.overtimeRate = 25;
    r.maxUnitsStored = 5000;
    r.work = 120;
    r.actualWork = 30;
    r.baselineWork = 20.5;
    r.cost = 1000;
    r.baselineCost = 1500;
    r.costPerUse = 7;
    r.accrueAt = 1;
    r.workgroup = 2;
    r.availableFromDay = 8000;
    r.flagsA = mppfixtures::kResource2000CanLevel | mppfixtures::kResource2000Overallocated;
    r.flagsB = 0x4000;  // not overallocation
    Resource2000 none = R(2);
    none.actualWork = 5;  // no work: no percentage
    none.flagsB = 0xFFFF;
    const auto d = Read({r, none});
    const std::pair<const char *, std::string> expected[] = {
        {"Resource Name", "Resource 1"}, {"Max Units", "5000"},  {"Standard Rate", "12.5/hr"}, {"Overtime Rate", "25/hr"},   {"Cost Per Use", "7"},
        {"Accrue At", "Start"},      {"Work", "120 hrs"}, {"Cost", "1000"}, {"% Work Complete", "25"},    {"Baseline Cost", "1500"},
        {"Cost Variance", "-500"},      {"Baseline Work", "20.5 hrs"}, {"Actual Work", "30 hrs"}, {"Work Variance", "99 hrs"}, {"Available From", "8000"},
        {"Available To", "NA"},        {"Can Level", "Yes"},  {"Overallocated", "Yes"},    {"Workgroup", "E-mail"}, {"Flag1", "No"},
    };
    for (const auto &[field, text] : expected) EXPECT_EQ(Cell(d, 0, field), text) << field;
    EXPECT_EQ(Cell(d, 1, "% Work Complete"), "0");
    EXPECT_EQ(Cell(d, 1, "Can Level"), "No");
    EXPECT_EQ(Cell(d, 1, "Overallocated"), "No");
}

// Initials are kept among the variable data (the custom fields both
// versions share are in resource_versions_test.cpp).
TEST(Resources2000, InitialsAreAVariableDataItem) {
    Resource2000 r = R(1);
    r.items = {mppfixtures::TextItem(mppfixtures::kResourceInitialsType2000, u"R1")};
    EXPECT_EQ(Cell(Read({r}), 0, "Initials"), "R1");
    EXPECT_EQ(Cell(Read({R(1)}), 0, "Initials"), "");
}

// The custom flags are a word of the index entry, in the order of the
// program's field numbers: Flag10 first, then Flag1 to Flag9, Flag11 to Flag20.
TEST(Resources2000, CustomFlagsAreTheIndexEntrysFlagWord) {
    std::vector<Resource2000> resources;
    for (uint32_t k = 1; k <= 20; ++k) {
        Resource2000 r = R(k);
        r.customFlags = mppfixtures::ResourceFlagBit2000(k);
        resources.push_back(r);
    }
    Resource2000 all = R(21);
    all.customFlags = 0x1FFFFE0;  // bits 5 to 24
    resources.push_back(all);
    const auto d = Read(resources);
    for (uint32_t k = 1; k <= 20; ++k) {
        const std::string flag = "Flag" + std::to_string(k);
        std::vector<std::string> expected(21, "No");
        expected[k - 1] = "Yes";
        expected[20] = "Yes";
        EXPECT_EQ(Col(d, flag), expected) << flag;
    }
}

// Files saved by Project 2013 number the items of a resource two types
// higher (name 0x0300, initials 0x0500), and give every resource a field
// map item two types above the 0x8F00 of Project 2002 to 2010. A map that
// is not one (its two lengths differ, or its first id is no resource
// field's) leaves the numbering alone.
TEST(Resources2000, TheFieldMapItemGivesTheNumberingOfTheTypes) {
    namespace f = mppfixtures;
    auto fieldMap = [](uint16_t type, uint32_t second, uint32_t fieldId) {
        f::VarItem item{type, {}};
        for (uint32_t word : {20u, second, 1u, fieldId, 20u})
            for (int i = 0; i < 4; ++i) item.bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
        return item;
    };
    constexpr uint32_t kResourceField = 0x0C400143;
    struct Case {
        f::VarItem map;
        bool shifted;
    };
    const Case cases[] = {
        {fieldMap(0x9100, 20, kResourceField), true},
        {fieldMap(0x8F00, 20, kResourceField), false},
        {fieldMap(0x9100, 24, kResourceField), false},
        {fieldMap(0x9100, 20, 0x0B400143), false},
    };
    for (const Case &c : cases) {
        Resource2000 r = R(1);
        r.name.clear();
        r.items = {f::TextItem(0x0300, u"Name"), f::WordItem(0x0400, 2),
                   f::TextItem(0x0500, u"N"), c.map};
        const auto d = Read({r});
        SCOPED_TRACE(c.map.type);
        EXPECT_EQ(Cell(d, 0, "Resource Name"), c.shifted ? "Name" : "");
        EXPECT_EQ(Cell(d, 0, "Initials"), c.shifted ? "N" : "Name");
        // Unshifted, the word item lands in the group as a text.
        EXPECT_EQ(Cell(d, 0, "Group").empty(), c.shifted);
    }
}

TEST(Resources2000, ItemRangesCompareTheWholeType) {
    namespace f = mppfixtures;
    Resource2000 r = R(1);
    r.items = {f::TextItem(0x0A05, u"in the first text range"), f::TextItem(0x2701, u"in none")};
    const auto d = Read({r});
    EXPECT_EQ(Cell(d, 0, "Text1"), "in the first text range");
    EXPECT_EQ(Cell(d, 0, "Text30"), "");
}

TEST(Resources2000, UniqueIdsWithTheSameLow16BitsShareTheirItems) {
    namespace f = mppfixtures;
    Resource2000 a = R(1, 5);
    a.items = {f::TextItem(f::ResourceTextType2000(1), u"of 5")};
    Resource2000 b = R(2, 65541);
    b.name.clear();
    b.items = {f::TextItem(f::ResourceTextType2000(2), u"of 65541")};
    const auto d = Read({a, b});
    // Every entry of the key applies, in stream order, to both.
    EXPECT_EQ(Col(d, "Text1"), (std::vector<std::string>{"of 5", "of 5"}));
    EXPECT_EQ(Col(d, "Text2"), (std::vector<std::string>{"of 65541", "of 65541"}));
    EXPECT_EQ(Col(d, "Unique ID"), (std::vector<std::string>{"5", "65541"}));
}

TEST(Resources2000, BaseCalendarNames) {
    Resource2000 night = R(2);
    night.calendarNumber = 4;
    Resource2000 unknown = R(3);
    unknown.calendarNumber = 99;
    Resource2000 passedOver = R(4);
    passedOver.calendarNumber = 1;  // its entry is passed over: no name
    const auto d = Read({R(1), night, unknown, passedOver});
    EXPECT_EQ(Col(d, "Base Calendar"), (std::vector<std::string>{"Standard", "Night Shift", "NA", "NA"}));

    // A name key above 16 bits names no item; a key whose item type lacks
    // bit 8 is no name.
    const auto far = Read({R(1)}, {{1, 1, u"Standard", 0x100}, {3, 0x10001, u""}});
    EXPECT_EQ(Col(far, "Base Calendar"), (std::vector<std::string>{"NA"}));
}

}  // namespace
