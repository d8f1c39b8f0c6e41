#include "format/project_record.h"

#include <algorithm>
#include <cstring>

namespace mpp {
namespace {

constexpr uint32_t kStoredLimit = sizeof(ProjectValue::value) - 1;  // 19 bytes

// Reads a counted text of which at most 19 bytes are kept, up to its first
// NUL; the rest of its bytes are passed over.
void ReadCountedText(ByteCursor &set, char (&target)[20]) {
    const uint32_t length = set.Long();
    const uint64_t start = set.Tell();
    const uint64_t available = start < set.End() ? set.End() - start : 0;
    const auto kept = static_cast<uint32_t>(std::min<uint64_t>({length, kStoredLimit, available}));
    std::memset(target, 0, sizeof target);
    for (uint32_t i = 0; i < kept; ++i) target[i] = static_cast<char>(set.Byte());
    set.Seek(std::min<uint64_t>(start + length, set.End()));
}

}  // namespace

void ReadProjectTexts(ByteCursor set, uint32_t propertyId, uint64_t valueOffset,
                      ProjectValue (&values)[kProjectValueCount]) {
    if (propertyId != kHeadingPairsId && propertyId != kDocumentPartsId) return;
    if (valueOffset >= set.End()) return;
    set.Seek(valueOffset);
    for (ProjectValue &entry : values) {
        if (propertyId == kHeadingPairsId) {
            set.Long();  // the heading's type word
            ReadCountedText(set, entry.name);
            set.Long();  // the pair's count: type and value
            set.Long();
        } else {
            ReadCountedText(set, entry.value);
        }
    }
}

}  // namespace mpp
