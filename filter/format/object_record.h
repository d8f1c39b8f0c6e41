// One opened storage or stream: the character stream made over its handle
// and the host handle itself. An empty record means the object is absent.
#pragma once

#include "input/char_stream.h"

namespace mpp {

struct ObjectRecord {
    CharStreamPtr stream;
    MppHandle handle = nullptr;

    bool IsOpen() const { return stream != nullptr; }
};

}  // namespace mpp
