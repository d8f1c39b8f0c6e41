// Every calendar of a file, read by the filter and handed to a host that
// sets MPP_SO_CALENDAR: its IDs, name, week and exceptions, in both
// versions, from fixtures and from the real files.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "calendar_builder.h"
#include "loader/filter_session.h"
#include "mppfilter/mppfilter_project.h"
#include "project_tree.h"
#include "storage/compound_file.h"
#include "test_support.h"

namespace {

using mppfixtures::StoredCalendar;
using mppfixtures::StoredDay;
using mppfixtures::Version;

// Holds a calendar copied out of the callback's record into owned strings and vectors, so the
// tests can compare it after the session has closed.
struct Seen {
    uint32_t id, base, resource;
    std::string name;
    std::array<MppCalendarDay, 7> week;
    std::vector<MppCalendarException> exceptions;
};

// The host's side of the calendar slot. The user word must be the address of a vector of Seen, as
// CalendarsOf passes it; nothing checks the cast. Calendars are appended as they arrive, and the
// tests rely on that order.
void Collect(const MppCalendar *c, MppUserWord user, MppUserWord) {
    Seen seen{c->uniqueId, c->baseUniqueId, c->resourceUniqueId, c->name, {}, {}};
    for (int d = 0; d < 7; ++d) seen.week[d] = c->week[d];
    seen.exceptions.assign(c->exceptions, c->exceptions + c->exceptionCount);
    reinterpret_cast<std::vector<Seen> *>(user)->push_back(seen);
}

// The calendars the filter sends after the Project section's record.
std::vector<Seen> CalendarsOf(std::unique_ptr<mpphost::HandleTable> handles, uint16_t fileType) {
    // Declared before the session so that it outlives it: the session carries this vector's
    // address as the user word.
    std::vector<Seen> seen;
    mpphost::OutputTable table;
    table.Set(MPP_SO_CALENDAR, &Collect);
    mpphost::FilterSession session(mpptest::Filter(), table, reinterpret_cast<MppUserWord>(&seen), 0);
    // An ASSERT cannot be used here, since it returns void from a function that has a result. A
    // failed open is recorded and the run goes on.
    EXPECT_EQ(session.Open(handles->Root(), fileType), MPP_OK);
    // One section and one read are enough, because the calendars follow the first section's
    // record.
    session.Section();
    session.Read();
    session.Close(handles->Root());
    return seen;
}

// What differs between the file formats: the fixture writer to call, the file type to open with,
// and the number of spans a stored day has room for.
struct VersionCase {
    const char *name;
    Version version;
    uint16_t fileType;
    void (*set)(mpphost::TreeEntry &, const std::vector<StoredCalendar> &);
    uint16_t spanSlots;
};
// GoogleTest finds this by argument lookup and prints the case's name in failures in place of its
// raw bytes.
void PrintTo(const VersionCase &v, std::ostream *os) { *os << v.name; }

const VersionCase kVersions[] = {
    {"Project98", Version::Project98, MPP_FILE_TYPE_PROJECT98, &mppfixtures::SetCalendars98, 3},
    {"Project2000", Version::Project2000, MPP_FILE_TYPE_PROJECT2000, &mppfixtures::SetCalendars2000, 5},
};

// Makes the round trip most tests use: the calendars are written into a fresh tree of the case's
// version, then read back through the filter.
std::vector<Seen> Read(const VersionCase &v, const std::vector<StoredCalendar> &calendars) {
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(v.version);
    v.set(tree, calendars);
    return CalendarsOf(mpptest::Handles(std::move(tree)), v.fileType);
}

// With both defaults this makes a base calendar; a base and a resource number make a resource
// calendar. Days left alone keep StoredDay's own default, which reads back as the standard day in
// a base calendar and as "base" in a resource calendar.
StoredCalendar Calendar(uint32_t id, std::u16string name, bool keepsTimes,
                        uint32_t base = mppfixtures::kNoCalendarNumber,
                        uint32_t resource = mppfixtures::kNoCalendarNumber) {
    StoredCalendar c{};
    c.uniqueId = id;
    c.baseUniqueId = base;
    c.resourceUniqueId = resource;
    c.name = std::move(name);
    c.keepsTimes = keepsTimes;
    return c;
}

// Gives a day its own times. Spans are a start and a length in tenths of a minute: {5400, 1200}
// starts at minute 540 and lasts 120, so it shows as "540-660". An empty list makes a day off.
StoredDay Day(std::vector<mppfixtures::StoredSpan> spans) { return {false, std::move(spans), {}}; }

// "from-to,from-to" in minutes, "off", or "base".
std::string Shown(const MppCalendarDay &day) {
    // The two kinds without times are settled first. A working day that arrived with no spans
    // would show as an empty string, so it cannot pass for "off".
    if (day.kind == MPP_DAY_AS_BASE) return "base";
    if (day.kind == MPP_DAY_NONWORKING) return "off";
    std::string out;
    for (int i = 0; i < day.spanCount; ++i)
        out += (i ? "," : "") + std::to_string(day.spans[i].from) + "-" + std::to_string(day.spans[i].to);
    return out;
}

// 08:00 to 12:00 and 13:00 to 17:00, in minutes from midnight.
const std::string kStandard = "480-720,780-1020";

class Calendars : public testing::TestWithParam<VersionCase> {};
// Each test runs once per row of kVersions, with the row's name as the suffix in place of an
// index.
INSTANTIATE_TEST_SUITE_P(BothVersions, Calendars, testing::ValuesIn(kVersions),
                         [](const auto &param) { return std::string(param.param.name); });

TEST_P(Calendars, ABaseCalendarKeepsItsOwnWeekAndTheStandardDayWhereItKeepsTheDefault) {
    StoredCalendar night = Calendar(6, u"Night Shift", true);
    night.week[0] = Day({});                                        // Sunday off
    // 13800 + 600 = 14400 tenths, exactly 1440 minutes: a span may end at midnight itself.
    night.week[1] = Day({{13800, 600}});                            // 23:00 to the day's end
    // Three spans fill the Project 98 day completely, as its spanSlots is 3.
    night.week[2] = Day({{0, 1800}, {2400, 2400}, {13800, 600}});   // three spans
    const auto seen = Read(GetParam(), {night});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].id, 6u);
    // No base and no resource are reported as all bits set, not as 0, because 0 is a resource
    // number in use.
    EXPECT_EQ(seen[0].base, 0xFFFFFFFFu);
    EXPECT_EQ(seen[0].resource, 0xFFFFFFFFu);
    EXPECT_EQ(seen[0].name, "Night Shift");
    EXPECT_EQ(Shown(seen[0].week[0]), "off");
    EXPECT_EQ(Shown(seen[0].week[1]), "1380-1440");
    EXPECT_EQ(Shown(seen[0].week[2]), "0-180,240-480,1380-1440");
    // Days 3 and 6 were never set: the default is the standard day on a Wednesday and no work on a
    // Saturday.
    EXPECT_EQ(Shown(seen[0].week[3]), kStandard);
    EXPECT_EQ(Shown(seen[0].week[6]), "off");
    EXPECT_TRUE(seen[0].exceptions.empty());
}

TEST_P(Calendars, AResourceCalendarDiffersOnOneDayAndComesAfterTheBaseCalendars) {
    StoredCalendar own = Calendar(3, u"Stored", true, 1, 7);
    own.week[3] = Day({{5400, 1200}});  // Wednesday 09:00-11:00
    const StoredCalendar standard = Calendar(1, u"Standard", false);
    // Stored with the resource calendar first, so the filter has to reorder them. Ordering by ID
    // would give the same result here; the resource file below, where 6 comes before 2, shows that
    // base calendars go first whatever their IDs.
    const auto seen = Read(GetParam(), {own, standard});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, 1u);
    EXPECT_EQ(seen[0].name, "Standard");
    for (int d = 1; d <= 5; ++d) EXPECT_EQ(Shown(seen[0].week[d]), kStandard) << d;
    EXPECT_EQ(Shown(seen[0].week[0]), "off");
    EXPECT_EQ(seen[1].id, 3u);
    EXPECT_EQ(seen[1].base, 1u);
    EXPECT_EQ(seen[1].resource, 7u);
    EXPECT_EQ(seen[1].name, "") << "the program names a resource calendar after its resource";
    for (int d = 0; d < 7; ++d) EXPECT_EQ(Shown(seen[1].week[d]), d == 3 ? "540-660" : "base") << d;
}

TEST_P(Calendars, ExceptionsAreRangesOfDaysWorkingInTheirSpansOrNot) {
    StoredCalendar c = Calendar(1, u"Standard", true);
    c.exceptions = {{11262, 11266, Day({})},                   // 2014-10-31 .. 2014-11-04
                    {11270, 11270, Day({{4800, 1200}})},       // one day, 08:00-10:00
                    {11280, 11275, Day({})}};                  // backwards: left out
    const auto seen = Read(GetParam(), {c});
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen[0].exceptions.size(), 2u);
    // Stored days count from Julian day 2445700, so 11262 becomes 2456962. Both ends belong to the
    // range, which is why a single day has equal ends.
    EXPECT_EQ(seen[0].exceptions[0].fromJulianDay, 2445700 + 11262);
    EXPECT_EQ(seen[0].exceptions[0].toJulianDay, 2445700 + 11266);
    EXPECT_EQ(Shown(seen[0].exceptions[0].day), "off");
    EXPECT_EQ(seen[0].exceptions[1].fromJulianDay, seen[0].exceptions[1].toJulianDay);
    EXPECT_EQ(Shown(seen[0].exceptions[1].day), "480-600");
}

TEST_P(Calendars, HostileCountsAndSpansAreCutToWhatTheBlockHolds) {
    StoredCalendar c = Calendar(2, u"Odd", true);
    // The first span is 60 to 120. The second would end at 13000 + 2000 = 15000 tenths, beyond the
    // day's 14400, and is dropped whole, not shortened.
    c.week[1] = Day({{600, 600}, {13000, 2000}});  // the second runs past midnight: left out
    // Claims far more spans than the day has slots, so reading by the count alone would run on
    // into other data.
    c.week[1].storedCount = 60000;
    // Minute 2000 is past 1440. With its one span dropped the day must come out as "off", not as a
    // working day without times.
    c.week[2] = Day({{20000, 10}});                 // starts after the day: left out
    c.exceptions = {{100, 101, Day({})}};
    c.storedExceptionCount = 65535;
    const auto seen = Read(GetParam(), {c});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(Shown(seen[0].week[1]), "60-120");
    EXPECT_EQ(Shown(seen[0].week[2]), "off");
    EXPECT_EQ(seen[0].exceptions.size(), 1u) << "no more exceptions than the block holds";
    EXPECT_LE(seen[0].week[1].spanCount, GetParam().spanSlots);
}

TEST_P(Calendars, AHostThatDoesNotAskGetsNoCalendarCalls) {
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(GetParam().version);
    GetParam().set(tree, {Calendar(1, u"Standard", false)});
    auto handles = mpptest::Handles(std::move(tree));
    std::vector<Seen> seen;
    // The calendar slot is left unset on purpose, while the user word still points at the vector,
    // so a stray call would have somewhere to show.
    mpphost::OutputTable table;
    mpphost::FilterSession session(mpptest::Filter(), table, reinterpret_cast<MppUserWord>(&seen), 0);
    ASSERT_EQ(session.Open(handles->Root(), GetParam().fileType), MPP_OK);
    session.Section();
    session.Read();
    session.Close(handles->Root());
    EXPECT_TRUE(seen.empty());
    // The control: the same calendar does arrive when the host asks, so the empty result above is
    // not due to a tree without calendars.
    EXPECT_EQ(Read(GetParam(), {Calendar(1, u"Standard", false)}).size(), 1u);
}

// What the later programs write into the Project 2000 format: a base
// calendar with a base of 0, and an entry that holds only an ID (a
// calendar left empty, which the program's exports do not list).
TEST(Calendars2000, ABaseOfZeroIsABaseCalendarAndAnEmptyEntryIsPassedOver) {
    StoredCalendar standard = Calendar(1, u"Standard", false, 0);
    standard.members = 0x015F;
    StoredCalendar empty = Calendar(4, u"", false, 0, 0);
    empty.members = 0x0001;
    // Calendar 2 has no name and a resource of 0, yet it must be kept: neither of these marks an
    // entry as empty. The index 1 picks the Project 2000 row of kVersions.
    const auto seen = Read(kVersions[1], {standard, Calendar(2, u"", false, 1, 0), empty});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, 1u);
    EXPECT_EQ(seen[0].base, 0xFFFFFFFFu);
    EXPECT_EQ(seen[0].name, "Standard");
    EXPECT_EQ(Shown(seen[0].week[1]), kStandard);
    EXPECT_EQ(seen[1].id, 2u);
}

// mpp9resource.mpd's MSP_CALENDARS and MSP_CALENDAR_DATA: seven calendars,
// "Night Shift" (6) with its own week, "Brian Leach"'s (5) based on it.
TEST(CalendarsOfRealFiles, TheResourceFileAgreesWithItsDatabase) {
    const std::string dir = mpptest::CorpusDirectory();
    if (dir.empty()) GTEST_SKIP() << "no corpus";
    mpphost::CompoundFile file = mpphost::OpenCompoundFile(dir + "/mpp9resource.mpp");
    ASSERT_TRUE(file.root);
    const auto seen = CalendarsOf(std::make_unique<mpphost::HandleTable>(std::move(file.root)),
                                  MPP_FILE_TYPE_PROJECT2000);
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[0].id, 1u);
    EXPECT_EQ(seen[0].name, "Standard");
    EXPECT_EQ(seen[1].id, 6u);
    EXPECT_EQ(seen[1].name, "Night Shift");
    // Sunday comes first. Saturday lacks the late span that the days before it have, since Sunday
    // is off.
    const std::array<std::string, 7> night = {"off", "1380-1440", "0-180,240-480,1380-1440",
                                              "0-180,240-480,1380-1440", "0-180,240-480,1380-1440",
                                              "0-180,240-480,1380-1440", "0-180,240-480"};
    for (int d = 0; d < 7; ++d) EXPECT_EQ(Shown(seen[1].week[d]), night[d]) << d;
    // The resource calendars follow the two base calendars, hence the 2 + i below. Calendar 5 is
    // the one based on 6, and resource numbers start at 0.
    const std::array<uint32_t, 5> ids = {2, 3, 4, 5, 7}, bases = {1, 1, 1, 6, 1},
                                   resources = {0, 1, 2, 3, 4};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(seen[2 + i].id, ids[i]);
        EXPECT_EQ(seen[2 + i].base, bases[i]);
        EXPECT_EQ(seen[2 + i].resource, resources[i]);
        for (int d = 0; d < 7; ++d) EXPECT_EQ(Shown(seen[2 + i].week[d]), "base");
    }
}

}  // namespace
