// The entry points that do not read a document, called through the routine
// table of the loaded library as a host calls them.
#include <gtest/gtest.h>

#include <cstring>

#include "loader/filter_session.h"
#include "output/recorder.h"
#include "test_support.h"

namespace {

using mpphost::FilterSession;
using mpphost::OutputTable;
using mpphost::Recorder;

// Calls the filter's routines as a host does and checks table slots, fixed answers, routine setup
// and the save block without reading a real document. The break signal serves as a probe: reading
// an unopened instance delivers an empty project record that ends in breaks, so a growing or
// unchanged count shows whether a host routine is installed. Buffers and tables are filled
// beforehand with a known byte, or with this function's address, so that a write outside the
// expected range shows up.
MppRoutine Sentinel() { return reinterpret_cast<MppRoutine>(&Sentinel); }

struct TableCase {
    uint16_t version;
    int lastWritten;  // slots 0..lastWritten are written, the rest untouched
};

// Holds no state; it is there to hand each TableCase to the test below.
class RoutineTable : public testing::TestWithParam<TableCase> {};

TEST_P(RoutineTable, WritesTheSlotsOfTheHostVersion) {
    const TableCase c = GetParam();
    MppRoutine table[MPP_RTN_TABLE_SIZE];
    for (MppRoutine &slot : table) slot = Sentinel();
    mpptest::Filter().GetRoutineTable(table, c.version);
    for (int slot = 0; slot < MPP_RTN_TABLE_SIZE; ++slot) {
        SCOPED_TRACE(slot);
        const bool written = slot <= c.lastWritten;
        // A null that was written differs from a slot left alone. For version 22, slots 19 to 21
        // must be null, while slot 22 and those after it still hold the sentinel.
        const bool isNull = slot == 15 || slot == 16 || slot >= 19;
        if (!written)
            EXPECT_EQ(table[slot], Sentinel());
        else if (isNull)
            EXPECT_EQ(table[slot], nullptr);
        else
            EXPECT_NE(table[slot], nullptr);
    }
    const auto &r = mpptest::Filter().Routines();
    // Being non-null does not prove the order, so four slots are compared with the routines the
    // loader found. The casts bring different function types to one type for comparing.
    EXPECT_EQ(table[MPP_RTN_STREAM_OPEN], reinterpret_cast<MppRoutine>(r.streamOpen));
    EXPECT_EQ(table[MPP_RTN_SET_SO_RTN], reinterpret_cast<MppRoutine>(r.setSoRtn));
    EXPECT_EQ(table[MPP_RTN_STREAM_CLOSE], reinterpret_cast<MppRoutine>(r.streamClose));
    EXPECT_EQ(table[MPP_RTN_STREAM_READ_RECORD], reinterpret_cast<MppRoutine>(r.streamReadRecord));
}

INSTANTIATE_TEST_SUITE_P(HostVersions, RoutineTable,
                         testing::Values(TableCase{18, 17}, TableCase{19, 18},
                                         TableCase{22, 21}, TableCase{29, 31}),
                         [](const auto &test) {
                             // Test names may hold just letters, digits and underscores and must
                             // differ, which the version number ensures: "version18".
                             return "version" + std::to_string(test.param.version);
                         });

TEST(GetInfo, AnswersIdsOneToThirteenOnly) {
    const auto getInfo = mpptest::Filter().Routines().getInfo;
    struct Expected {
        uint16_t id;
        uint32_t value;  // u16 answers compare their first two bytes
        int width;
    };
    // The third number is the width of the answer in bytes. The byte right after it must keep its
    // 0xAB.
    const Expected numbers[] = {{1, 88, 2},  {2, 6384, 2}, {3, 2528, 2}, {4, 400, 2},
                                {5, 440, 2}, {6, 2, 2},    {10, 0, 2},   {11, 0, 2},
                                {12, 0x12345678u, 4},      {13, 0, 4}};
    for (const Expected &e : numbers) {
        SCOPED_TRACE(e.id);
        uint8_t out[16];
        std::memset(out, 0xAB, sizeof out);
        ASSERT_EQ(getInfo(out, e.id, nullptr), 1);
        // Starts at zero because a two-byte answer fills only the low half on a little-endian
        // machine; the rest must not disturb the comparison.
        uint32_t value = 0;
        std::memcpy(&value, out, static_cast<std::size_t>(e.width));
        EXPECT_EQ(value, e.value);
        EXPECT_EQ(out[e.width], 0xAB) << "wrote past its answer";
    }
    // Id 7 answers with two 16-bit numbers at once, so the third element is the guard.
    uint16_t types[3] = {0, 0, 0xABAB};
    ASSERT_EQ(getInfo(types, 7, nullptr), 1);
    EXPECT_EQ(types[0], 1223);
    EXPECT_EQ(types[1], 1224);
    EXPECT_EQ(types[2], 0xABAB);

    // The longer answer is 11 characters and a terminator, which fits in 16 bytes.
    char text[16];
    ASSERT_EQ(getInfo(text, 8, nullptr), 1);
    EXPECT_STREQ(text, "Jan 27 2004");
    ASSERT_EQ(getInfo(text, 9, nullptr), 1);
    EXPECT_STREQ(text, "05:17:58");

    // Ids on both sides of the valid range return 0 and leave the buffer as it was.
    for (uint16_t id : {0, 14, 0xFFFF}) {
        uint8_t out[4] = {1, 2, 3, 4};
        EXPECT_EQ(getInfo(out, id, nullptr), 0) << id;
        EXPECT_EQ(out[0], 1);
        EXPECT_EQ(out[3], 4);
    }
    // Id 1 is valid, so here the 0 comes from the null buffer alone.
    EXPECT_EQ(getInfo(nullptr, 1, nullptr), 0);
}

TEST(LocalUpDown, StoreTheirValueAndReturnIt) {
    const auto &r = mpptest::Filter().Routines();
    MppProc *proc = r.allocProc();
    ASSERT_NE(proc, nullptr);
    uint32_t word = 0;
    EXPECT_EQ(r.localUp(0xCAFE, &word, proc), 0xCAFEu);
    EXPECT_EQ(word, 0xCAFEu);
    EXPECT_EQ(r.localDown(7, &word), 7u);
    EXPECT_EQ(word, 7u);
    // Freeing hands back the same pointer value, which is compared but must not be used again.
    // Null is accepted and comes back as null.
    EXPECT_EQ(r.freeProc(proc), proc);
    EXPECT_EQ(r.freeProc(nullptr), nullptr);
}

// A session whose only routine is the break signal, answered by `recorder`.
struct BreakHost {
    BreakHost() {
        // The recorder fills a complete table first, and then the break routine alone is copied
        // from it, so the other slots of the session's table stay empty.
        recorder.Install(full);
        table.Set(MPP_SO_SIGNAL_BREAK, full.Get(MPP_SO_SIGNAL_BREAK));
    }
    Recorder recorder;
    OutputTable full;
    OutputTable table;
};

// The count covers everything recorded so far, so tests compare it before and after a read.
int CountBreaks(const Recorder &recorder) {
    int n = 0;
    for (const auto &call : recorder.Calls())
        if (call.slot == MPP_SO_SIGNAL_BREAK) ++n;
    return n;
}

TEST(SetSoRtn, InstallsSlotsOneTo118AndIgnoresOthers) {
    BreakHost host;
    FilterSession session(mpptest::Filter(), {}, host.recorder.UserWord(), 0);
    const auto setSoRtn = session.Routines().setSoRtn;
    const auto routine = host.full.Get(MPP_SO_SIGNAL_BREAK);
    // Returning the id does not tell whether the routine was installed, as ids outside the range
    // are returned as well. The break count after the read decides it.
    for (int16_t id : {int16_t{0}, int16_t{119}, int16_t{-1}, int16_t{-32768}})
        EXPECT_EQ(setSoRtn(id, routine, session.Proc()), id);
    // Reading an unopened instance delivers an empty project record, which
    // ends with breaks: none arrive while no slot is installed.
    session.Read();
    EXPECT_EQ(CountBreaks(host.recorder), 0);

    EXPECT_EQ(setSoRtn(MPP_SO_SIGNAL_BREAK, routine, session.Proc()), MPP_SO_SIGNAL_BREAK);
    session.Read();
    const int installed = CountBreaks(host.recorder);
    EXPECT_GT(installed, 0);

    // A null routine puts the do-nothing routine back.
    setSoRtn(MPP_SO_SIGNAL_BREAK, nullptr, session.Proc());
    session.Read();
    EXPECT_EQ(CountBreaks(host.recorder), installed);

    // Every slot id is accepted, the highest included.
    EXPECT_EQ(setSoRtn(MPP_SO_SLOT_COUNT, routine, session.Proc()), MPP_SO_SLOT_COUNT);
}

TEST(SetUser, BothWordsReachEveryRoutine) {
    // Static because the routine is a plain function pointer and cannot capture locals. The unary
    // plus turns the lambda into such a pointer.
    static MppUserWord seen[2];
    auto breakRoutine = +[](uint16_t, uint16_t, MppUserWord a, MppUserWord b) -> int16_t {
        seen[0] = a;
        seen[1] = b;
        return 0;
    };
    OutputTable table;
    table.Set(MPP_SO_SIGNAL_BREAK, breakRoutine);
    // Both words use all 64 bits and differ in each half, so a word that is cut to 32 bits or
    // swapped with the other is noticed.
    const MppUserWord one = static_cast<MppUserWord>(0x1122334455667788ull);
    const MppUserWord two = static_cast<MppUserWord>(0x99AABBCCDDEEFF00ull);
    FilterSession session(mpptest::Filter(), table, one, two);
    session.Read();
    EXPECT_EQ(seen[0], one);
    EXPECT_EQ(seen[1], two);
}

TEST(LocalUp, ResetsEverySlot) {
    BreakHost host;
    FilterSession session(mpptest::Filter(), host.table, host.recorder.UserWord(), 0);
    session.Read();
    const int before = CountBreaks(host.recorder);
    EXPECT_GT(before, 0);
    uint32_t word = 0;
    // After this call the host has to install its routines again: the read that follows adds no
    // break.
    session.Routines().localUp(0, &word, session.Proc());
    session.Read();
    EXPECT_EQ(CountBreaks(host.recorder), before);
}

TEST(HostRoutineThatThrows, EndsTheCallWithoutCrossingTheFilterEdge) {
    OutputTable table;
    // Thrown from inside the filter's call to the host, so the filter has to catch it before Read
    // returns.
    table.Set(MPP_SO_SIGNAL_BREAK, +[](uint16_t, uint16_t, MppUserWord, MppUserWord) -> int16_t {
        throw mpphost::HostAbort();
    });
    FilterSession session(mpptest::Filter(), table, 0, 0);
    EXPECT_NO_THROW(session.Read());
}

TEST(SaveBlock, RoundTripsAndIsExactly88Bytes) {
    FilterSession session(mpptest::Filter(), {}, 0, 0);
    mpphost::SaveBlockBytes block{};
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i % 7);
    // Positions stay within the (still empty) lists: zero them.
    for (std::size_t i = 72; i < 80; ++i) block[i] = 0;
    session.SetData(block);
    EXPECT_EQ(session.GetData(), block);

    // Nothing beyond the 88 bytes is read or written.
    uint8_t wide[100];
    std::memset(wide, 0xEE, sizeof wide);
    session.Routines().getData(wide, session.Proc());
    EXPECT_EQ(std::memcmp(wide, block.data(), block.size()), 0);
    // The first byte past the block keeps its fill.
    EXPECT_EQ(wide[88], 0xEE);
}

TEST(SaveBlock, ForgedPositionsAreBroughtBackIntoRange) {
    mpphost::TreeEntry tree = mpphost::TreeEntry::Root();
    tree.AddStorage("   19");
    auto handles = mpptest::Handles(std::move(tree));
    BreakHost host;
    FilterSession session(mpptest::Filter(), host.table, host.recorder.UserWord(), 0);
    ASSERT_EQ(session.Open(handles->Root(), MPP_FILE_TYPE_PROJECT2000), 0);
    mpphost::SaveBlockBytes forged;
    forged.fill(0xFF);
    // Done after opening, so the filter has lists to measure the positions against. They are empty
    // here, which leaves 0 as the position.
    session.SetData(forged);
    const mpphost::SaveBlockBytes back = session.GetData();
    for (std::size_t i = 72; i < 80; ++i) EXPECT_EQ(back[i], 0) << "list position byte " << i;
    // Reading goes on safely from the forged position.
    for (int i = 0; i < 4; ++i) {
        // Several rounds, so that stepping on from the corrected position is tried as well as the
        // first read.
        session.Section();
        session.Read();
    }
    EXPECT_GT(CountBreaks(host.recorder), 0);
    session.Close(handles->Root());
    // Each handle the filter took on the tree has been given back once the document is closed.
    EXPECT_EQ(handles->LiveHandles(), 0u);
}

TEST(EntryPoints, DoNothingWithoutAnInstance) {
    const auto &r = mpptest::Filter().Routines();
    uint8_t block[MPP_SAVE_BLOCK_SIZE] = {};
    // The block pointer comes back even though there is no instance to copy from or to. The stream
    // calls below return 0, and opening reports that the file is no project.
    EXPECT_EQ(r.getData(block, nullptr), block);
    EXPECT_EQ(r.setData(block, nullptr), block);
    EXPECT_EQ(r.setSoRtn(1, nullptr, nullptr), 1);
    r.setUser(1, 2, nullptr);
    EXPECT_EQ(r.streamOpen(nullptr, MPP_FILE_TYPE_PROJECT98, nullptr, nullptr, nullptr),
              MPP_ERR_NOT_PROJECT);
    r.streamClose(nullptr, nullptr);
    EXPECT_EQ(r.streamSection(nullptr, nullptr), 0);
    EXPECT_EQ(r.streamRead(nullptr, nullptr), 0);
    EXPECT_EQ(r.streamTell(nullptr, nullptr), 0);
    EXPECT_EQ(r.streamSeek(nullptr, nullptr), 0);
}

}  // namespace
