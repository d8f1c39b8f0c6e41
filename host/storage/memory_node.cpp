/*
 * Presents a TreeEntry tree through the Node interface. Each node refers to one entry and shares
 * ownership of the whole tree, so a child node stays usable after its parent node is gone.
 */
#include "storage/memory_node.h"

#include <cstring>

namespace mpphost {
namespace {

class MemoryNode final : public Node {
public:
    MemoryNode(std::shared_ptr<const TreeEntry> tree, const TreeEntry &entry)
        : tree_(std::move(tree)), entry_(entry) {}

    bool IsStorage() const override { return entry_.IsStorage(); }

    std::unique_ptr<Node> OpenChild(std::string_view name, bool storage) override {
        const TreeEntry *child = entry_.Find(name);
        // A name that exists with the other kind counts as not found.
        if (child == nullptr || child->IsStorage() != storage) return nullptr;
        return std::make_unique<MemoryNode>(tree_, *child);
    }

    std::vector<ChildInfo> Children() override {
        std::vector<ChildInfo> children;
        for (const auto &child : entry_.Children())
            children.push_back({child->Name(), child->IsStorage()});
        return children;
    }

    uint64_t Size() override { return entry_.Bytes().size(); }

    std::ptrdiff_t ReadAt(uint64_t offset, void *buffer, std::size_t count) override {
        const auto &bytes = entry_.Bytes();
        // Checked first so that the subtraction below cannot wrap. With 10 bytes, a read of 5 from
        // 8 copies 2, and one from 10 returns 0.
        if (offset >= bytes.size()) return 0;
        const std::size_t available = bytes.size() - static_cast<std::size_t>(offset);
        const std::size_t n = count < available ? count : available;
        std::memcpy(buffer, bytes.data() + offset, n);
        return static_cast<std::ptrdiff_t>(n);
    }

private:
    std::shared_ptr<const TreeEntry> tree_;
    const TreeEntry &entry_;
};

}  // namespace

std::unique_ptr<Node> MemoryRoot(std::shared_ptr<const TreeEntry> tree) {
    // Bound before `tree` is moved from; the entry itself stays put, as the node takes over the
    // ownership.
    const TreeEntry &root = *tree;
    return std::make_unique<MemoryNode>(std::move(tree), root);
}

}  // namespace mpphost
