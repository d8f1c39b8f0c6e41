// Project 98 resources end to end: which records are resources, how each
// field is read and shown, custom-field records and base calendars (what
// both versions share is in resource_versions_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>

#include "collected_document.h"
#include "field_names.h"
#include "reading/read_file.h"
#include "loader/filter_library.h"
#include "mppfilter/mppfilter.h"
#include "project98_builder.h"
#include "project_tree.h"
#include "resource98_builder.h"
#include "resource98_items.h"
#include "task_rows.h"
#include "test_support.h"

namespace {

using mppfixtures::Calendar98;
using mppfixtures::ChainedData;
using mppfixtures::Resource98;

constexpr const char *kResources = "Resources";

// The default name ends in one digit, the last of the ID, so R(1) is "Resource 1" but R(12) would
// be "Resource 2". Tests that need distinct names must keep to IDs that differ in their last digit
// or pass a name.
Resource98 R(uint32_t id, std::u16string name = u"") {
    Resource98 r;
    r.uniqueId = id;
    r.resourceId = id;
    r.name = name.empty() ? u"Resource " + std::u16string(1, static_cast<char16_t>(u'0' + id % 10))
                          : name;
    // Calendar 3 of kCalendars is based on calendar 1, so a resource left as R makes it shows
    // "Standard" as its base calendar.
    r.calendarNumber = 3;
    return r;
}

// Each entry is a number, the number of the calendar it is based on, and a name. Calendars 1 and 2
// are base calendars, marked by all ones in the second place; 3 and 4 have no name of their own
// and lead to 1 and 2.
const std::vector<Calendar98> kCalendars = {
    {1, 0xFFFFFFFF, u"Standard"}, {2, 0xFFFFFFFF, u"Night Shift"}, {3, 1, u""}, {4, 2, u""}};

// Builds a whole Project 98 file in memory and runs it through the filter. `variable` must be the
// same ChainedData that the resources' custom items were added to, because those items hold
// positions in it; an item made from another one would point at the wrong bytes.
mpptest::CollectedDocument Read(std::vector<Resource98> resources,
                                std::vector<Calendar98> calendars = kCalendars,
                                ChainedData variable = {}, bool withTasks = true) {
    mppfixtures::ProjectTreeOptions options;
    // The storage is left out of the tree altogether, and the task streams are then not set
    // either, so the reader meets a file with no tasks rather than an empty task table.
    if (!withTasks) options.omitStorages = {"TBkndTask"};
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project98, options);
    if (withTasks) {
        mppfixtures::Task98 task;
        task.uniqueId = task.taskId = 1;
        task.name = u"Only task";
        mppfixtures::SetTasks98(tree, mppfixtures::BuildTasks98({task}, {}));
    }
    mppfixtures::SetResources98(
        tree, mppfixtures::BuildResources98(resources, calendars, std::move(variable)));
    return mpptest::ReadTree(std::move(tree), MPP_FILE_TYPE_PROJECT98);
}

// One field's values down all the resource rows, in the order delivered, so a comparison with it
// checks the row count and the order as well.
std::vector<std::string> Col(const mpptest::CollectedDocument &d, std::string_view field) {
    return mpptest::Column(d, kResources, field);
}
std::string Cell(const mpptest::CollectedDocument &d, std::size_t row, std::string_view field) {
    return mpptest::Field(d, kResources, row, field);
}

TEST(Resources98, DeliveredInIdOrderUntilTheFirstMissingId) {
    // The records are stored as 2, 1, 4. Sorting gives 1, 2, 4, and since 3 is missing the
    // delivery ends after 2, so resource 4 never appears.
    const auto d = Read({R(2), R(1), R(4)});
    EXPECT_EQ(Col(d, "ID"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Col(d, "Resource Name"), (std::vector<std::string>{"Resource 1", "Resource 2"}));
    // Each record must carry a cell for each field of the section, filled or not; adding or
    // removing a resource field changes this number.
    for (const auto &record : mpptest::SectionRecords(d, kResources)) EXPECT_EQ(record.size(), 171u);
    EXPECT_TRUE(d.problems.empty()) << testing::PrintToString(d.problems);
}

TEST(Resources98, AResourceWithoutCustomFieldsIsStillAResource) {
    // The word at 192 is 0 when a resource has no custom fields.
    Resource98 plain = R(1);
    Resource98 custom = R(2);
    ChainedData variable;
    // The item is made before `variable` is moved into Read, since making it is what puts the text
    // there.
    custom.custom = {mppfixtures::TextItem98(variable, mppfixtures::ResourceTextId98(1), u"t")};
    const auto d = Read({plain, custom}, kCalendars, std::move(variable));
    EXPECT_EQ(Col(d, "ID"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Col(d, "Text1"), (std::vector<std::string>{"", "t"}));
}

TEST(Resources98, AFileWithoutATaskStreamStillFindsItsResources) {
    const auto d = Read({R(1), R(2)}, kCalendars, {}, false);
    // There is no "Tasks" section at all here, yet the sections around it keep their order.
    EXPECT_EQ(d.SectionNames(), (std::vector<std::string>{"Project", "Resources", "Assignments"}));
    EXPECT_EQ(Col(d, "Resource Name"), (std::vector<std::string>{"Resource 1", "Resource 2"}));
}

TEST(Resources98, FixedRecordValues) {
    Resource98 r = R(1, u"Wade");
    r.initials = u"WG";
    r.standardRate = 12.5;
    r.overtimeRate = 20;
    r.standardRateUnit = 7;  // any unit shows "/hr"
    // Stored in hundredths of a percent: 15000 / 100 = 150. The value cell keeps 15000, and only
    // the shown text becomes "150%".
    r.maxUnitsStored = 15000;  // 150%
    r.work = 4800;
    r.actualWork = 2400;
    // 2^33 + 5 is 8589934597. A reader that kept just the low 32 bits would show 5, so the small
    // remainder makes a lost upper half obvious.
    r.baselineWork = (uint64_t{1} << 33) + 5;  // past 32 bits
    r.cost = 400000;
    r.baselineCost = 100;
    r.costPerUse = 1500;
    r.accrueAt = 2;
    r.workgroup = 1;
    r.availableFromDay = 100;
    // All ones in a day word means no date and must come out as "NA", while the 100 in the field
    // before it is shown as a day number.
    r.availableToDay = 0xFFFF;
    // Bits 6, 11 and 21 are set and the rest are clear. The table below checks flags that come out
    // as "Yes" and as "No", so a shifted bit position shows up in one or the other.
    r.flagWord = 0x00200840;
    const auto d = Read({r});
    // "% Work Complete" is derived: 2400 of 4800 is one half, given as 5000 hundredths of a
    // percent. The two variances are expected as 0 although cost (400000) and baseline cost (100)
    // differ, so they are not that difference.
    const std::pair<const char *, std::string> expected[] = {
        {"Resource Name", "Wade"},         {"Initials", "WG"},        {"Max Units", "15000"},         {"Standard Rate", "12.5/hr"},
        {"Overtime Rate", "20/hr"},        {"Cost Per Use", "1500"},      {"Accrue At", "End"},        {"Base Calendar", "Standard"},
        {"Work", "4800 hrs"},    {"Cost", "400000"},   {"% Work Complete", "5000"},      {"Baseline Cost", "100"},
        {"Cost Variance", "0"},           {"Baseline Work", "8589934597 hrs"},              {"Actual Work", "2400 hrs"},
        {"Work Variance", "0 hrs"},       {"Available From", "100"},      {"Available To", "NA"},        {"Cost Rate Table", "NA"},
        {"Assignment", "No"},          {"Can Level", "Yes"},      {"Flag1", "Yes"},       {"Flag2", "No"},
        {"Flag6", "Yes"},         {"Flag11", "Yes"},     {"Flag20", "No"},       {"Date1", "NA"},
    };
    for (const auto &[field, text] : expected) EXPECT_EQ(Cell(d, 0, field), text) << field;
    EXPECT_EQ(mpptest::CellNamed(d, kResources, 0, "Max Units").text, "150%") << "max units as shown";
}

TEST(Resources98, ValuesPastTheNameTablesGiveEmptyCells) {
    Resource98 r = R(1);
    // Both numbers lie beyond the last name the filter has for their field. The cell must be
    // empty, not a neighbouring name or a bare number.
    r.accrueAt = 4;
    r.workgroup = 5;
    const auto d = Read({r});
    EXPECT_EQ(Cell(d, 0, "Accrue At"), "");
    EXPECT_EQ(Cell(d, 0, "Workgroup"), "");
}

TEST(Resources98, TextReferencesWithATopByteAreNone) {
    namespace f = mppfixtures;
    // A group reference past 0xFFFFFF is not followed; the same position for
    // the code is.
    const uint32_t far = 0x01000000;
    Resource98 r = R(1);
    r.custom = {{f::kResourceGroupId98, f::PositionReference(far)},
                {f::kResourceCodeId98, f::PositionReference(far)}};
    Resource98 noName = R(2);
    // The name reference is stored complemented: ~0x00FFFFFF is 0xFF000000, whose top byte is not
    // zero, so it counts as no name. This word takes the place of the reference to the "Resource
    // 2" that R set.
    noName.storedNameWord = 0x00FFFFFF;  // complements to 0xFF000000
    const auto d = Read({r, noName});
    EXPECT_EQ(Cell(d, 0, "Group"), "");
    EXPECT_EQ(Cell(d, 1, "Resource Name"), "") << "no name, and the row is still there";
    EXPECT_EQ(Col(d, "ID"), (std::vector<std::string>{"1", "2"}));
}

TEST(Resources98, HyperlinkItemsTwiceAndOddByteCounts) {
    namespace f = mppfixtures;
    ChainedData v;
    Resource98 r = R(1);
    // A long address, then a second hyperlink item with a short one: each
    // text is read into a buffer of its own size.
    r.custom = {
        f::HyperlinkItem98(v, u"first text", u"http://a-long-address.example", u""),
        f::HyperlinkItem98(v, u"2nd", u"http://b", u""),
    };
    // A sub-item of 7 bytes holds three whole characters.
    Resource98 odd = R(2);
    mppfixtures::LeBytes record;
    // The first number counts the whole record, itself included: 12 bytes up to the sub-item, 12
    // for the sub-item's own head, and 7 of text, 31 in all. The text is "abc" in 6 bytes plus one
    // stray byte; 7 / 2 gives 3 characters, so the 'd' is dropped.
    record.U32(12 + 12 + 7).Zeros(8).U32(7).U32(1).Zeros(4).Utf16(u"abc", false).U8('d');
    odd.custom = {{f::kResourceHyperlinkId98, f::PositionReference(v.Add(record.Take()))}};
    const auto d = Read({r, odd}, kCalendars, std::move(v));
    EXPECT_EQ(Cell(d, 0, "Hyperlink"), "2nd");
    EXPECT_EQ(Cell(d, 0, "Hyperlink Address"), "http://b");
    EXPECT_EQ(Cell(d, 1, "Hyperlink Address"), "abc");
}

TEST(Resources98, BaseCalendarNames) {
    Resource98 onStandard = R(1);   // calendar 3, based on 1
    Resource98 onNight = R(2);
    onNight.calendarNumber = 4;     // based on 2
    Resource98 unknown = R(3);
    // No calendar has this number, so the lookup fails at its first step. For calendar 1 it fails
    // at the second, where the base is all ones. Both give an empty cell.
    unknown.calendarNumber = 99;
    Resource98 base = R(4);
    base.calendarNumber = 1;        // a base calendar: its base names no calendar
    const auto d = Read({onStandard, onNight, unknown, base});
    EXPECT_EQ(Col(d, "Base Calendar"), (std::vector<std::string>{"Standard", "Night Shift", "", ""}));
}

TEST(Resources98, ElevenCalendarsGrowTheTable) {
    // Calendar n is named with the letter 'a' + n, so calendar 1 is "Calendar b". The resource is
    // on calendar 11, whose base is 1, so the right answer needs both the last entry and the first
    // to be found.
    std::vector<Calendar98> calendars;
    for (uint32_t n = 1; n <= 11; ++n)
        calendars.push_back({n, 1, u"Calendar " + std::u16string(1, static_cast<char16_t>(u'a' + n))});
    Resource98 r = R(1);
    r.calendarNumber = 11;
    EXPECT_EQ(Cell(Read({r}, calendars), 0, "Base Calendar"), "Calendar b");
}

TEST(Resources98, ACalendarStreamOfManyRecordsIsReadInOnePass) {
    // 100,000 calendar records, most of them damaged (all-ones numbers and
    // references), and the resource's calendar last.
    std::vector<Calendar98> calendars(100000, {0xFFFFFFFF, 0xFFFFFFFF, u""});
    // The name is in the first record and the reference to it in the last, so "Standard" comes out
    // only if the 99,998 damaged records between them neither end the reading nor displace either
    // one.
    calendars.front() = {1, 0xFFFFFFFF, u"Standard"};
    calendars.back() = {7, 1, u""};
    Resource98 r = R(1);
    r.calendarNumber = 7;
    EXPECT_EQ(Cell(Read({r}, calendars), 0, "Base Calendar"), "Standard");
}

TEST(Resources98, AShortResourceStreamGivesEmptyResourcesAndAssignments) {
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project98);
    mppfixtures::Task98 task;
    task.uniqueId = task.taskId = 1;
    task.name = u"Only task";
    mppfixtures::SetTasks98(tree, mppfixtures::BuildTasks98({task}, {}));
    // This puts 784 zero bytes in the place of the resource records. Both sections must still be
    // announced, with no records in them.
    mppfixtures::SetStream(tree, {"   1", "TBkndRsc", "FixFix   0"}, std::vector<uint8_t>(784, 0));
    const auto d = mpptest::ReadTree(std::move(tree), MPP_FILE_TYPE_PROJECT98);
    EXPECT_EQ(d.SectionNames(),
              (std::vector<std::string>{"Project", "Tasks", "Resources", "Assignments"}));
    EXPECT_TRUE(mpptest::SectionRecords(d, kResources).empty());
    EXPECT_TRUE(mpptest::SectionRecords(d, "Assignments").empty());
}

// A real Project 98 file whose resources have no custom fields: all ten are
// delivered, with the names the file gives them.
TEST(Resources98, TheDeletedAssignmentsFileKeepsItsResources) {
    const std::string corpus = mpptest::CorpusDirectory();
    if (corpus.empty()) GTEST_SKIP() << "no corpus folder";
    const std::string path =
        corpus + "/assignment__assignment-deletion__deleted-resource-assignments-mpp8-project98.mpp";
    std::vector<std::string> names;
    // A local class cannot use the variables of the function around it, so the sink reaches the
    // list through a pointer, which must be set before the file is read.
    struct Names : mpphost::DocumentSink {
        std::vector<std::string> *names;
        void AddRecord(const mpphost::Section &s, const mpphost::Record &r) override {
            // The sink is handed the records of each section, so others are passed over here. The
            // field is looked up by name, which keeps the test independent of the column order.
            if (s.kind == mpphost::SectionKind::Resources)
                names->push_back(r.at(mpptest::FieldIndex(s, "Resource Name")).text);
        }
    } sink;
    sink.names = &names;
    mpphost::ReadOptions options;
    options.filterLibrary = mpphost::FilterLibrary::DefaultPath();
    options.sink = &sink;
    ASSERT_EQ(mpphost::ReadFile(path, options).outcome, mpphost::ReadOutcome::Ok);
    // This has to stop the test on failure, because front() and back() below are undefined on an
    // empty list.
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), "Resource 1");
    EXPECT_EQ(names.back(), "Resource 10");
}

}  // namespace
