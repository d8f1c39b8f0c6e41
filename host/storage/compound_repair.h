// A compound file libgsf refuses whole although most of it is intact (cut
// short at its tail, or a FAT entry naming a sector past its end), mended
// in a copy so that libgsf reads what is there.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace mpphost {

struct MendedFile {
    std::vector<uint8_t> bytes;
    // Sectors of the file's own tables (FAT, DIFAT) lay past its end: what
    // they listed is lost.
    bool tablesCut = false;
};

// The copy of `bytes` in which every chain ends at the last whole sector
// of the file: FAT entries naming a sector past it read "end of chain",
// FAT sectors past it are added holding nothing but chain ends, DIFAT
// sectors past it are dropped with the FAT sectors they list, and the
// root's size (the mini stream's) is what its chain holds. The streams
// whose chains were cut keep their sizes, so that the directory check
// names each with the bytes it still holds. None when the header cannot
// be followed or nothing needs mending.
std::optional<MendedFile> MendCompound(std::vector<uint8_t> bytes);

}  // namespace mpphost
