// Nodes over a tree held in memory.
#pragma once

#include <memory>

#include "storage/node.h"
#include "storage/storage_tree.h"

namespace mpphost {

// The root node of `tree`; the nodes keep the tree alive.
std::unique_ptr<Node> MemoryRoot(std::shared_ptr<const TreeEntry> tree);

}  // namespace mpphost
