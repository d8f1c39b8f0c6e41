/*
 * Builds the constant block at compile time from short tables of id runs. CoversAll proves that
 * each table numbers its fields without gap or overlap, and MakeInit expands the tables into the
 * id arrays beside the stream names. StreamNameText returns pointers into that block, so they stay
 * valid for the whole program.
 */
#include "data/mpp_init.h"

#include <array>

namespace mpp {
namespace {

// One run of consecutive string ids: fields first..last carry ids id, id+1, ...
struct IdRun {
    uint16_t first;
    uint16_t last;
    uint32_t id;
};

// The task run {58, 74, 79593}, for example, gives field 58 the id 79593 and field 74 the id
// 79609. A field outside the runs would keep 0.
template <std::size_t N, std::size_t R>
constexpr std::array<uint32_t, N> ExpandRuns(const IdRun (&runs)[R]) {
    std::array<uint32_t, N> ids{};
    for (const IdRun &run : runs)
        for (uint32_t i = run.first; i <= run.last; ++i) ids[i] = run.id + (i - run.first);
    return ids;
}

// `next` is the index at which the coming run must start, so runs have to be in field order. In
// kValueRuns the first run moves it to 3 and the last to 37, which must equal N.
template <std::size_t N, std::size_t R>
constexpr bool CoversAll(const IdRun (&runs)[R]) {
    std::size_t next = 0;
    for (const IdRun &run : runs) {
        if (run.first != next || run.last < run.first) return false;
        next = run.last + 1u;
    }
    return next == N;
}

// The indexes here are those kValueTables counts by, so a change to one needs the same change in
// the other.
constexpr IdRun kValueRuns[] = {
    {0, 2, 79859},   // table 1, 3 rows
    {3, 12, 79849},  // table 2, 10 rows
    {13, 20, 79836}, // table 3, 8 rows; row 20 (79843) is also table 4's first
    {21, 23, 79862}, // table 4, rows 2-4
    {24, 28, 79844}, // table 5, 5 rows
    {29, 36, 79865}, // table 6, 8 rows
};

// Field 57 takes its id from elsewhere; field 58 then resumes with 79593, right after field 56's
// 79592.
constexpr IdRun kTaskRuns[] = {
    {0, 56, 79536}, {57, 57, 79749}, {58, 74, 79593}, {75, 75, 79756}, {76, 198, 79611},
};

constexpr IdRun kResourceRuns[] = {
    {0, 9, 79734},    {10, 10, 79546},  {11, 12, 79744},  {13, 14, 79541},
    {15, 15, 79545},  {16, 21, 79574},  {22, 23, 79581},  {24, 29, 79565},
    {30, 30, 79572},  {31, 31, 79571},  {32, 33, 79746},  {34, 34, 79549},
    {35, 35, 79552},  {36, 36, 79548},  {37, 37, 79551},  {38, 44, 79583},
    {45, 45, 79755},  {46, 46, 79564},  {47, 47, 79598},  {48, 48, 79601},
    {49, 49, 79612},  {50, 50, 79748},  {51, 170, 79614},
};

// The last run has the same ids, 79614 to 79733, as resource fields 51 to 170 and task fields 79
// to 198.
constexpr IdRun kAssignmentRuns[] = {
    {0, 0, 79547},    {1, 1, 79536},    {2, 2, 79734},    {3, 4, 79750},
    {5, 5, 79754},    {6, 7, 79538},    {8, 8, 79542},    {9, 9, 79541},
    {10, 10, 79545},  {11, 11, 79543},  {12, 17, 79548},  {18, 25, 79565},
    {26, 31, 79574},  {32, 40, 79581},  {41, 41, 79752},  {42, 42, 79564},
    {43, 43, 79598},  {44, 44, 79753},  {45, 45, 79612},  {46, 165, 79614},
};

static_assert(CoversAll<37>(kValueRuns));
static_assert(CoversAll<199>(kTaskRuns));
static_assert(CoversAll<171>(kResourceRuns));
static_assert(CoversAll<166>(kAssignmentRuns));

// N is deduced from both arguments, so arrays of different lengths do not compile.
template <std::size_t N>
constexpr void CopyIds(uint32_t (&target)[N], const std::array<uint32_t, N> &source) {
    for (std::size_t i = 0; i < N; ++i) target[i] = source[i];
}

constexpr MppInitBlock MakeInit() {
    // The initializers go by position and must follow the member order of MppInitBlock.
    MppInitBlock block{
        u"FixFix   0",
        u"FixDeferFix   0",
        u"FixedMeta",
        u"FixedData",
        u"VarMeta",
        u"Var2Data",
        u"\005SummaryInformation",
        u"\005DocumentSummaryInformation",
        u"Props",
        {},
        {},
        {},
        {},
    };
    CopyIds(block.valueNameIds, ExpandRuns<37>(kValueRuns));
    CopyIds(block.taskFieldIds, ExpandRuns<199>(kTaskRuns));
    CopyIds(block.resourceFieldIds, ExpandRuns<171>(kResourceRuns));
    CopyIds(block.assignmentFieldIds, ExpandRuns<166>(kAssignmentRuns));
    return block;
}

}  // namespace

// Constant initialization makes the block readable even from other files' static initializers.
constinit const MppInitBlock MppInit = MakeInit();

const char16_t *StreamNameText(StreamName name) {
    switch (name) {
        case StreamName::FixFix: return MppInit.fixFix;
        case StreamName::FixDeferFix: return MppInit.fixDeferFix;
        case StreamName::FixedMeta: return MppInit.fixedMeta;
        case StreamName::FixedData: return MppInit.fixedData;
        case StreamName::VarMeta: return MppInit.varMeta;
        case StreamName::Var2Data: return MppInit.var2Data;
        case StreamName::SummaryInformation: return MppInit.summaryInfo;
        case StreamName::DocumentSummaryInformation: return MppInit.docSummaryInfo;
        case StreamName::Props: return MppInit.props;
    }
    // Reached just by a value outside the enumerators, which gets the Props name instead of null.
    return MppInit.props;
}

}  // namespace mpp
