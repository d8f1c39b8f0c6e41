// The decision a host makes before calling the filter: which of the two
// file types a compound file is, if either.
#pragma once

#include <cstdint>
#include <string>

#include "storage/node.h"

namespace mpphost {

struct FileTypeDecision {
    // MPP_FILE_TYPE_PROJECT2000 when the root holds storage "   19",
    // MPP_FILE_TYPE_PROJECT98 when it holds "   1"; 0 for neither.
    uint16_t fileType = 0;
    // The storage of a later version of the scheduling program ("   112",
    // "   114") when the root holds one; empty otherwise.
    std::string laterVersionStorage;
};

FileTypeDecision DecideFileType(Node &root);

// "Project 2007" for "   112", "Project 2010" for "   114".
std::string LaterVersionName(const std::string &storage);

}  // namespace mpphost
