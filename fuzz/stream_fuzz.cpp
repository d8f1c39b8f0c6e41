// One small target per entry of stream_targets.h, chosen when it is built
// (MPP_STREAM_TARGET is its number): the input is the bytes of that one
// stream; the first byte, when the input is longer than one, picks how the
// host reads (bit 0 one record per read, bit 1 the save block handed back).
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "large_assignments.h"
#include "project_tree.h"
#include "stream_targets.h"

namespace {

const mppfuzz::StreamTarget &Target() { return mppfuzz::StreamTargets().at(MPP_STREAM_TARGET); }

// The document of one task, one resource and one assignment the input's
// stream goes into, made once; each input replaces that stream's bytes.
mpphost::TreeEntry &Base() {
    static mpphost::TreeEntry base = Target().is98 ? mppfixtures::LargeAssignments98(1)
                                                   : mppfixtures::LargeAssignments2000(1);
    return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    if (size > 4096) return 0;
    mpphost::ReadOptions options;
    std::size_t from = 0;
    if (size > 1) {
        options.breakAnswer = data[0] & 1;
        options.restoreSaveBlock = (data[0] & 2) != 0;
        from = 1;
    }
    mpphost::TreeEntry &tree = Base();
    mppfixtures::SetStream(tree, Target().path, std::vector<uint8_t>(data + from, data + size));
    mpphost::CompoundFile file;
    // The tree outlives the read: the nodes share it without owning it.
    file.root = mpphost::MemoryRoot(std::shared_ptr<const mpphost::TreeEntry>(&tree, [](auto *) {}));
    mppfuzz::ReadChecked(std::move(file), options);
    return 0;
}
