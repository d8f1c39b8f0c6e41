/*
 * Decides the file type from the names of the storages directly under the root, without opening
 * any of them. Type 0 with an empty laterVersionStorage means that no known storage was found.
 */
#include "reading/file_type.h"

#include "mppfilter/mppfilter.h"

namespace mpphost {
namespace {

struct LaterVersion {
    const char *storage;
    const char *name;
};
// The leading spaces are part of the names, which are compared exactly.
constexpr LaterVersion kLaterVersions[] = {
    {"   112", "Project 2007"},
    {"   114", "Project 2010 or later"},
};

}  // namespace

FileTypeDecision DecideFileType(Node &root) {
    FileTypeDecision decision;
    bool has98 = false;
    bool has2000 = false;
    for (const ChildInfo &child : root.Children()) {
        // A stream with a matching name does not count.
        if (!child.storage) continue;
        if (child.name == "   1") has98 = true;
        if (child.name == "   19") has2000 = true;
        // The first match in child order is kept if both later storages exist.
        for (const LaterVersion &later : kLaterVersions)
            if (child.name == later.storage && decision.laterVersionStorage.empty())
                decision.laterVersionStorage = child.name;
    }
    // A file holding both versions is read as the newer one.
    if (has2000)
        decision.fileType = MPP_FILE_TYPE_PROJECT2000;
    else if (has98)
        decision.fileType = MPP_FILE_TYPE_PROJECT98;
    return decision;
}

// Expects a laterVersionStorage value; other text gets the general wording.
std::string LaterVersionName(const std::string &storage) {
    for (const LaterVersion &later : kLaterVersions)
        if (storage == later.storage) return later.name;
    return "a later version";
}

}  // namespace mpphost
