/*
 * Builds storage trees in memory with predictable contents and drains stream handles into vectors,
 * so bytes read back can be compared with those put in.
 */
#include "storage_samples.h"

namespace mpptest {

std::vector<uint8_t> Pattern(std::size_t size) {
    std::vector<uint8_t> bytes(size);
    // The cast keeps the low eight bits: at index 20, 265 is stored as 9.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 13 + 5);
    return bytes;
}

mpphost::TreeEntry SampleTree() {
    mpphost::TreeEntry root = mpphost::TreeEntry::Root();
    root.AddStream("\005SummaryInformation", Pattern(100));
    mpphost::TreeEntry &version = root.AddStorage("   19");
    version.AddStream("Props", Pattern(10000));
    // 4095 is one byte under the compound file's usual 4096-byte mini stream cutoff.
    version.AddStorage("TBkndTask").AddStream("FixedMeta", Pattern(4095));
    version.AddStream("Empty");
    return root;
}

std::vector<uint8_t> ReadAll(MppHandle stream) {
    std::vector<uint8_t> bytes;
    uint8_t buffer[777];
    for (;;) {
        uint32_t got = 0;
        // A failed read ends the loop just as the end does, so callers get the bytes gathered so
        // far.
        if (stream->read(stream, buffer, sizeof buffer, &got) != 0 || got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

}  // namespace mpptest
