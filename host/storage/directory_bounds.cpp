#include "storage/directory_bounds.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "storage/directory_table.h"

namespace mpphost {
namespace {

// The bounds past which libgsf is not given a directory. libgsf (1.14.50)
// follows sibling and child links by recursion, one frame a link, and
// files each entry it reaches at a cost that grows with the entries
// already filed: a chain of 50,000 siblings overflows the stack, and
// 10,000 entries take over a second to open. A schedule's directory
// holds a few hundred entries at most, its storages nest four deep and
// even a storage whose siblings form one chain stays far below these.
constexpr std::size_t kMaxEntriesInUse = 4096;
constexpr uint32_t kMaxLinkDepth = 1024;  // sibling and child links from the root

// The entries a path from the root reaches (a bit each) and the deepest
// chain of sibling and child links to one: every entry is visited once,
// from an explicit stack, so that neither a deep tree nor a cycle costs
// more than the directory's size.
struct Reach {
    std::vector<bool> reached;
    uint32_t deepest = 0;
};

Reach ReachFromRoot(const Directory &directory) {
    Reach reach{std::vector<bool>(directory.Entries()), 0};
    std::vector<std::pair<uint32_t, uint32_t>> pending{{0, 0}};  // entry, its depth
    while (!pending.empty()) {
        const auto [at, depth] = pending.back();
        pending.pop_back();
        if (at >= directory.Entries() || reach.reached[at]) continue;
        reach.reached[at] = true;
        reach.deepest = std::max(reach.deepest, depth);
        const uint8_t type = directory.Type(at);
        // The root's own siblings are cleared before libgsf reads it.
        if (at != 0) {
            pending.push_back({directory.Left(at), depth + 1});
            pending.push_back({directory.Right(at), depth + 1});
        }
        if (type == 1 || type == 5) pending.push_back({directory.Child(at), depth + 1});
    }
    return reach;
}

bool InUse(uint8_t type) { return type == 1 || type == 2; }

// The entries linked as siblings of `top` (itself among them), none of
// them in `taken`, which gains them.
void SiblingTree(const Directory &directory, uint32_t top, std::vector<bool> &taken,
                 std::vector<uint32_t> &members) {
    std::vector<uint32_t> pending{top};
    while (!pending.empty()) {
        const uint32_t at = pending.back();
        pending.pop_back();
        if (at >= directory.Entries() || taken[at] || !InUse(directory.Type(at))) continue;
        taken[at] = true;
        members.push_back(at);
        pending.push_back(directory.Left(at));
        pending.push_back(directory.Right(at));
    }
}

// The links that make `members` one balanced tree of siblings below the
// root: each member's left and right, and the root's child.
std::vector<DirectoryPatch> BalancedBelowRoot(const Directory &directory,
                                              const std::vector<uint32_t> &members) {
    std::vector<DirectoryPatch> patches;
    struct Span {
        std::size_t first, last;
        gsf_off_t link;  // the field that names the span's middle
    };
    std::vector<Span> pending{{0, members.size(), directory.Offset(0) + 0x4C}};
    while (!pending.empty()) {
        const Span span = pending.back();
        pending.pop_back();
        if (span.first >= span.last) {
            patches.push_back({span.link, kNoEntry});
            continue;
        }
        const std::size_t middle = span.first + (span.last - span.first) / 2;
        patches.push_back({span.link, members[middle]});
        const gsf_off_t at = directory.Offset(members[middle]);
        pending.push_back({span.first, middle, at + 0x44});
        pending.push_back({middle + 1, span.last, at + 0x48});
    }
    return patches;
}


}  // namespace

std::vector<DirectoryPatch> RelinkUnreached(GsfInput *raw) {
    Directory directory(raw);
    const bool loaded = directory.Load();
    gsf_input_seek(raw, 0, G_SEEK_SET);
    if (!loaded || directory.Type(0) != 5) return {};
    const Reach reach = ReachFromRoot(directory);
    // An entry no other entry links to heads what was cut off.
    std::vector<bool> linked(directory.Entries());
    for (uint32_t i = 0; i < directory.Entries(); ++i) {
        if (!InUse(directory.Type(i)) && i != 0) continue;
        for (const uint32_t to : {directory.Left(i), directory.Right(i), directory.Child(i)})
            if (to < directory.Entries() && to != i) linked[to] = true;
    }
    std::vector<bool> taken(directory.Entries());
    std::vector<uint32_t> members;
    SiblingTree(directory, directory.Child(0), taken, members);
    const std::size_t reachedBelowRoot = members.size();
    // Entries that hang where they belong stay there.
    for (uint32_t i = 0; i < directory.Entries(); ++i)
        if (reach.reached[i]) taken[i] = true;
    for (uint32_t i = 1; i < directory.Entries(); ++i)
        if (!reach.reached[i] && !linked[i] && InUse(directory.Type(i)))
            SiblingTree(directory, i, taken, members);
    if (members.size() == reachedBelowRoot) return {};
    return BalancedBelowRoot(directory, members);
}

std::string DirectoryRefusal(GsfInput *raw) {
    Directory directory(raw);
    const bool loaded = directory.Load();
    gsf_input_seek(raw, 0, G_SEEK_SET);
    if (directory.TooMany())
        return "its directory holds more than " + std::to_string(kMaxEntries) + " entries";
    if (directory.DirectoryLoops()) return "its directory's sector chain loops";
    if (!loaded) return {};
    std::size_t inUse = 0;
    for (uint32_t i = 0; i < directory.Entries(); ++i) {
        const uint8_t type = directory.Type(i);
        inUse += type == 1 || type == 2 || type == 5;
    }
    if (inUse > kMaxEntriesInUse)
        return "its directory holds " + std::to_string(inUse) + " entries, more than " +
               std::to_string(kMaxEntriesInUse) + " that a schedule could hold";
    if (ReachFromRoot(directory).deepest > kMaxLinkDepth)
        return "its directory links entries more than " + std::to_string(kMaxLinkDepth) +
               " deep";
    return {};
}


}  // namespace mpphost
