// What the host checks of a compound file's directory before and after
// libgsf reads it: whether libgsf may be given it at all, and how to make
// the entries it cuts off reachable.
#pragma once

#include <gsf/gsf-input.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mpphost {

// Why libgsf is not to be given the file `raw`: its directory's sector
// chain loops, or it holds more entries, or links them deeper, than libgsf
// can read in bounded time and stack (the bounds are in
// directory_bounds.cpp); empty when nothing stands against it. Time and
// memory linear in the directory.
std::string DirectoryRefusal(GsfInput *raw);

// A 32-bit field of the directory to set, by its file offset.
struct DirectoryPatch {
    gsf_off_t at;
    uint32_t value;
};
// The fields to set so that libgsf reaches the entries of `raw` that no
// path from the root reaches: the heads of what was cut off (entries no
// other entry links to), with their siblings, join the root's own
// children in one balanced tree below the root. Nothing when every entry
// in use is reached.
std::vector<DirectoryPatch> RelinkUnreached(GsfInput *raw);

}  // namespace mpphost
