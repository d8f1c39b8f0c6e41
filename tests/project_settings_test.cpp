// The project's settings the filter reads from "Props" and the host turns
// into the document model: from fixtures of both versions, and from
// structures fed to the assembler as the filter hands them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "collected_document.h"
#include "fed_assembler.h"
#include "mppfilter/mppfilter_project.h"
#include "project_settings.h"
#include "project_tree.h"

namespace {

using mppfixtures::PropsDate;
using mppfixtures::Version;

// Day 11248 after the date base is 2014-10-17.
constexpr uint16_t kDay17October2014 = 11248;

// Times of day are in tenths of a minute: 4800 is 480 minutes, 08:00, and 11820 is 1182 minutes,
// 19:42. minutesPerDay is in whole minutes. minutesPerWeek is not set here and keeps the fixture's
// default, which the test expects as 2400.
mppfixtures::ProjectSettings FullSettings() {
    mppfixtures::ProjectSettings s;
    s.start = PropsDate{4800, kDay17October2014};
    s.finish = PropsDate{10200, kDay17October2014 + 17};
    s.scheduleFromStart = 0;
    s.creation = PropsDate{11820, kDay17October2014};  // 19:42
    s.lastSaved = PropsDate{11910, kDay17October2014 + 1};
    s.calendarName = u"Standard";
    s.currencySymbol = u"\u00a3";
    s.currencyDigits = 3;
    s.durationFormat = MPP_DURATION_WEEKS;
    s.workUnit = 2;
    s.defaultStart = 5400;   // 09:00
    s.defaultFinish = 10800;  // 18:00
    s.minutesPerDay = 450;
    return s;
}

mpptest::CollectedDocument Read(Version version, const mppfixtures::ProjectSettings &settings,
                                bool ask) {
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(version);
    mppfixtures::SetProjectSettings(tree, version, settings);
    mpptest::ReadMode mode;
    mode.askProjectSettings = ask;
    // The filter is told the file type separately from the tree, so the two have to be chosen from
    // the same version.
    const uint16_t type =
        version == Version::Project98 ? MPP_FILE_TYPE_PROJECT98 : MPP_FILE_TYPE_PROJECT2000;
    return mpptest::ReadTree(std::move(tree), type, mode);
}

// Holds no state; it only carries the version, so that each TEST_P below runs for both file
// formats.
class Settings : public testing::TestWithParam<Version> {};

TEST_P(Settings, EveryEntryOfPropsReachesTheHostOnce) {
    const mpptest::CollectedDocument d = Read(GetParam(), FullSettings(), true);
    ASSERT_EQ(d.settings.size(), 1u);
    const mpphost::ProjectSettings &s = d.settings[0];
    EXPECT_EQ(s.start, "2014-10-17T08:00");
    // Seventeen days after 17 October, and 10200 tenths are 1020 minutes, 17:00.
    EXPECT_EQ(s.finish, "2014-11-03T17:00");
    EXPECT_EQ(s.creation, "2014-10-17T19:42");
    EXPECT_EQ(s.lastSaved, "2014-10-18T19:51");
    EXPECT_EQ(s.scheduleFromStart, 0);
    // U+00A3 from the fixture's UTF-16 arrives as its two UTF-8 bytes.
    EXPECT_EQ(s.currencySymbol, "\xc2\xa3");
    EXPECT_EQ(s.currencyDigits, 3);
    EXPECT_EQ(s.durationFormat, MPP_DURATION_WEEKS);
    // The fixture's work unit 2 arrives translated into a duration constant, unlike the duration
    // format, which comes back as it was given.
    EXPECT_EQ(s.workFormat, MPP_DURATION_HOURS);
    EXPECT_EQ(s.defaultStartMinute, 9 * 60);
    EXPECT_EQ(s.defaultFinishMinute, 18 * 60);
    EXPECT_EQ(s.minutesPerDay, 450u);
    EXPECT_EQ(s.minutesPerWeek, 2400u);
    EXPECT_TRUE(d.problems.empty());
}

TEST_P(Settings, WhatPropsLacksStaysUnkept) {
    mppfixtures::ProjectSettings none;
    // These three hold values in a default fixture, so they must be cleared by hand to be missing
    // from "Props".
    none.minutesPerDay.reset();
    none.minutesPerWeek.reset();
    none.daysPerMonth.reset();
    const mpptest::CollectedDocument d = Read(GetParam(), none, true);
    ASSERT_EQ(d.settings.size(), 1u);
    const mpphost::ProjectSettings &s = d.settings[0];
    // Missing minutes per day read as 0, but the fields below use -1, since 0 is a real value for
    // them: midnight, scheduled from the finish, no decimals.
    EXPECT_EQ(s.minutesPerDay, 0u);
    EXPECT_EQ(s.defaultStartMinute, -1);
    EXPECT_EQ(s.scheduleFromStart, -1);
    EXPECT_EQ(s.currencyDigits, -1);
    EXPECT_EQ(s.currencySymbol, "");
    EXPECT_EQ(s.start, "");
    EXPECT_EQ(s.calendarUniqueId, -1);  // no calendar named
}

// Asking for the settings may add the settings and nothing else. Compared are the section names,
// the number of properties and each section's number of records, not the records' contents.
TEST_P(Settings, AHostThatDoesNotAskGetsTheSameDocument) {
    const mpptest::CollectedDocument asked = Read(GetParam(), FullSettings(), true);
    const mpptest::CollectedDocument plain = Read(GetParam(), FullSettings(), false);
    EXPECT_TRUE(plain.settings.empty());
    EXPECT_EQ(asked.SectionNames(), plain.SectionNames());
    ASSERT_EQ(asked.properties.size(), plain.properties.size());
    // Both sizes bound the loop because the EXPECT on the names does not end the test when they
    // differ.
    for (std::size_t i = 0; i < asked.sections.size() && i < plain.sections.size(); ++i)
        EXPECT_EQ(asked.sections[i].records.size(), plain.sections[i].records.size());
}

// Without this the TEST_P bodies would have no parameters to run with. The lambda's result becomes
// part of the test's name, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothVersions, Settings,
                         testing::Values(Version::Project98, Version::Project2000),
                         [](const auto &param) {
                             return param.param == Version::Project98 ? "Project98" : "Project2000";
                         });

TEST(FedSettings, StructuresBecomeTheModelAndShortOnesAreProblems) {
    mpptest::Fed fed;
    MppProjectSettings given{};
    // The assembler judges a structure by the size its sender states; the copy below claims four
    // bytes less and must add one problem and no second settings object.
    given.size = sizeof given;
    // Here the day is a Julian day number and the time whole minutes, not the tenths of "Props".
    given.start = {2456948, 480, 0};      // 2014-10-17 08:00
    // Without a time the text is the date alone, with no "T" part.
    given.finish = {2456965, MPP_NO_TIME, 0};
    given.defaultStartMinute = MPP_NO_TIME;
    given.scheduleFromStart = 1;
    given.currencyDigits = -1;
    // The four bytes include a terminator, so the text ends after "EUR".
    std::memcpy(given.currencySymbol, "EUR\0", 4);
    given.calendarUniqueId = 0xFFFFFFFF;
    fed.assembler.ReceiveProjectSettings(&given);
    MppProjectSettings shortOne = given;
    shortOne.size = sizeof shortOne - 4;
    fed.assembler.ReceiveProjectSettings(&shortOne);
    ASSERT_EQ(fed.document.settings.size(), 1u);
    const mpphost::ProjectSettings &s = fed.document.settings[0];
    EXPECT_EQ(s.start, "2014-10-17T08:00");
    EXPECT_EQ(s.finish, "2014-11-03");
    // The creation date was left all zero, which counts as no date.
    EXPECT_EQ(s.creation, "");
    EXPECT_EQ(s.defaultStartMinute, -1);
    EXPECT_EQ(s.scheduleFromStart, 1);
    EXPECT_EQ(s.currencyDigits, -1);
    EXPECT_EQ(s.currencySymbol, "EUR");
    EXPECT_EQ(s.calendarUniqueId, -1);
    EXPECT_EQ(fed.assembler.Problems().size(), 1u);
}

// Feeds one full calendar and one that states too small a size; only the first may reach the
// document, the second becomes a problem.
TEST(FedCalendars, WeekExceptionsAndNameAreCopiedWithinTheirBounds) {
    mpptest::Fed fed;
    MppCalendarException exceptions[2]{};
    exceptions[0] = {2456948, 2456950, {MPP_DAY_NONWORKING, 0, {}}};
    // A single day, with one span from 10:00 to the day's end; 1440 has to come through as it is,
    // not wrapped to 0.
    exceptions[1] = {2456951, 2456951, {MPP_DAY_WORKING, 1, {{600, 1440}}}};
    MppCalendar given{};
    given.size = sizeof given;
    given.uniqueId = 5;
    given.baseUniqueId = 1;
    given.resourceUniqueId = 0xFFFFFFFF;
    given.name = "Night Shift";
    // The count claims nine spans, more than the array holds. The copy must stop at
    // MPP_CALENDAR_SPANS, as reading all nine would run past the array.
    given.week[1] = {MPP_DAY_WORKING, 9, {{480, 720}, {780, 1020}}};  // a count past the spans
    given.week[0] = {MPP_DAY_NONWORKING, 0, {}};
    given.exceptionCount = 2;
    given.exceptions = exceptions;
    fed.assembler.ReceiveCalendar(&given);
    MppCalendar shortOne = given;
    shortOne.size = 8;
    fed.assembler.ReceiveCalendar(&shortOne);
    ASSERT_EQ(fed.document.calendars.size(), 1u);
    const mpphost::Calendar &c = fed.document.calendars[0];
    EXPECT_EQ(c.uniqueId, 5u);
    EXPECT_EQ(c.baseUniqueId, 1);
    EXPECT_EQ(c.resourceUniqueId, -1);
    EXPECT_EQ(c.name, "Night Shift");
    EXPECT_EQ(c.week[0].kind, mpphost::CalendarDay::Nonworking);
    // Day 2 was never filled in; its zeroed entry means that the day follows the base calendar,
    // which is distinct from nonworking.
    EXPECT_EQ(c.week[2].kind, mpphost::CalendarDay::AsBase);
    ASSERT_EQ(c.week[1].spans.size(), std::size_t{MPP_CALENDAR_SPANS});
    EXPECT_EQ(c.week[1].spans[1].to, 1020);
    ASSERT_EQ(c.exceptions.size(), 2u);
    EXPECT_EQ(c.exceptions[0].from, "2014-10-17");
    // An exception's last day belongs to it: 2456950 is two days after the first and reads as 19
    // October.
    EXPECT_EQ(c.exceptions[0].to, "2014-10-19");
    EXPECT_EQ(c.exceptions[1].day.spans.at(0).to, 1440);
    EXPECT_EQ(fed.assembler.Problems().size(), 1u);
}

}  // namespace
