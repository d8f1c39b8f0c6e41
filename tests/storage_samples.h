// Trees and streams the storage tests read: a byte pattern, a tree with the
// names the filter needs, and a stream read to its end.
#pragma once

#include <cstdint>
#include <vector>

#include "mppfilter/mppfilter.h"
#include "storage/storage_tree.h"

namespace mpptest {

// Bytes of a pattern that repeats only every 256 bytes.
std::vector<uint8_t> Pattern(std::size_t size);

// A tree with the names the filter needs: leading blanks, the character 5,
// a small stream (kept in the compound file's mini stream) and a large one.
mpphost::TreeEntry SampleTree();

// Everything a stream handle reads from where it stands.
std::vector<uint8_t> ReadAll(MppHandle stream);

}  // namespace mpptest
