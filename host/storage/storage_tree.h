// A compound-file tree held in memory: storages with named children and
// streams of bytes. Tests build documents with it, and read them either
// straight from memory or after writing them to a real compound file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mpphost {

class TreeEntry {
public:
    // A compound file allows at most 31 characters in a name.
    static constexpr std::size_t kMaxNameLength = 31;

    static TreeEntry Root() { return TreeEntry("Root Entry", true); }

    // Adds a child; refuses a name that is empty, too long or already used
    // in this storage (std::invalid_argument).
    TreeEntry &AddStorage(std::string name);
    TreeEntry &AddStream(std::string name, std::vector<uint8_t> bytes = {});

    const std::string &Name() const { return name_; }
    bool IsStorage() const { return storage_; }
    const std::vector<uint8_t> &Bytes() const { return bytes_; }
    std::vector<uint8_t> &MutableBytes() { return bytes_; }
    const std::vector<std::unique_ptr<TreeEntry>> &Children() const { return children_; }

    // The child of exactly this name, or null.
    const TreeEntry *Find(std::string_view name) const;
    TreeEntry *Find(std::string_view name);

private:
    TreeEntry(std::string name, bool storage) : name_(std::move(name)), storage_(storage) {}
    TreeEntry &Add(std::string name, bool storage);

    std::string name_;
    bool storage_;
    std::vector<uint8_t> bytes_;
    std::vector<std::unique_ptr<TreeEntry>> children_;
};

}  // namespace mpphost
