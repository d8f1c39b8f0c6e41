// Resource behaviour both versions share, each case read from a file built
// by each version's own builder: custom fields, the base calendar without
// calendars, the share of work done, both break answers and the reading
// cost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collected_document.h"
#include "large_resources.h"
#include "mppfilter/mppfilter.h"
#include "project98_builder.h"
#include "project_tree.h"
#include "resource2000_builder.h"
#include "resource2000_items.h"
#include "resource98_builder.h"
#include "resource98_items.h"
#include "task_rows.h"
#include "versions.h"

namespace {

constexpr const char *kResources = "Resources";

// A custom field's value as either version keeps it.
struct Custom {
    // Item98 and Item2000 each switch over these kinds, so a new kind needs a case in both before
    // a test can use it.
    enum Kind { Text, Group, Code, Email, Start, Finish, Date, Number, Cost, Duration, Objects, Hyperlink };
    Kind kind;
    // Read only for the numbered fields (Text, Start, Finish, Date, Number, Cost, Duration); the
    // other kinds exist once per resource and leave it 0.
    uint32_t slot = 0;  // Text1 is 1
    double number = 0;  // a day, amount or count; a duration in tenths of a minute
    // `text` serves the four text kinds and the hyperlink's shown text; the two addresses are read
    // for a Hyperlink alone.
    std::u16string text, address = {}, subAddress = {};
};

// Resource `id` (unique ID the same), with its work and custom fields.
struct Resource {
    uint32_t id;
    // Use whole, non-negative amounts here: the Project 98 builder casts them to integers while
    // the Project 2000 builder keeps them as doubles, so a fraction would make the two files
    // differ.
    double work = 0, actualWork = 0;
    std::vector<Custom> custom = {};
};

// Only the last digit of the ID goes into the name, so resources 5 and 15 would share "Resource
// 5".
std::u16string NameOf(uint32_t id) {
    return u"Resource " + std::u16string(1, static_cast<char16_t>(u'0' + id % 10));
}

// Turns one value into a Project 98 item. Texts, object counts and hyperlinks are put into `v` and
// the item refers to them there, so `v` must be the data that is later built into the same file;
// days, numbers and durations do not use it.
mppfixtures::CustomItem Item98(mppfixtures::ChainedData &v, const Custom &c) {
    namespace f = mppfixtures;
    // Worked out for every kind, not just the dates, so `number` must stay within 0 to 65535 even
    // for a cost or a duration: converting a double outside the range of the integer type is
    // undefined.
    const auto day = static_cast<uint16_t>(c.number);
    switch (c.kind) {
        case Custom::Text: return f::TextItem98(v, f::ResourceTextId98(c.slot), c.text);
        case Custom::Group: return f::TextItem98(v, f::kResourceGroupId98, c.text);
        case Custom::Code: return f::TextItem98(v, f::kResourceCodeId98, c.text);
        case Custom::Email: return f::TextItem98(v, f::kResourceEmailId98, c.text);
        case Custom::Start: return f::DayItem98(f::ResourceStartId98(c.slot), day);
        case Custom::Finish: return f::DayItem98(f::ResourceFinishId98(c.slot), day);
        case Custom::Date: return f::DayItem98(f::ResourceDateId98(c.slot), day);
        case Custom::Number: return f::NumberItem98(f::ResourceNumberId98(c.slot), c.number);
        case Custom::Cost: return f::NumberItem98(f::ResourceCostId98(c.slot), c.number);
        case Custom::Duration:
            return f::DurationItem98(f::ResourceDurationId98(c.slot), static_cast<uint32_t>(c.number));
        case Custom::Objects: return f::ObjectsItem98(v, static_cast<uint32_t>(c.number));
        case Custom::Hyperlink: return f::HyperlinkItem98(v, c.text, c.address, c.subAddress);
    }
    // Reached only by a kind without a case above. Leaving out a default label lets a compiler
    // warn about such a kind.
    return {};
}

// Project 98 resources beside one task, on calendar 3 (based on Standard).
mpphost::TreeEntry Resources98(const std::vector<Resource> &resources, bool calendars) {
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project98);
    mppfixtures::Task98 task;
    task.uniqueId = task.taskId = 1;
    task.name = u"Only task";
    mppfixtures::SetTasks98(tree, mppfixtures::BuildTasks98({task}, {}));
    // Shared by all the resources. It collects the data of every item in the loop and is moved
    // into the builder only after the last one, since items made later would have nowhere to go.
    mppfixtures::ChainedData variable;
    std::vector<mppfixtures::Resource98> built;
    for (const Resource &r : resources) {
        mppfixtures::Resource98 b;
        b.uniqueId = b.resourceId = r.id;
        b.name = NameOf(r.id);
        b.calendarNumber = 3;
        b.work = static_cast<uint64_t>(r.work);
        b.actualWork = static_cast<uint64_t>(r.actualWork);
        for (const Custom &c : r.custom) {
            b.custom.push_back(Item98(variable, c));
            // Project 98 keeps a duration's unit in an item of its own, so each Duration adds two
            // items with the same slot. With this unit, 4800 tenths of a minute are 480 minutes
            // and show as "8 hrs".
            if (c.kind == Custom::Duration)  // in hours
                b.custom.push_back(mppfixtures::DurationUnitItem98(mppfixtures::ResourceDurationUnitId98(c.slot), 5));
        }
        built.push_back(b);
    }
    std::vector<mppfixtures::Calendar98> kept;
    // Without calendars the list stays empty, but the resources still name calendar 3. That is the
    // state the "NA" test needs.
    if (calendars) kept = {{1, 0xFFFFFFFF, u"Standard"}, {3, 1, u""}};
    mppfixtures::SetResources98(tree, mppfixtures::BuildResources98(built, kept, std::move(variable)));
    return tree;
}

// The counterpart of Item98. It takes no shared data, as the items made here carry their own
// values; the resource's builder gets them as they are.
mppfixtures::VarItem Item2000(const Custom &c) {
    namespace f = mppfixtures;
    const auto day = static_cast<uint16_t>(c.number);
    switch (c.kind) {
        case Custom::Text: return f::TextItem(f::ResourceTextType2000(c.slot), c.text);
        case Custom::Group: return f::TextItem(f::kResourceGroupType2000, c.text);
        case Custom::Code: return f::TextItem(f::kResourceCodeType2000, c.text);
        case Custom::Email: return f::TextItem(f::kResourceEmailType2000, c.text);
        // The date items take a second number that DayItem98 has no place for. The shared tests
        // expect the day alone, which is why one table of expected cells serves both versions.
        case Custom::Start: return f::DateItem(f::ResourceStartType2000(c.slot), 480, day);
        case Custom::Finish: return f::DateItem(f::ResourceFinishType2000(c.slot), 480, day);
        case Custom::Date: return f::DateItem(f::ResourceDateType2000(c.slot), 480, day);
        case Custom::Number: return f::EightByteItem(f::ResourceNumberType2000(c.slot), c.number);
        case Custom::Cost: return f::EightByteItem(f::ResourceCostType2000(c.slot), c.number);
        case Custom::Duration:
            return f::WordItem(f::ResourceDurationType2000(c.slot), static_cast<uint32_t>(c.number));
        case Custom::Objects: return f::ResourceObjectsItem2000(static_cast<uint32_t>(c.number));
        case Custom::Hyperlink: return f::ResourceHyperlinkItem2000(c.text, c.address, c.subAddress);
    }
    return {};
}

// Project 2000 resources on calendar 3 (based on Standard).
mpphost::TreeEntry Resources2000(const std::vector<Resource> &resources, bool calendars) {
    // Unlike Resources98 this sets no tasks of its own, so a shared test should not depend on what
    // the Tasks section holds.
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project2000);
    std::vector<mppfixtures::Resource2000> built;
    for (const Resource &r : resources) {
        mppfixtures::Resource2000 b;
        b.uniqueId = b.resourceId = r.id;
        b.name = NameOf(r.id);
        b.calendarNumber = 3;
        b.work = r.work;
        b.actualWork = r.actualWork;
        // A duration needs no second item for its unit here, as it does in Resources98.
        for (const Custom &c : r.custom) b.items.push_back(Item2000(c));
        built.push_back(b);
    }
    std::vector<mppfixtures::Calendar2000> kept;
    // Calendar 1 names itself as its base, where the Project 98 list has all ones. Calendar 3
    // points to 1 in both, so both versions must arrive at "Standard".
    if (calendars) kept = {{1, 1, u"Standard", mppfixtures::kCalendar2000PassedOver}, {3, 1, u""}};
    mppfixtures::SetResources2000(tree, mppfixtures::BuildResources2000(built, kept));
    return tree;
}

// What a shared test needs to know of a version. The builders are function pointers with the same
// signatures, so a test body never has to ask which version it runs on.
struct ResourceVersion {
    const char *name;
    uint16_t fileType;
    mpphost::TreeEntry (*resources)(const std::vector<Resource> &resources, bool calendars);
    // Takes just a count, for the tests where the number of resources matters and their contents
    // do not.
    mpphost::TreeEntry (*large)(uint32_t resources);
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const ResourceVersion &version, std::ostream *out) { *out << version.name; }

class ResourceVersions : public testing::TestWithParam<ResourceVersion> {
protected:
    // Builds a new file for the current version on each call, so reads within one test share
    // nothing and can differ in calendars or read mode.
    mpptest::CollectedDocument Read(const std::vector<Resource> &resources, bool calendars = true,
                                    mpptest::ReadMode mode = {}) const {
        return mpptest::ReadTree(GetParam().resources(resources, calendars), GetParam().fileType, mode);
    }
};

std::vector<std::string> Col(const mpptest::CollectedDocument &d, std::string_view field) {
    return mpptest::Column(d, kResources, field);
}
std::string Cell(const mpptest::CollectedDocument &d, std::size_t row, std::string_view field) {
    return mpptest::Field(d, kResources, row, field);
}

TEST_P(ResourceVersions, CustomFieldsAndTheirTexts) {
    using C = Custom;
    // The slots include both ends of several ranges (Text1 and Text30, Date1 and Date10, Cost1 and
    // Cost10), where a wrong mapping from slot to field would show. The three hyperlinks cover an
    // address alone, one with a sub-address, and one followed by another item.
    const std::vector<Resource> resources = {
        {1, 0, 0,
         {{C::Group, 0, 0, u"Steelray"}, {C::Code, 0, 0, u"10"}, {C::Email, 0, 0, u"a@b.c"},
          {C::Text, 1, 0, u"one"}, {C::Text, 30, 0, u"thirty"}, {C::Start, 1, 10000, u""},
          {C::Finish, 10, 10001, u""}, {C::Date, 1, 10002, u""}, {C::Date, 10, 9002, u""},
          {C::Number, 20, 2.5, u""}, {C::Cost, 1, 123, u""}, {C::Cost, 10, 1000, u""},
          {C::Duration, 1, 4800, u""}, {C::Objects, 0, 2, u""},
          {C::Hyperlink, 0, 0, u"", u"http://x", u""}}},
        {2, 0, 0, {{C::Hyperlink, 0, 0, u"Text", u"http://y", u"part"}}},
        {3, 0, 0, {{C::Hyperlink, 0, 0, u"Site", u"http://x", u"top"}, {C::Objects, 0, 0, u""}}},
    };
    struct Shown {
        std::size_t row;
        const char *field, *text;
    };
    const Shown expected[] = {
        {0, "Group", "Steelray"},        {0, "Code", "10"},
        {0, "Email Address", "a@b.c"},   {0, "Text1", "one"},
        {0, "Text30", "thirty"},         {0, "Start1", "10000"},
        {0, "Finish10", "10001"},        {0, "Date1", "10002"},
        {0, "Date10", "9002"},           {0, "Number20", "2.5"},
        {0, "Cost1", "123"},             {0, "Cost10", "1000"},
        {0, "Duration1", "8 hrs"},       {0, "Objects", "2"},
        {0, "Hyperlink Href", "http://x"}, {0, "Hyperlink Address", "http://x"},
        {0, "Hyperlink", ""},            {0, "Hyperlink SubAddress", ""},
        {0, "Text2", ""},                {0, "Start2", "NA"},
        {1, "Hyperlink Href", "http://y#part"}, {1, "Hyperlink", "Text"},
        {1, "Hyperlink Address", "http://y"},   {1, "Hyperlink SubAddress", "part"},
        {2, "Hyperlink Href", "http://x#top"},  {2, "Hyperlink", "Site"},
        {2, "Hyperlink Address", "http://x"},   {2, "Hyperlink SubAddress", "top"},
        {2, "Objects", "0"},
    };
    const auto d = Read(resources);
    for (const Shown &s : expected)
        EXPECT_EQ(Cell(d, s.row, s.field), s.text) << "resource " << s.row + 1 << ", " << s.field;
}

TEST_P(ResourceVersions, WithoutCalendarsTheBaseCalendarIsNA) {
    // The same resource is read with and without calendars, so the first line proves that the "NA"
    // in the second comes from the missing calendars and not from the resource.
    EXPECT_EQ(Col(Read({{1}}), "Base Calendar"), (std::vector<std::string>{"Standard"}));
    EXPECT_EQ(Col(Read({{1}}, false), "Base Calendar"), (std::vector<std::string>{"NA"}));
}

TEST_P(ResourceVersions, WorkDoneIsZeroPercentWithoutWork) {
    // Work is 0 while actual work is not, so the share would be a division by zero. The answer
    // must be a plain 0, whatever the actual work is.
    const auto d = Read({{1, 0, 100}, {2, 0, 5}});
    EXPECT_EQ(Col(d, "% Work Complete"), (std::vector<std::string>{"0", "0"}));
}

TEST_P(ResourceVersions, BothBreakAnswersWalkTheSameRows) {
    mpptest::ReadMode stepwise;
    stepwise.breakAnswer = 1;
    stepwise.restoreSaveBlock = true;
    // The file is built twice because each read takes over the tree it is given.
    const auto a = mpptest::ReadTree(GetParam().large(25), GetParam().fileType);
    const auto b = mpptest::ReadTree(GetParam().large(25), GetParam().fileType, stepwise);
    // Guards the comparison below: two reads that both delivered nothing would have equal columns.
    EXPECT_EQ(mpptest::SectionRecords(a, kResources).size(), 25u);
    for (const char *field : {"ID", "Resource Name", "Base Calendar"}) EXPECT_EQ(Col(a, field), Col(b, field)) << field;
}

TEST_P(ResourceVersions, ReadingCostGrowsLinearlyWithTheResources) {
    // The builder itself is passed, not a finished tree, so that files of different sizes can be
    // made and their costs compared.
    mpptest::ExpectLinearCost(GetParam().large, GetParam().fileType, kResources);
}

// Runs each TEST_P above once per entry, with VersionName supplying the suffix of the test's name.
// A further version needs an entry here with both of its builders, and then takes part in all of
// these tests.
INSTANTIATE_TEST_SUITE_P(
    BothVersions, ResourceVersions,
    testing::Values(ResourceVersion{"Project98", MPP_FILE_TYPE_PROJECT98, &Resources98,
                                    &mppfixtures::LargeResources98},
                    ResourceVersion{"Project2000", MPP_FILE_TYPE_PROJECT2000, &Resources2000,
                                    &mppfixtures::LargeResources2000}),
    mpptest::VersionName());

}  // namespace
