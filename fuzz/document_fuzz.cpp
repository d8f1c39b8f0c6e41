// Fuzzes a whole document read through the loaded filter. The input picks
// the version (first byte) and fills the document's streams in turn
// (document_streams.h).
#include <cstddef>
#include <cstdint>

#include "document_input.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    if (size < 1 || size > 65536) return 0;
    const bool is98 = (data[0] & 1) != 0;
    mpphost::ReadOptions options;
    options.breakAnswer = data[0] & 2 ? 1 : 0;
    options.restoreSaveBlock = (data[0] & 4) != 0;
    mppfuzz::ReadChecked(mppfuzz::TreeFile(mppfuzz::DocumentTree(is98, data + 1, size - 1)), options);
    return 0;
}
