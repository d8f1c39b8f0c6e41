// The project record: seven texts from the document-summary property set,
// the heading texts naming the fields and the document-part texts filling
// them.
#pragma once

#include <cstdint>

#include "input/byte_cursor.h"

namespace mpp {

inline constexpr uint32_t kHeadingPairsId = 12;
inline constexpr uint32_t kDocumentPartsId = 13;
inline constexpr int kProjectValueCount = 7;

// One of the seven texts of the project record, 8-bit, NUL-terminated.
struct ProjectValue {
    char value[20];
    char name[20];
};

// Reads the seven heading texts (id 12) or document-part texts (id 13)
// from `valueOffset`, which is past the vector's type and count.
void ReadProjectTexts(ByteCursor set, uint32_t propertyId, uint64_t valueOffset,
                      ProjectValue (&values)[kProjectValueCount]);

}  // namespace mpp
