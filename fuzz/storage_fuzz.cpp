// Fuzzes the compound-file layer on its own: the host's reading of the
// directory ahead of libgsf (its bounds, the mending of files libgsf
// refuses, the relinking of entries cut off from the root) and libgsf
// under it. The input is a file's bytes, up to a few megabytes, which fit
// directories past the host's bounds; every storage is walked and every
// stream read to its end through the host's nodes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "storage/compound_file.h"
#include "storage/diagnostics.h"

namespace {

constexpr std::size_t kMaxInput = 4u << 20;  // fuzz/run sets -max_len to this
constexpr std::size_t kPiece = 1u << 16;

// Reads `stream` from its start in pieces until a read ends it: no read
// gives more than asked, nor the stream more than its size.
void ReadToEnd(mpphost::Node &stream, std::vector<uint8_t> &buffer) {
    const uint64_t size = stream.Size();
    uint64_t at = 0;
    while (at < size) {
        const std::ptrdiff_t got = stream.ReadAt(at, buffer.data(), buffer.size());
        if (got <= 0) break;
        if (static_cast<std::size_t>(got) > buffer.size()) __builtin_trap();
        at += static_cast<uint64_t>(got);
    }
    if (at > size) __builtin_trap();
}

// Every storage below `root` walked from an explicit stack, every stream read.
void WalkAll(std::unique_ptr<mpphost::Node> root) {
    std::vector<uint8_t> buffer(kPiece);
    std::vector<std::unique_ptr<mpphost::Node>> pending;
    pending.push_back(std::move(root));
    while (!pending.empty()) {
        std::unique_ptr<mpphost::Node> storage = std::move(pending.back());
        pending.pop_back();
        for (const mpphost::ChildInfo &child : storage->Children()) {
            std::unique_ptr<mpphost::Node> node = storage->OpenChild(child.name, child.storage);
            if (!node) continue;
            if (node->IsStorage() != child.storage) __builtin_trap();
            if (child.storage) {
                pending.push_back(std::move(node));
            } else {
                ReadToEnd(*node, buffer);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    if (size > kMaxInput) return 0;
    mpphost::CompoundFile file = mpphost::OpenCompoundBytes(std::vector<uint8_t>(data, data + size));
    if (!file.root) {
        // A file refused says why, in one line.
        if (file.failure == mpphost::FileFailure::None || file.message.empty() ||
            file.message.find('\n') != std::string::npos)
            __builtin_trap();
    } else {
        for (const mpphost::StreamDamage &damage : file.damage)
            if (!damage.unopenable && damage.readTo > damage.size) __builtin_trap();
        WalkAll(std::move(file.root));
    }
    mpphost::ClearLibraryMessages();
    return 0;
}
