#include "storage/directory_check.h"

#include <cstdint>
#include <algorithm>
#include <set>
#include <string>

#include "storage/directory_table.h"
#include "storage/gobject_ptr.h"

namespace mpphost {
namespace {

// Walks the tree of the directory as libgsf would, noting every entry
// reached and whether libgsf can open it.
struct Walk {
    const Directory &directory;
    OpenedChildren &opened;
    std::set<uint32_t> reached;
    std::vector<StreamDamage> damage;
    // The sectors (and mini sectors) some stream's chain holds: a bit each.
    std::vector<bool> owned, miniOwned;

    // A stream whose chain holds fewer sectors than its size needs, or
    // shares sectors with another stream, reads wrong or short bytes from
    // some point on: noted with that point.
    void Chain(uint32_t i, const std::string &path) {
        std::vector<uint32_t> chain;
        const uint32_t held = directory.Follow(i, chain);
        const bool mini = directory.Mini(i);
        const uint64_t unit = directory.UnitSize(mini);
        uint64_t good = uint64_t{held} * unit;
        std::vector<bool> &owner = mini ? miniOwned : owned;
        for (std::size_t k = 0; k < chain.size(); ++k) {
            // Follow keeps every sector within its table.
            if (owner[chain[k]]) {
                good = std::min<uint64_t>(good, k * unit);
                break;
            }
            owner[chain[k]] = true;
        }
        const uint64_t size = directory.Size(i);
        if (good < size) damage.push_back({path, false, false, false, good, size});
    }

    void Siblings(uint32_t i, GsfInfile *parent, const std::string &parentPath,
                  const std::string &parentKey) {
        // An explicit stack: a red-black tree of siblings may be deep.
        std::vector<uint32_t> pending{i};
        while (!pending.empty()) {
            const uint32_t at = pending.back();
            pending.pop_back();
            if (at == kNoEntry || at >= directory.Entries() || !reached.insert(at).second) continue;
            pending.push_back(directory.Left(at));
            pending.push_back(directory.Right(at));
            Entry(at, parent, parentPath, parentKey);
        }
    }

    void Entry(uint32_t i, GsfInfile *parent, const std::string &parentPath,
               const std::string &parentKey) {
        const uint8_t type = directory.Type(i);
        if (type != 1 && type != 2) return;
        const std::string name = directory.Name(i);
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        const std::string key = ChildKey(parentKey, name.c_str());
        GObjectPtr<GsfInput> child(
            parent != nullptr ? gsf_infile_child_by_name(parent, name.c_str()) : nullptr);
        if (!child && parent != nullptr) damage.push_back({path, true, false, false, 0, 0});
        if (child && type == 2) Chain(i, path);
        if (type == 1) {
            GsfInfile *storage = child && GSF_IS_INFILE(child.get()) ? GSF_INFILE(child.get()) : nullptr;
            Siblings(directory.Child(i), storage, path, key);
        }
        // The first child opened by a name is kept (a name listed twice
        // opens the same child each time).
        if (child) opened.emplace(key, std::move(child));
    }
};

}  // namespace

std::vector<StreamDamage> CheckDirectory(GsfInput *raw, GsfInfile *ole, OpenedChildren &opened) {
    Directory directory(raw);
    if (!directory.Load() || directory.Type(0) != 5) return {};
    Walk walk{directory, opened, {0}, {}, std::vector<bool>(directory.Sectors(false)),
              std::vector<bool>(directory.Sectors(true))};
    if (directory.Truncated()) {
        StreamDamage tables;
        tables.tablesTruncated = true;
        walk.damage.push_back(tables);
    }
    walk.Siblings(directory.Child(0), ole, "", "");
    // Entries in use that no path reaches: their names are all there is.
    for (uint32_t i = 1; i < directory.Entries(); ++i) {
        const uint8_t type = directory.Type(i);
        if ((type == 1 || type == 2) && walk.reached.count(i) == 0)
            walk.damage.push_back({directory.Name(i), true, true, false, 0, 0});
    }
    gsf_input_seek(raw, 0, G_SEEK_SET);
    return walk.damage;
}

}  // namespace mpphost
