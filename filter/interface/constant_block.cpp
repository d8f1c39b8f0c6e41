// The constant block of stream names and string ids. The field ids come
// from the entities' field tables.
#include "data/mpp_init.h"

#include "assignments/assignment_fields.h"
#include "resources/resource_fields.h"
#include "tasks/task_fields.h"

#include <array>

namespace mpp {
namespace {

// Spreads runs into one id per row. Both ends of a run are inclusive, and a row in no run would
// stay 0.
template <std::size_t N, std::size_t R>
constexpr std::array<uint32_t, N> ExpandRuns(const IdRun (&runs)[R]) {
    std::array<uint32_t, N> ids{};
    for (const IdRun &run : runs)
        for (uint32_t i = run.first; i <= run.last; ++i) ids[i] = run.id + (i - run.first);
    return ids;
}

constexpr IdRun kValueRuns[] = {
    {0, 2, 79859},   // table 1, 3 rows
    {3, 12, 79849},  // table 2, 10 rows
    {13, 20, 79836}, // table 3, 8 rows; row 20 (79843) is also table 4's first
    {21, 23, 79862}, // table 4, rows 2-4
    {24, 28, 79844}, // table 5, 5 rows
    {29, 36, 79865}, // table 6, 8 rows
};

// Stops the build if RunsCover rejects the table for 37 rows, the same count ExpandRuns is given
// below.
static_assert(RunsCover<37>(kValueRuns));

// `N` is deduced from both arguments, so a target and source of different lengths don't compile.
template <std::size_t N>
constexpr void CopyIds(uint32_t (&target)[N], const std::array<uint32_t, N> &source) {
    for (std::size_t i = 0; i < N; ++i) target[i] = source[i];
}

// The field string ids of a section, from its field table.
template <std::size_t N, typename Row, typename Id>
constexpr void CopyFieldIds(uint32_t (&target)[N], const std::array<Row, N> &rows, Id id) {
    // Position in the field table becomes the index in the block, so reordering a table reorders
    // its ids here too.
    for (std::size_t i = 0; i < N; ++i) target[i] = id(rows[i]);
}

constexpr MppInitBlock MakeInit() {
    // Initialised by position: the names must follow the member order of MppInitBlock. The four
    // empty braces zero the id arrays, which the calls below then fill. The control character
    // before the summary names is an octal escape, which ends after three digits; a hex escape
    // would swallow the D of the second name.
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
    CopyFieldIds(block.taskFieldIds, kTaskFields,
                 [](const TaskField &f) { return f.declaration.stringId; });
    CopyFieldIds(block.resourceFieldIds, kResourceFields,
                 [](const ResourceField &f) { return f.declaration.stringId; });
    CopyFieldIds(block.assignmentFieldIds, kAssignmentFields,
                 [](const AssignmentField &f) { return f.declaration.stringId; });
    return block;
}

}  // namespace

// `constinit` demands that the whole block be computed at compile time, so other static
// initialisers can read it whatever order they run in.
constinit const MppInitBlock MppInit = MakeInit();

// The text returned lives in or is reached through MppInit, so callers don't free it.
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
    // Reached only by a value that matches no case, such as a number cast to StreamName; the
    // result is then the Props name, never null.
    return MppInit.props;
}

}  // namespace mpp
