// Fuzzes the host's read failures: the input chooses up to four streams of
// the document and the position from which each one's reads fail (or stop
// short), then fills the streams as the document target does. However the
// reads fail, the document ends, and the damage named is the damage made.
//
// Input: byte 0 flags (bit 0 Project 98, bit 1 one record per read, bit 2
// the save block kept and handed back), byte 1 the most bytes a read
// delivers (0: all), then four faults of four bytes {stream number, position
// low, position high, mode: bit 0 short instead of failing, bits 1-3 shift
// the position left}, then the streams.
#include <cstddef>
#include <cstdint>
#include <set>

#include "document_input.h"
#include "fuzz_support.h"

namespace {

constexpr std::size_t kFaults = 4;
constexpr std::size_t kHeader = 2 + 4 * kFaults;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    if (size < kHeader || size > 65536) return 0;
    const bool is98 = (data[0] & 1) != 0;
    const auto &paths = mppfuzz::StreamPaths(is98);
    mpphost::ReadOptions options;
    options.breakAnswer = (data[0] & 2) ? 1 : 0;
    options.restoreSaveBlock = (data[0] & 4) != 0;
    options.faults.maxReadBytes = data[1];
    std::map<std::string, uint64_t> failing;
    for (std::size_t k = 0; k < kFaults; ++k) {
        const uint8_t *f = data + 2 + 4 * k;
        const std::string path = mppfuzz::JoinedPath(paths[f[0] % paths.size()]);
        const uint64_t position = uint64_t{static_cast<uint32_t>(f[1] | f[2] << 8)} << ((f[3] >> 1) & 7);
        if (failing.count(path) != 0) continue;
        failing[path] = position;
        (f[3] & 1 ? options.faults.shortFrom : options.faults.failFrom)[path] = position;
    }
    const mpphost::ReadResult result = mppfuzz::ReadChecked(
        mppfuzz::TreeFile(mppfuzz::DocumentTree(is98, data + kHeader, size - kHeader)), options);
    // Only the streams made to fail are damaged, from where they failed, and
    // no read reached past that point. Records the filter passed over (an
    // ID the fuzzed bytes made implausible) are damage of their own.
    for (const mpphost::StreamDamage &damage : result.damaged) {
        if (damage.PassedOver()) continue;
        const auto fault = failing.find(damage.path);
        if (fault == failing.end() || damage.readTo != fault->second) __builtin_trap();
    }
    for (const auto &[path, position] : failing) {
        const auto extent = result.readExtent.find(path);
        if (extent != result.readExtent.end() && extent->second > position) __builtin_trap();
    }
    return 0;
}
