// A compound file's directory read on its own, to find what libgsf leaves
// out without a word: entries it drops (a size past the file, a child
// pointer into a loop) and the streams below them, which a reader would
// otherwise take for absent.
#pragma once

#include <gsf/gsf-infile.h>
#include <gsf/gsf-input.h>

#include <vector>

#include "storage/stream_damage.h"

namespace mpphost {

// The storages and streams the directory of `raw` (the file's bytes) holds
// that `ole` (libgsf's reading of it) cannot open, and the entries no path
// from the root reaches; nothing when the directory itself cannot be read.
std::vector<StreamDamage> CheckDirectory(GsfInput *raw, GsfInfile *ole);

}  // namespace mpphost
