// Fuzzes whole files: the input is the file's bytes, opened by libgsf as a
// compound file and read through the loaded filter, so that damage of the
// compound-file layer (chains, the directory, the mini stream, sizes)
// reaches the reader the way a damaged file on disk does.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    if (size > 1 << 20) return 0;
    const std::vector<uint8_t> bytes(data, data + size);
    mpphost::ReadOptions options;
    // The last byte, when there is one, picks how the host reads.
    if (size > 0) {
        options.breakAnswer = data[size - 1] & 1;
        options.restoreSaveBlock = (data[size - 1] & 2) != 0;
    }
    const mpphost::ReadResult result = mppfuzz::ReadChecked(mpphost::OpenCompoundBytes(bytes), options);
    // A stream read short was read no further than it holds.
    for (const mpphost::StreamDamage &damage : result.damaged)
        if (!damage.unopenable && damage.readTo > damage.size) __builtin_trap();
    return 0;
}
