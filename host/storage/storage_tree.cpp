/*
 * Builds the in-memory tree: both public adders go through Add, which checks the name before
 * anything changes, and Find searches one storage's direct children.
 */
#include "storage/storage_tree.h"

#include <stdexcept>

namespace mpphost {

TreeEntry &TreeEntry::Add(std::string name, bool storage) {
    if (!storage_) throw std::invalid_argument("a stream has no children: " + name_);
    if (name.empty() || name.size() > kMaxNameLength)
        throw std::invalid_argument("a compound-file name has 1 to 31 characters: \"" + name +
                                    "\"");
    if (Find(name) != nullptr)
        throw std::invalid_argument("\"" + name + "\" is already used in \"" + name_ + "\"");
    // `new` is needed because the constructor is private to make_unique. Each child has its own
    // allocation, so references returned earlier stay valid as siblings are added.
    children_.push_back(std::unique_ptr<TreeEntry>(new TreeEntry(std::move(name), storage)));
    return *children_.back();
}

TreeEntry &TreeEntry::AddStorage(std::string name) { return Add(std::move(name), true); }

TreeEntry &TreeEntry::AddStream(std::string name, std::vector<uint8_t> bytes) {
    TreeEntry &stream = Add(std::move(name), false);
    stream.bytes_ = std::move(bytes);
    return stream;
}

const TreeEntry *TreeEntry::Find(std::string_view name) const {
    for (const auto &child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

TreeEntry *TreeEntry::Find(std::string_view name) {
    // Casting const away is sound here, since this overload is only called on a non-const entry.
    return const_cast<TreeEntry *>(static_cast<const TreeEntry &>(*this).Find(name));
}

}  // namespace mpphost
