#include "output/project_record.h"

#include <algorithm>
#include <cstring>

#include "input/stream_length.h"
#include "interface/instance.h"
#include "interface/output_slots.h"

namespace mpp {
namespace {

constexpr uint32_t kStoredLimit = sizeof(ProjectValue::value) - 1;  // 19 bytes

// Reads a counted text of which at most 19 bytes are kept, up to its first
// NUL; the rest of its bytes are passed over without reading them.
void ReadCountedText(CharStream &stream, uint32_t streamLength, char (&target)[20]) {
    const uint32_t length = fGetLong(stream);
    const uint32_t start = VwCharTell(stream);
    const uint32_t available = start < streamLength ? streamLength - start : 0;
    const uint32_t kept = std::min({length, kStoredLimit, available});
    std::memset(target, 0, sizeof target);
    for (uint32_t i = 0; i < kept; ++i) target[i] = static_cast<char>(fGetByte(stream));
    VwCharSeek(stream, static_cast<uint32_t>(std::min<uint64_t>(uint64_t{start} + length, streamLength)),
               MPP_SEEK_SET);
}

}  // namespace

void GetProjectInfo(MppProc &proc, CharStream &stream, uint32_t propertyId, uint64_t valueOffset) {
    if (propertyId != kHeadingPairsId && propertyId != kDocumentPartsId) return;
    const uint32_t saved = VwCharTell(stream);
    const uint32_t length = StreamLength(stream);
    if (valueOffset < length) {
        VwCharSeek(stream, static_cast<uint32_t>(valueOffset), MPP_SEEK_SET);
        for (ProjectValue &entry : proc.doc.projectValues) {
            if (propertyId == kHeadingPairsId) {
                fGetLong(stream);  // the heading's type word
                ReadCountedText(stream, length, entry.name);
                fGetLong(stream);  // the pair's count: type and value
                fGetLong(stream);
            } else {
                ReadCountedText(stream, length, entry.value);
            }
        }
    }
    VwCharSeek(stream, saved, MPP_SEEK_SET);
}

void PutoutProjectFieldData(MppProc &proc) {
    for (const ProjectValue &entry : proc.doc.projectValues) {
        SOBeginTextCell(proc);
        for (const char *c = entry.value; *c != '\0'; ++c)
            SOAppendChar(proc, static_cast<unsigned char>(*c));
        SOEndCell(proc);
    }
}

}  // namespace mpp
