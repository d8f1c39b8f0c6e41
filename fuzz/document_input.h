// How the document targets turn an input into a tree of streams: the
// bytes of each stream of document_streams.h in turn, each ended by the
// pair F0 0D.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "document_streams.h"
#include "project_tree.h"

namespace mppfuzz {

// The tree of the version's file with its streams filled from `data`.
inline mpphost::TreeEntry DocumentTree(bool is98, const uint8_t *data, std::size_t size) {
    const auto version = is98 ? mppfixtures::Version::Project98 : mppfixtures::Version::Project2000;
    const auto &paths = StreamPaths(is98);
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(version);
    std::size_t next = 0;
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i <= size && next < paths.size(); ++i) {
        if (i == size ||
            (data[i] == kStreamEnd[0] && i + 1 < size && data[i + 1] == kStreamEnd[1])) {
            mppfixtures::SetStream(tree, paths[next++], bytes);
            bytes.clear();
            ++i;
        } else {
            bytes.push_back(data[i]);
        }
    }
    return tree;
}

// The names of a stream path joined as the host's handle table joins them.
inline std::string JoinedPath(const StreamPath &path) {
    std::string joined;
    for (const std::string &name : path) joined += (joined.empty() ? "" : "/") + name;
    return joined;
}

}  // namespace mppfuzz
