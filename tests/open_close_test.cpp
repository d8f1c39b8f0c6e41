// Opening and closing documents of both versions through the loaded filter.
#include <gtest/gtest.h>

#include <algorithm>

#include "compound_writer.h"
#include "le_bytes.h"
#include "loader/filter_session.h"
#include "output/recorder.h"
#include "project_tree.h"
#include "storage/compound_file.h"
#include "test_support.h"

namespace {

using mppfixtures::ProjectTree;
using mppfixtures::ProjectTreeOptions;
using mppfixtures::Version;

// Runs generated document trees through a filter session and checks the result code, the order in
// which objects are opened and closed, and that no handle is left over or closed wrongly. The
// small option builders shape a tree, OpenAndClose takes it through Open and Close, and the handle
// table's log comes back as an Opened for the tests to compare. The expected orders are written
// out per version, since the two versions hold different streams. Faults have to be set on a
// handle table before it is passed in.
ProjectTreeOptions NoSummary() {
    ProjectTreeOptions options;
    options.summary = false;
    return options;
}

// The word goes into the generated summary information; a value of 1 makes a Project 2000 document
// refuse to open as protected.
ProjectTreeOptions Security(int32_t word) {
    ProjectTreeOptions options;
    options.docSecurity = word;
    return options;
}

// Names are those of the storages below the version storage, without its prefix, such as
// TBkndCons.
ProjectTreeOptions Omitting(std::vector<std::string> storages) {
    ProjectTreeOptions options;
    options.omitStorages = std::move(storages);
    return options;
}

// Holds its own lists and counts, so a test can read them after the handle table is gone.
struct Opened {
    int32_t result = 0;
    MppFilterData filterData{};
    std::vector<mpphost::OpenEvent> opens;
    std::vector<std::string> closes;
    std::size_t live = 0;
    std::size_t badCloses = 0;
};

// Takes the table by reference so that a caller can set faults first or use one built from a real
// file.
Opened OpenAndClose(mpphost::HandleTable &handles, uint16_t fileType, int closes = 1) {
    Opened out;
    mpphost::FilterSession session(mpptest::Filter(), {}, 0, 0);
    out.result = session.Open(handles.Root(), fileType, &out.filterData);
    // Close is called even when Open has failed, which is how the refusal tests see that closing
    // then releases nothing.
    for (int i = 0; i < closes; ++i) session.Close(handles.Root());
    out.opens = handles.Opens();
    out.closes = handles.CloseLog();
    // Counted while the session still exists, so a handle must have been released by Close itself
    // and not by the session's destruction.
    out.live = handles.LiveHandles();
    out.badCloses = handles.BadCloses();
    return out;
}

// The table made here lasts only for this call; the returned record does not refer to it.
Opened OpenAndClose(mpphost::TreeEntry tree, uint16_t fileType, int closes = 1) {
    auto handles = mpptest::Handles(std::move(tree));
    return OpenAndClose(*handles, fileType, closes);
}

// Keeps the order of the log. With found false it gives the objects that were asked for but could
// not be opened.
std::vector<std::string> Paths(const std::vector<mpphost::OpenEvent> &opens, bool found) {
    std::vector<std::string> paths;
    for (const auto &open : opens)
        if (open.found == found) paths.push_back(open.path);
    return paths;
}

// All storages are opened before the first stream below them, and the streams then follow in a
// different order of entities: the calendar storage is opened first but its streams last.
// TBkndCons has only the one stream. An octal escape takes at most three digits, so \005 is a
// single byte before the name.
const std::vector<std::string> kOpenOrder98 = {
    "   1",
    "   1/TBkndCal",
    "   1/TBkndRsc",
    "   1/TBkndAssn",
    "   1/TBkndTask",
    "   1/TBkndCons",
    "   1/TBkndRsc/FixFix   0",
    "   1/TBkndRsc/FixDeferFix   0",
    "   1/TBkndAssn/FixFix   0",
    "   1/TBkndAssn/FixDeferFix   0",
    "   1/TBkndTask/FixFix   0",
    "   1/TBkndTask/FixDeferFix   0",
    "   1/TBkndCons/FixFix   0",
    "   1/TBkndCal/FixFix   0",
    "   1/TBkndCal/FixDeferFix   0",
    "\005SummaryInformation",
    "\005DocumentSummaryInformation",
};

// Not the reverse of the opening order: the task streams go first. What holds is that each stream
// is closed before its storage and the version storage last of all.
const std::vector<std::string> kCloseOrder98 = {
    "   1/TBkndTask/FixFix   0",
    "   1/TBkndTask/FixDeferFix   0",
    "   1/TBkndRsc/FixFix   0",
    "   1/TBkndRsc/FixDeferFix   0",
    "   1/TBkndAssn/FixFix   0",
    "   1/TBkndAssn/FixDeferFix   0",
    "   1/TBkndCons/FixFix   0",
    "   1/TBkndCal/FixFix   0",
    "   1/TBkndCal/FixDeferFix   0",
    "   1/TBkndRsc",
    "   1/TBkndTask",
    "   1/TBkndAssn",
    "   1/TBkndCons",
    "   1/TBkndCal",
    "\005DocumentSummaryInformation",
    "\005SummaryInformation",
    "   1",
};

std::vector<std::string> EntityStreams2000(const std::string &storage, bool constraints) {
    std::vector<std::string> names = {"FixedMeta", "FixedData"};
    // Constraints have no variable data, so they get two streams where the other entities get
    // four.
    if (!constraints) names.insert(names.end(), {"VarMeta", "Var2Data"});
    for (auto &name : names) name = "   19/" + storage + "/" + name;
    return names;
}

// Six storages, four entities with four streams each, two constraint streams and three more make
// 27 paths.
std::vector<std::string> OpenOrder2000() {
    std::vector<std::string> order = {"   19",          "   19/TBkndCal",  "   19/TBkndRsc",
                                      "   19/TBkndAssn", "   19/TBkndTask", "   19/TBkndCons"};
    // The order of the streams differs from that of the storages above, so one list cannot serve
    // for both.
    for (const char *s : {"TBkndAssn", "TBkndRsc", "TBkndTask", "TBkndCal"}) {
        auto streams = EntityStreams2000(s, false);
        order.insert(order.end(), streams.begin(), streams.end());
    }
    auto cons = EntityStreams2000("TBkndCons", true);
    order.insert(order.end(), cons.begin(), cons.end());
    order.insert(order.end(),
                 {"   19/Props", "\005SummaryInformation", "\005DocumentSummaryInformation"});
    return order;
}

// Holds the same 27 paths as OpenOrder2000, so an object that is opened but not closed shows up as
// a difference.
std::vector<std::string> CloseOrder2000() {
    std::vector<std::string> order;
    // Tasks come first here, while opening starts with the assignments.
    for (const char *s : {"TBkndTask", "TBkndRsc", "TBkndAssn", "TBkndCal"}) {
        auto streams = EntityStreams2000(s, false);
        order.insert(order.end(), streams.begin(), streams.end());
    }
    auto cons = EntityStreams2000("TBkndCons", true);
    order.insert(order.end(), cons.begin(), cons.end());
    order.insert(order.end(), {"   19/Props", "   19/TBkndRsc", "   19/TBkndTask",
                               "   19/TBkndAssn", "   19/TBkndCons", "   19/TBkndCal",
                               "\005DocumentSummaryInformation", "\005SummaryInformation",
                               "   19"});
    return order;
}

TEST(Open, Project98OpensEveryObjectInOrderAndClosesThemInOrder) {
    const Opened o = OpenAndClose(ProjectTree(Version::Project98), MPP_FILE_TYPE_PROJECT98);
    EXPECT_EQ(o.result, MPP_OK);
    EXPECT_EQ(Paths(o.opens, true), kOpenOrder98);
    // The project's settings are asked for; the generated tree has none.
    EXPECT_EQ(Paths(o.opens, false), std::vector<std::string>{"   1/Props"});
    // The settings stream that was not found must not appear here: only what was really opened is
    // closed.
    EXPECT_EQ(o.closes, kCloseOrder98);
    EXPECT_EQ(o.live, 0u);
    EXPECT_EQ(o.badCloses, 0u);
}

TEST(Open, Project2000OpensEveryObjectInOrderAndClosesThemInOrder) {
    const Opened o = OpenAndClose(ProjectTree(Version::Project2000), MPP_FILE_TYPE_PROJECT2000);
    EXPECT_EQ(o.result, MPP_OK);
    EXPECT_EQ(Paths(o.opens, true), OpenOrder2000());
    // Unlike the Project 98 tree, the generated 2000 tree has its Props stream, so no request
    // fails.
    EXPECT_TRUE(Paths(o.opens, false).empty());
    EXPECT_EQ(o.closes, CloseOrder2000());
    EXPECT_EQ(o.live, 0u);
    EXPECT_EQ(o.badCloses, 0u);
}

TEST(Open, FillsTheFilterDataRecord) {
    for (Version version : {Version::Project98, Version::Project2000}) {
        const uint16_t type =
            version == Version::Project98 ? MPP_FILE_TYPE_PROJECT98 : MPP_FILE_TYPE_PROJECT2000;
        const Opened o = OpenAndClose(ProjectTree(version), type);
        EXPECT_EQ(o.filterData.filterCode, 122u);
        EXPECT_EQ(o.filterData.filterFlags, 0x14B00000u);
        // The name is the same for both versions, also when a Project 2000 document is opened.
        EXPECT_STREQ(o.filterData.displayName, "Microsoft Project98");
    }
}

// Pairs the version a tree is written in with the file type announced to Open; the two disagree in
// each case below.
struct RefusalCase {
    const char *what;
    Version written;
    uint16_t announced;
};

class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, WrongVersionStorageGivesMinusFiveAndLeavesNothingOpen) {
    const RefusalCase c = GetParam();
    const Opened o = OpenAndClose(ProjectTree(c.written), c.announced);
    EXPECT_EQ(o.result, MPP_ERR_NOT_PROJECT);
    // Only successful opens are compared, so a failed attempt to find the version storage is
    // allowed.
    EXPECT_EQ(Paths(o.opens, true), std::vector<std::string>{});
    EXPECT_EQ(o.live, 0u);
    EXPECT_EQ(o.badCloses, 0u);
}

// The first two swap the versions. The others pass a bare number as the type, which must be
// refused even though the tree itself is a valid document.
INSTANTIATE_TEST_SUITE_P(
    BothDirections, Refusal,
    testing::Values(RefusalCase{"2000 as 98", Version::Project2000, MPP_FILE_TYPE_PROJECT98},
                    RefusalCase{"98 as 2000", Version::Project98, MPP_FILE_TYPE_PROJECT2000},
                    RefusalCase{"unknown type", Version::Project2000, 1225},
                    RefusalCase{"type zero", Version::Project98, 0}),
    [](const auto &test) { return mpptest::CaseName(test.param.what); });

TEST(Open, RootThatIsNotAStorageGivesMinusFive) {
    auto handles = mpptest::Handles(ProjectTree(Version::Project98));
    // Set before Open, as the fault has to be in place when the root is queried.
    handles->faults.failQuery = true;
    const Opened o = OpenAndClose(*handles, MPP_FILE_TYPE_PROJECT98);
    EXPECT_EQ(o.result, MPP_ERR_NOT_PROJECT);
    EXPECT_TRUE(o.opens.empty()) << "nothing is opened below a root that fails the query";
}

// The name is right but the object is of the wrong kind, so finding the name alone must not be
// enough.
TEST(Open, VersionStorageThatIsAStreamGivesMinusFive) {
    mpphost::TreeEntry tree = mpphost::TreeEntry::Root();
    tree.AddStream("   19", {1, 2, 3});
    EXPECT_EQ(OpenAndClose(std::move(tree), MPP_FILE_TYPE_PROJECT2000).result,
              MPP_ERR_NOT_PROJECT);
}

// A Project 2000 file whose summary stream holds `summary`.
mpphost::TreeEntry Project2000EndingIn(std::vector<uint8_t> summary) {
    // Starts from a tree without a summary, so that the stream added here is the only one of that
    // name.
    mpphost::TreeEntry tree = ProjectTree(Version::Project2000, NoSummary());
    tree.AddStream("\005SummaryInformation", std::move(summary));
    return tree;
}

// Sized once and the tail copied in place: appending to the zeros instead
// makes GCC 12 at -O2 report a memcpy past the end that cannot happen
// (-Warray-bounds).
std::vector<uint8_t> Ending(std::size_t zeros, const std::vector<uint8_t> &tail) {
    std::vector<uint8_t> bytes(zeros + tail.size(), 0);
    std::copy(tail.begin(), tail.end(), bytes.begin() + static_cast<std::ptrdiff_t>(zeros));
    return bytes;
}

// The summary bytes are used as they are and need not form a valid property set, since only the
// end of the stream decides.
struct ProtectionCase {
    const char *what;
    std::vector<uint8_t> summary;
    int32_t expected;
};

class Protection : public testing::TestWithParam<ProtectionCase> {};

// The last four bytes are read as a little-endian word and bit 0 decides: 03 00 00 80 is
// 0x80000003 and refused, 00 00 00 01 is 0x01000000 and opens. A stream too short to hold a word
// counts as protected.
TEST_P(Protection, LowestBitOfTheLastWordOfTheSummaryStream) {
    const ProtectionCase &c = GetParam();
    const Opened o = OpenAndClose(Project2000EndingIn(c.summary), MPP_FILE_TYPE_PROJECT2000);
    EXPECT_EQ(o.result, c.expected);
    // A refused document is still open until closed, then fully released.
    EXPECT_EQ(Paths(o.opens, true), OpenOrder2000());
    EXPECT_EQ(o.live, 0u);
    EXPECT_EQ(o.badCloses, 0u);
}

// The leading 9s have their lowest bit set, so a test of the first word instead of the last would
// wrongly refuse the second case. The long streams are 5000 bytes, 4996 zeros and the word.
INSTANTIATE_TEST_SUITE_P(
    SummaryEndings, Protection,
    testing::Values(
        ProtectionCase{"ends in 01 00 00 00", {9, 9, 9, 9, 0x01, 0, 0, 0}, MPP_ERR_PROTECTED},
        ProtectionCase{"ends in 02 00 00 00", {9, 9, 9, 9, 0x02, 0, 0, 0}, MPP_OK},
        ProtectionCase{"ends in 03 00 00 80", {0x03, 0, 0, 0x80}, MPP_ERR_PROTECTED},
        ProtectionCase{"ends in 00 00 00 01", {0, 0, 0, 0x01}, MPP_OK},
        ProtectionCase{"shorter than a word", {0, 0}, MPP_ERR_PROTECTED},
        ProtectionCase{"empty", {}, MPP_ERR_PROTECTED},
        ProtectionCase{"long stream, protected", Ending(4996, {0x01, 0, 0, 0}), MPP_ERR_PROTECTED},
        ProtectionCase{"long stream, open", Ending(4996, {0x00, 0, 0, 0}), MPP_OK}),
    [](const auto &test) { return mpptest::CaseName(test.param.what); });

// The cases above use bare bytes; this one checks that a whole generated property set with a
// security word of 1 is refused as well.
TEST(Open, ProtectionIsTestedWithThePropertySetsOwnSecurityWord) {
    const Opened o = OpenAndClose(ProjectTree(Version::Project2000, Security(1)),
                                  MPP_FILE_TYPE_PROJECT2000);
    EXPECT_EQ(o.result, MPP_ERR_PROTECTED);
}

// Tries both forms that get a Project 2000 document refused, the bare word and the generated
// property set, and expects each to open.
TEST(Open, Project98IsNeverTestedForProtection) {
    mpphost::TreeEntry tree = ProjectTree(Version::Project98, NoSummary());
    tree.AddStream("\005SummaryInformation", {0x01, 0, 0, 0});
    EXPECT_EQ(OpenAndClose(std::move(tree), MPP_FILE_TYPE_PROJECT98).result, MPP_OK);
    EXPECT_EQ(OpenAndClose(ProjectTree(Version::Project98, Security(1)),
                           MPP_FILE_TYPE_PROJECT98)
                  .result,
              MPP_OK);
}

// An absent stream differs from an empty one: without the stream the document opens, while an
// empty stream is refused as protected.
TEST(Open, Project2000WithoutSummaryStreamOpens) {
    const Opened o = OpenAndClose(ProjectTree(Version::Project2000, NoSummary()),
                                  MPP_FILE_TYPE_PROJECT2000);
    EXPECT_EQ(o.result, MPP_OK);
    EXPECT_EQ(Paths(o.opens, false), std::vector<std::string>{"\005SummaryInformation"});
    EXPECT_EQ(o.live, 0u);
}

TEST(Open, AbsentSubStoragesLeaveTheirStreamsAbsent) {
    for (Version version : {Version::Project98, Version::Project2000}) {
        const uint16_t type =
            version == Version::Project98 ? MPP_FILE_TYPE_PROJECT98 : MPP_FILE_TYPE_PROJECT2000;
        const std::string v = mppfixtures::VersionStorageName(version);
        const Opened o =
            OpenAndClose(ProjectTree(version, Omitting({"TBkndCons", "TBkndAssn"})), type);
        EXPECT_EQ(o.result, MPP_OK);
        // The storages are asked for and missing; their streams are not even asked for.
        std::vector<std::string> missing{v + "/TBkndAssn", v + "/TBkndCons"};
        // The generated Project 98 tree has no Props in any case, and it is asked for after the
        // storages, so it comes last.
        if (version == Version::Project98) missing.push_back(v + "/Props");
        EXPECT_EQ(Paths(o.opens, false), missing);
        for (const auto &open : o.opens) {
            // The trailing slash limits the match to streams inside the storage; the request for
            // the storage itself is expected and must not match.
            EXPECT_EQ(open.path.find("TBkndAssn/"), std::string::npos) << open.path;
            EXPECT_EQ(open.path.find("TBkndCons/"), std::string::npos) << open.path;
        }
        EXPECT_EQ(o.live, 0u);
        EXPECT_EQ(o.badCloses, 0u);
    }
}

TEST(Open, MissingStreamsAreAbsentNotErrors) {
    mpphost::TreeEntry tree = mpphost::TreeEntry::Root();
    // Each AddStorage call returns the storage it added, so the chain nests: version storage, task
    // storage, one stream.
    tree.AddStorage("   19").AddStorage("TBkndTask").AddStream("FixedMeta", {1});
    const Opened o = OpenAndClose(std::move(tree), MPP_FILE_TYPE_PROJECT2000);
    EXPECT_EQ(o.result, MPP_OK);
    // The version storage is enough for success, even with four entity storages and both summary
    // streams missing.
    EXPECT_EQ(Paths(o.opens, true),
              (std::vector<std::string>{"   19", "   19/TBkndTask", "   19/TBkndTask/FixedMeta"}));
    EXPECT_EQ(o.live, 0u);
}

// The real name is three spaces and 19. These have two spaces, none, or one extra at the end, and
// no trimming may make them match.
TEST(Open, NamesAreMatchedExactly) {
    mpphost::TreeEntry tree = mpphost::TreeEntry::Root();
    tree.AddStorage("  19");
    tree.AddStorage("19");
    tree.AddStorage("   19 ");
    EXPECT_EQ(OpenAndClose(std::move(tree), MPP_FILE_TYPE_PROJECT2000).result,
              MPP_ERR_NOT_PROJECT);
}

// With nothing opened, neither of the two calls may release anything, so the log of closes stays
// empty.
TEST(Close, AfterAFailedOpenReleasesNothingTwice) {
    const Opened o =
        OpenAndClose(ProjectTree(Version::Project98), MPP_FILE_TYPE_PROJECT2000, /*closes=*/2);
    EXPECT_EQ(o.result, MPP_ERR_NOT_PROJECT);
    EXPECT_TRUE(o.closes.empty());
    EXPECT_EQ(o.badCloses, 0u);
}

TEST(Close, TwiceReleasesEverythingOnce) {
    const Opened o =
        OpenAndClose(ProjectTree(Version::Project2000), MPP_FILE_TYPE_PROJECT2000, /*closes=*/2);
    // Equal to the list of a single close, so the second call added nothing to the log.
    EXPECT_EQ(o.closes, CloseOrder2000());
    EXPECT_EQ(o.badCloses, 0u);
    EXPECT_EQ(o.live, 0u);
}

// One session serves both documents, so Close has to leave no state of the first behind that would
// disturb the second. Each document has its own handle table, which keeps their logs apart.
TEST(Open, AnInstanceCanOpenOneDocumentAfterAnother) {
    auto first = mpptest::Handles(ProjectTree(Version::Project98));
    auto second = mpptest::Handles(ProjectTree(Version::Project2000));
    mpphost::FilterSession session(mpptest::Filter(), {}, 0, 0);
    ASSERT_EQ(session.Open(first->Root(), MPP_FILE_TYPE_PROJECT98), MPP_OK);
    session.Close(first->Root());
    ASSERT_EQ(session.Open(second->Root(), MPP_FILE_TYPE_PROJECT2000), MPP_OK);
    session.Close(second->Root());
    // The counts are unsigned, so a sum of zero means that both tables are clear.
    EXPECT_EQ(first->LiveHandles() + second->LiveHandles(), 0u);
    EXPECT_EQ(first->BadCloses() + second->BadCloses(), 0u);
    EXPECT_EQ(Paths(second->Opens(), true), OpenOrder2000());
}

TEST(Open, RealCompoundFilesOpenAsInMemory) {
    const std::string dir = mpptest::TemporaryDirectory();
    for (Version version : {Version::Project98, Version::Project2000}) {
        const std::string path = dir + "/file.mpp";
        mppfixtures::WriteCompoundFile(ProjectTree(version), path);
        mpphost::CompoundFile file = mpphost::OpenCompoundFile(path);
        // Checked before the root is moved into the handle table; on failure the reader's message
        // tells why.
        ASSERT_TRUE(file.root) << file.message;
        mpphost::HandleTable handles(std::move(file.root));
        const uint16_t type =
            version == Version::Project98 ? MPP_FILE_TYPE_PROJECT98 : MPP_FILE_TYPE_PROJECT2000;
        const Opened o = OpenAndClose(handles, type);
        EXPECT_EQ(o.result, MPP_OK);
        // The same lists as for trees in memory, so reading from disk must not change which
        // objects are found or their order.
        EXPECT_EQ(Paths(o.opens, true),
                  version == Version::Project98 ? kOpenOrder98 : OpenOrder2000());
        EXPECT_EQ(o.live, 0u);
    }
}

}  // namespace
