// The section pump: which sections a document declares, in which order,
// and how records and breaks reach a host that answers 0 or 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "assignment2000_builder.h"
#include "collected_document.h"
#include "document/record_assembler.h"
#include "index_streams.h"
#include "large_project98.h"
#include "large_schedule.h"
#include "loader/filter_session.h"
#include "output/recorder.h"
#include "project2000_builder.h"
#include "project_tree.h"
#include "resource2000_builder.h"
#include "test_support.h"

namespace {

using mppfixtures::IndexedRecord;
using mppfixtures::ProjectTree;
using mppfixtures::SetStream;
using mppfixtures::Version;
using mpptest::ReadTree;
using Names = std::vector<std::string>;

// Builds small project trees in memory, drives a FilterSession over them and checks the host calls
// that come out. The parameterized suite reads whole documents through ReadTree and compares
// section names. Most of the single tests go through Trace, which plays a host with Section and
// Read and leaves a Recorder holding every call in order, so they can check positions and counts
// in that list. In either case a session is opened on the tree's root, pumped until the document
// break, then closed with the same root.
const Names kAllSections = {"Project", "Tasks", "Resources", "Assignments"};

// A Project 2000 tree whose task and resource indexes list these records.
mpphost::TreeEntry Tree2000(const std::vector<IndexedRecord> &tasks,
                            const std::vector<IndexedRecord> &resources,
                            std::vector<std::string> omitStorages = {}) {
    // A storage named in omitStorages is missing from the tree, so each Find below must be tested
    // before its index is written. A caller may therefore pass records for a storage it also
    // omits; they are just not used.
    mppfixtures::ProjectTreeOptions options;
    options.omitStorages = std::move(omitStorages);
    mpphost::TreeEntry tree = ProjectTree(Version::Project2000, options);
    if (tree.Find("   19")->Find("TBkndTask"))
        mppfixtures::SetIndexedEntity(tree, "TBkndTask", mppfixtures::kTaskIndexShape, tasks);
    if (tree.Find("   19")->Find("TBkndRsc"))
        mppfixtures::SetIndexedEntity(tree, "TBkndRsc", mppfixtures::kResourceIndexShape, resources);
    return tree;
}

// Replaces only the resource stream, with zero bytes of the given length, so that cases can differ
// in nothing but the stream's size.
mpphost::TreeEntry Tree98(std::size_t resourceBytes) {
    mpphost::TreeEntry tree = ProjectTree(Version::Project98);
    SetStream(tree, {"   1", "TBkndRsc", "FixFix   0"}, std::vector<uint8_t>(resourceBytes, 0));
    return tree;
}

const std::vector<IndexedRecord> kSomeRecords = {{1, 5, 5}, {1, 6, 6}};

// The tree is a plain function pointer, so the lambdas in the table must capture nothing; they can
// still use kSomeRecords because it has namespace scope. Holding a function rather than a tree
// also gives each read a freshly built one.
struct SkipCase {
    const char *what;
    uint16_t fileType;
    mpphost::TreeEntry (*tree)();
    Names sections;
};

class SectionSkips : public testing::TestWithParam<SkipCase> {};

TEST_P(SectionSkips, DeclareTheSectionsTheFileHolds) {
    const SkipCase &c = GetParam();
    // The sections must not depend on what the host answers, so each tree is read once with 0 and
    // once with 1.
    for (int16_t answer : {0, 1}) {
        SCOPED_TRACE(answer);
        const auto document = ReadTree(c.tree(), c.fileType, {answer, answer == 1});
        EXPECT_EQ(document.error, "");
        EXPECT_TRUE(document.ended);
        EXPECT_EQ(document.SectionNames(), c.sections);
        // A matching list of names would not show a section that was started and left open, so the
        // end of each is checked as well.
        for (const auto &section : document.sections) EXPECT_TRUE(section.ended) << section.section.name;
        EXPECT_EQ(document.problems, std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SectionSkips,
    testing::Values(
        SkipCase{"2000 with tasks and resources", MPP_FILE_TYPE_PROJECT2000,
                 [] { return Tree2000(kSomeRecords, kSomeRecords); }, kAllSections},
        // An entity's section is there whenever the file holds its streams,
        // with no records when they hold none.
        SkipCase{"2000 without task entries", MPP_FILE_TYPE_PROJECT2000,
                 [] { return Tree2000({}, kSomeRecords); }, kAllSections},
        SkipCase{"2000 without resource entries", MPP_FILE_TYPE_PROJECT2000,
                 [] { return Tree2000(kSomeRecords, {}); }, kAllSections},
        SkipCase{"2000 with only dead entries", MPP_FILE_TYPE_PROJECT2000,
                 [] {
                     // Each entry differs from those in kSomeRecords either by a first number
                     // other than 1 or by a 0 in second place. The sections are expected all the
                     // same, since the streams themselves are there.
                     return Tree2000({{0, 1, 1}, {2, 1, 2}, {1, 0, 3}}, {{4, 1, 1}, {2, 1, 1}});
                 },
                 kAllSections},
        SkipCase{"2000 empty", MPP_FILE_TYPE_PROJECT2000,
                 [] { return ProjectTree(Version::Project2000); }, kAllSections},
        SkipCase{"2000 without resource and assignment storages", MPP_FILE_TYPE_PROJECT2000,
                 [] { return Tree2000(kSomeRecords, {}, {"TBkndRsc", "TBkndAssn"}); },
                 Names{"Project", "Tasks"}},
        SkipCase{"98 with a resource stream over 784 bytes", MPP_FILE_TYPE_PROJECT98,
                 [] { return Tree98(785); }, kAllSections},
        SkipCase{"98 with a resource stream of 784 bytes", MPP_FILE_TYPE_PROJECT98,
                 [] { return Tree98(784); }, kAllSections},
        SkipCase{"98 without storages", MPP_FILE_TYPE_PROJECT98,
                 [] {
                     mppfixtures::ProjectTreeOptions options;
                     // With the three entity storages gone, Project is the one section that
                     // remains.
                     options.omitStorages = {"TBkndTask", "TBkndRsc", "TBkndAssn"};
                     return ProjectTree(Version::Project98, options);
                 },
                 Names{"Project"}},
        SkipCase{"98 without tasks", MPP_FILE_TYPE_PROJECT98,
                 [] {
                     mppfixtures::ProjectTreeOptions options;
                     options.omitStorages = {"TBkndTask"};
                     mpphost::TreeEntry tree = ProjectTree(Version::Project98, options);
                     // Resources get a stream of 800 zero bytes while the task storage is absent,
                     // which shows that a missing Tasks section does not take the later two with
                     // it.
                     SetStream(tree, {"   1", "TBkndRsc", "FixFix   0"},
                               std::vector<uint8_t>(800, 0));
                     return tree;
                 },
                 Names{"Project", "Resources", "Assignments"}}),
    [](const auto &test) { return mpptest::CaseName(test.param.what); });

// The whole call sequence of a document, as kinds of calls.
std::vector<int> Slots(const mpphost::Recorder &recorder) {
    std::vector<int> slots;
    for (const auto &call : recorder.Calls()) slots.push_back(call.slot);
    return slots;
}

// The recorder keeps the calls of the whole session in one list; callsPerRead cuts that list up by
// read, so a test can tell which read made the last calls.
struct Traced {
    mpphost::Recorder recorder;
    std::vector<std::size_t> callsPerRead;  // calls made by each VwStreamRead
};

// Section, then reads until a section or the document ends, as a host does.
void Trace(mpphost::TreeEntry tree, uint16_t fileType, Traced &traced) {
    mpphost::OutputTable table;
    traced.recorder.Install(table);
    auto handles = mpptest::Handles(std::move(tree));
    mpphost::FilterSession session(mpptest::Filter(), table, traced.recorder.UserWord(), 0);
    // ASSERT_EQ returns from the enclosing function, which must be void; that is why the results
    // go into a Traced passed by reference. A failure here ends Trace but not the test that called
    // it.
    ASSERT_EQ(session.Open(handles->Root(), fileType), MPP_OK);
    // Looks through all calls recorded so far, since a document break may come in the same read as
    // other breaks and need not be the latest call examined.
    auto ended = [&](uint64_t kind) {
        for (const auto &c : traced.recorder.Calls())
            if (c.slot == MPP_SO_SIGNAL_BREAK && c.args[0] == kind) return true;
        return false;
    };
    // Both loops are bounded at 50, so a pump that never signals an end makes a test fail on its
    // calls instead of hanging.
    for (int guard = 0; guard < 50 && !ended(MPP_BREAK_DOCUMENT); ++guard) {
        session.Section();
        // The recorder never forgets earlier sections, so their breaks are counted afresh after
        // Section and before the first Read. The inner loop stops once the total exceeds this:
        // with one section already ended, at the second section break.
        std::size_t sectionsBefore = 0;
        for (const auto &c : traced.recorder.Calls())
            if (c.slot == MPP_SO_SIGNAL_BREAK && c.args[0] == MPP_BREAK_SECTION) ++sectionsBefore;
        for (int reads = 0; reads < 50; ++reads) {
            const std::size_t before = traced.recorder.Calls().size();
            session.Read();
            traced.callsPerRead.push_back(traced.recorder.Calls().size() - before);
            std::size_t sections = 0;
            for (const auto &c : traced.recorder.Calls())
                if (c.slot == MPP_SO_SIGNAL_BREAK && c.args[0] == MPP_BREAK_SECTION) ++sections;
            // The document break is tested too, because after it no further section break can be
            // waited for.
            if (sections > sectionsBefore || ended(MPP_BREAK_DOCUMENT)) break;
        }
    }
    session.Close(handles->Root());
    // Must follow Close: it checks that the filter gave back every storage and stream handle it
    // took from the tree.
    EXPECT_EQ(handles->LiveHandles(), 0u);
}

TEST(Pump, ProjectSectionIsOneRecordOfSevenTextCells) {
    Traced traced;
    mppfixtures::ProjectTreeOptions options;
    // Leaves nothing but the Project section, so the counts below cover the whole document and
    // need no filtering by section.
    options.omitStorages = {"TBkndTask", "TBkndRsc", "TBkndAssn"};
    Trace(ProjectTree(Version::Project2000, options), MPP_FILE_TYPE_PROJECT2000, traced);
    const std::vector<int> slots = Slots(traced.recorder);
    const std::vector<int> begin = {MPP_SO_START_SECTION, MPP_SO_SET_SECTION_NAME,
                                    MPP_SO_BEGIN_FIELD_LIST};
    // Properties come first; then the section.
    auto start = std::find(slots.begin(), slots.end(), MPP_SO_START_SECTION);
    ASSERT_NE(start, slots.end());
    EXPECT_TRUE(std::equal(begin.begin(), begin.end(), start));
    EXPECT_EQ(std::count(slots.begin(), slots.end(), MPP_SO_DEFINE_FIELD), 7);
    EXPECT_EQ(std::count(slots.begin(), slots.end(), MPP_SO_BEGIN_TEXT_CELL), 7);
    EXPECT_EQ(std::count(slots.begin(), slots.end(), MPP_SO_END_CELL), 7);
    EXPECT_EQ(std::count(slots.begin(), slots.end(), MPP_SO_BEGIN_VALUE_CELL), 0);
    const auto &calls = traced.recorder.Calls();
    auto name = std::find_if(calls.begin(), calls.end(),
                             [](auto &c) { return c.slot == MPP_SO_SET_SECTION_NAME; });
    EXPECT_EQ(name->text, "Project");
    // The record's end, the section's end, then (nothing else to deliver)
    // the document's end.
    std::vector<uint64_t> breaks;
    for (const auto &c : calls)
        if (c.slot == MPP_SO_SIGNAL_BREAK) breaks.push_back(c.args[0]);
    // Comparing the full list, not just its tail, also rules out a second record or a repeated
    // end.
    EXPECT_EQ(breaks, (std::vector<uint64_t>{5, 3, 2}));
}

TEST(Pump, EntitySectionsSetTheDateBaseAfterTheirFields) {
    Traced traced;
    Trace(Tree98(1000), MPP_FILE_TYPE_PROJECT98, traced);
    const auto &calls = traced.recorder.Calls();
    int entitySections = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].slot != MPP_SO_END_FIELD_LIST) continue;
        // True for the first END_FIELD_LIST: the count covers the calls before position i and
        // leaves out call i itself. The first field list is the Project section's, which is not
        // expected to set the attribute.
        const bool project = std::count_if(calls.begin(), calls.begin() + static_cast<long>(i),
                                           [](auto &c) { return c.slot == MPP_SO_END_FIELD_LIST; }) == 0;
        if (project) continue;
        ++entitySections;
        // The next call is read by index, so the test stops here if the field list's end was the
        // last call.
        ASSERT_LT(i + 1, calls.size());
        EXPECT_EQ(calls[i + 1].slot, MPP_SO_SET_ATTRIBUTE);
        EXPECT_EQ(calls[i + 1].args, (std::vector<uint64_t>{84, 2445700, 0, 0}));
    }
    // Without this count the test would pass on a document that declared no entity section at all.
    EXPECT_EQ(entitySections, 3);
}

TEST(Pump, AfterTheLastResourceWithNoAssignmentsTheSameCallEndsTheDocument) {
    // Project 2000 without assignment streams but with resources: reading
    // the resources ends their section and, no assignments following, the
    // document.
    Traced traced;
    Trace(Tree2000({}, kSomeRecords, {"TBkndAssn"}), MPP_FILE_TYPE_PROJECT2000, traced);
    const auto &calls = traced.recorder.Calls();
    // The positions below are subtracted from an unsigned size, which would wrap around on a
    // shorter list.
    ASSERT_GE(calls.size(), 2u);
    const auto &sectionEnd = calls[calls.size() - 2];
    const auto &documentEnd = calls.back();
    EXPECT_EQ(sectionEnd.slot, MPP_SO_SIGNAL_BREAK);
    EXPECT_EQ(sectionEnd.args[0], 3u);
    EXPECT_EQ(documentEnd.slot, MPP_SO_SIGNAL_BREAK);
    EXPECT_EQ(documentEnd.args[0], 2u);
    // Both came from the read that delivered the last resource.
    ASSERT_GE(traced.callsPerRead.back(), 3u);
    // The last read made at least three calls, so the list holds at least three and the final
    // three are its own: record 5, section 3, document 2.
    const auto &lastRecord = calls[calls.size() - 3];
    EXPECT_EQ(lastRecord.slot, MPP_SO_SIGNAL_BREAK);
    EXPECT_EQ(lastRecord.args[0], 5u);
}

// A host that sets any one of the routines a row calls gets every call of
// it: only a host that sets none of them gets no rows.
TEST(Pump, OneCellRoutineSetIsEnoughForEveryRow) {
    struct Counts {
        std::size_t cellsEnded = 0, records = 0;
        bool ended = false;
    };
    // The routines below are captureless lambdas turned into function pointers by the unary plus,
    // so they can reach the counts only through static storage. Being static, the counts outlive a
    // run and are reset for a repeated one.
    static Counts counts;
    counts = {};
    mpphost::OutputTable output;
    output.Set(MPP_SO_END_CELL, +[](uint16_t, MppUserWord, MppUserWord) { ++counts.cellsEnded; });
    output.Set(MPP_SO_SIGNAL_BREAK, +[](uint16_t kind, uint16_t, MppUserWord, MppUserWord) -> int16_t {
        if (kind == MPP_BREAK_RECORD) ++counts.records;
        if (kind == MPP_BREAK_DOCUMENT) counts.ended = true;
        return 0;
    });
    const mppfixtures::ScheduleSize size{12, 3, 20};
    auto handles = mpptest::Handles(mppfixtures::LargeSchedule2000(size));
    {
        mpphost::FilterSession session(mpptest::Filter(), output, 0, 0);
        ASSERT_EQ(session.Open(handles->Root(), MPP_FILE_TYPE_PROJECT2000), MPP_OK);
        // This host asks for a section before every read, unlike Trace, and gives up after 100
        // rounds if the document break has not come.
        for (int calls = 0; !counts.ended && calls < 100; ++calls) {
            session.Section();
            session.Read();
        }
        session.Close(handles->Root());
    }
    EXPECT_TRUE(counts.ended);
    // The leading 1 is the Project record: 1 + 12 + 3 + 20 makes 36 records.
    EXPECT_EQ(counts.records, 1u + size.tasks + size.resources + size.assignments);
    // A row ends one cell for each field of its section: 7 for the Project record, then 199, 171
    // and 166 for each task, resource and assignment.
    EXPECT_EQ(counts.cellsEnded, 7u + 199u * size.tasks + 171u * size.resources + 166u * size.assignments);
}

TEST(Pump, ReadsAfterTheEndKeepSignallingTheEnd) {
    mpphost::Recorder recorder;
    mpphost::OutputTable table;
    recorder.Install(table);
    auto handles = mpptest::Handles(ProjectTree(Version::Project98));
    mpphost::FilterSession session(mpptest::Filter(), table, recorder.UserWord(), 0);
    ASSERT_EQ(session.Open(handles->Root(), MPP_FILE_TYPE_PROJECT98), MPP_OK);
    // Ten rounds are more than the four sections a document can have here, so the later ones run
    // after the document has ended.
    for (int i = 0; i < 10; ++i) {
        session.Section();
        session.Read();
    }
    ASSERT_FALSE(recorder.Calls().empty());
    EXPECT_EQ(recorder.Calls().back().slot, MPP_SO_SIGNAL_BREAK);
    EXPECT_EQ(recorder.Calls().back().args[0], uint64_t{MPP_BREAK_DOCUMENT});
    // Closed only after the checks, so that they look at what the last Read left behind.
    session.Close(handles->Root());
}

}  // namespace
