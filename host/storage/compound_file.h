// Real compound files read through libgsf.
#pragma once

#include <memory>
#include <string>

#include "storage/node.h"

namespace mpphost {

enum class FileFailure {
    None,
    Unreadable,   // the path cannot be opened or read as a file
    NotCompound,  // the bytes are not a compound file
};

struct CompoundFile {
    std::unique_ptr<Node> root;  // null when the file cannot be used
    FileFailure failure = FileFailure::None;
    std::string message;
};

CompoundFile OpenCompoundFile(const std::string &path);

}  // namespace mpphost
