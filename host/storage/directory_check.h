// A compound file's directory read on its own, to find what libgsf leaves
// out without a word: entries it drops (a size past the file, a child
// pointer into a loop) and the streams below them, which a reader would
// otherwise take for absent.
#pragma once

#include <gsf/gsf-infile.h>
#include <gsf/gsf-input.h>

#include <map>
#include <string>
#include <vector>

#include "storage/gobject_ptr.h"
#include "storage/stream_damage.h"

namespace mpphost {

// The children libgsf opened for the check, by the names that opened them
// from the root (ChildKey), none of them read: each can be handed once to
// the first reader that opens the same name, which is spared libgsf's
// opening it again (for a stream, a walk of its whole chain).
using OpenedChildren = std::map<std::string, GObjectPtr<GsfInput>>;
// The key of the child `name` of the storage whose key is `parent` (the
// root's is empty): the names from the root, each ended by a zero byte,
// which no name holds.
inline std::string ChildKey(const std::string &parent, const char *name) {
    std::string key = parent;
    key += name;
    key += '\0';
    return key;
}

// The storages and streams the directory of `raw` (the file's bytes) holds
// that `ole` (libgsf's reading of it) cannot open, and the entries no path
// from the root reaches; nothing when the directory itself cannot be read.
// Every child opened on the way is put in `opened`.
std::vector<StreamDamage> CheckDirectory(GsfInput *raw, GsfInfile *ole, OpenedChildren &opened);

}  // namespace mpphost
