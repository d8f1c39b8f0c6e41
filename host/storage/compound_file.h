// Real compound files read through libgsf.
#pragma once

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "storage/node.h"
#include "storage/stream_damage.h"

namespace mpphost {

enum class FileFailure {
    None,
    Unreadable,   // the path cannot be opened or read as a file
    NotCompound,  // the bytes are not a compound file
    Damaged,      // a compound file's header, but its tables cannot be read
};

struct CompoundFile {
    std::unique_ptr<Node> root;  // null when the file cannot be used
    FileFailure failure = FileFailure::None;
    std::string message;
    // What the directory holds that libgsf cannot open (see directory_check.h).
    std::vector<StreamDamage> damage;
};

CompoundFile OpenCompoundFile(const std::string &path);
// The same over bytes in memory, which the file keeps a copy of.
CompoundFile OpenCompoundBytes(const std::vector<uint8_t> &bytes);

}  // namespace mpphost
