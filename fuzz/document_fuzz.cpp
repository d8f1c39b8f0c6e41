// Fuzzes a whole document read through the loaded filter. The input picks
// the version (first byte) and fills the document's streams in turn
// (document_streams.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/document_builder.h"
#include "document_streams.h"
#include "document/document_driver.h"
#include "loader/filter_session.h"
#include "project_tree.h"
#include "storage/handle_table.h"
#include "storage/memory_node.h"

namespace {

const mpphost::FilterLibrary &Library() {
    static std::string error;
    static auto library = mpphost::FilterLibrary::Load(mpphost::FilterLibrary::DefaultPath(), error);
    if (!library) __builtin_trap();
    return *library;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    if (size < 1 || size > 65536) return 0;
    const bool is98 = (data[0] & 1) != 0;
    const auto version = is98 ? mppfixtures::Version::Project98 : mppfixtures::Version::Project2000;
    const auto &paths = mppfuzz::StreamPaths(is98);
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(version);
    std::size_t next = 0;
    std::vector<uint8_t> bytes;
    for (std::size_t i = 1; i <= size && next < paths.size(); ++i) {
        if (i == size || (data[i] == mppfuzz::kStreamEnd[0] && i + 1 < size &&
                          data[i + 1] == mppfuzz::kStreamEnd[1])) {
            mppfixtures::SetStream(tree, paths[next++], bytes);
            bytes.clear();
            ++i;
        } else {
            bytes.push_back(data[i]);
        }
    }
    mpphost::DocumentSink sink;
    const uint16_t type = is98 ? MPP_FILE_TYPE_PROJECT98 : MPP_FILE_TYPE_PROJECT2000;
    mpphost::DocumentBuilder builder(sink, type);
    builder.breakAnswer = data[0] & 2 ? 1 : 0;
    mpphost::OutputTable output;
    builder.Install(output);
    mpphost::HandleTable handles(
        mpphost::MemoryRoot(std::make_shared<const mpphost::TreeEntry>(std::move(tree))));
    mpphost::FilterSession session(Library(), output, builder.UserWord(), 0);
    if (session.Open(handles.Root(), type) == MPP_OK) {
        mpphost::DriveOptions options;
        options.maxCalls = 10000;
        std::string error;
        if (!mpphost::DriveDocument(session, builder, options, error)) __builtin_trap();
    }
    session.Close(handles.Root());
    if (handles.LiveHandles() != 0 || handles.BadCloses() != 0) __builtin_trap();
    return 0;
}
