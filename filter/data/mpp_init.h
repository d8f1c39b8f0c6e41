// The constant block of stream names and string ids that every instance
// reads in place. Its layout is fixed: nine NUL-terminated UTF-16 names,
// then the 573 string ids of value names and of the three entity sections'
// field names.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mpp {

struct MppInitBlock {
    char16_t fixFix[11];        // "FixFix   0"
    char16_t fixDeferFix[16];   // "FixDeferFix   0"
    char16_t fixedMeta[10];     // "FixedMeta"
    char16_t fixedData[10];     // "FixedData"
    char16_t varMeta[8];        // "VarMeta"
    char16_t var2Data[9];       // "Var2Data"
    char16_t summaryInfo[20];   // "\5SummaryInformation"
    char16_t docSummaryInfo[28];// "\5DocumentSummaryInformation"
    char16_t props[6];          // "Props"
    uint32_t valueNameIds[37];
    uint32_t taskFieldIds[199];
    uint32_t resourceFieldIds[171];
    uint32_t assignmentFieldIds[166];
};

static_assert(sizeof(MppInitBlock) == 2528, "the constant block is 2528 bytes");
static_assert(offsetof(MppInitBlock, valueNameIds) == 236, "names take 236 bytes");

extern const MppInitBlock MppInit;

// Names of the stream names in their stored order.
enum class StreamName : uint8_t {
    FixFix,
    FixDeferFix,
    FixedMeta,
    FixedData,
    VarMeta,
    Var2Data,
    SummaryInformation,
    DocumentSummaryInformation,
    Props,
};

// The stored UTF-16 name of `name`.
const char16_t *StreamNameText(StreamName name);

// Value-name tables: each is a run of MppInit.valueNameIds.
struct ValueTable {
    uint8_t first;  // index into valueNameIds
    uint8_t rows;
};
inline constexpr ValueTable kValueTables[6] = {
    {0, 3},   // task type
    {3, 10},  // priority
    {13, 8},  // constraint type; its last row starts table 4
    {20, 4},  // resource cost accrual
    {24, 5},  // resource workgroup
    {29, 8},  // assignment work contour
};

}  // namespace mpp
