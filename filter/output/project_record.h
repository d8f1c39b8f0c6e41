// The project record: seven texts from the document-summary property set,
// the heading texts naming the fields and the document-part texts filling
// them.
#pragma once

#include <cstdint>

#include "input/char_stream.h"
#include "mppfilter/mppfilter.h"

namespace mpp {

inline constexpr uint32_t kHeadingPairsId = 12;
inline constexpr uint32_t kDocumentPartsId = 13;

// Reads the seven heading texts (id 12) or document-part texts (id 13) from
// `valueOffset`, which is past the vector's type and count. The stream
// position is kept.
void GetProjectInfo(MppProc &proc, CharStream &stream, uint32_t propertyId, uint64_t valueOffset);
void PutoutProjectFieldData(MppProc &proc);

}  // namespace mpp
