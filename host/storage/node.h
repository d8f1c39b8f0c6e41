// One object of a compound file as the host sees it: a storage with named
// children, or a stream of bytes. The handle table serves the filter's
// seven handle positions over any implementation of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mpphost {

struct ChildInfo {
    std::string name;
    bool storage = false;
};

class Node {
public:
    virtual ~Node() = default;
    virtual bool IsStorage() const = 0;

    // Storages: the child of exactly this name and kind, or null.
    virtual std::unique_ptr<Node> OpenChild(std::string_view name, bool storage) = 0;
    virtual std::vector<ChildInfo> Children() = 0;
    // Storages: whether the directory names a child of this name and kind,
    // even one that cannot be opened (a damaged compound file's).
    virtual bool Lists(std::string_view /*name*/, bool /*storage*/) { return false; }

    // Streams: the byte count, and up to `count` bytes from `offset`.
    // ReadAt returns the number of bytes read, or -1 when the bytes cannot
    // be had (a damaged chain, for example).
    virtual uint64_t Size() = 0;
    virtual std::ptrdiff_t ReadAt(uint64_t offset, void *buffer, std::size_t count) = 0;
};

}  // namespace mpphost
