// The links between tasks: Project 98's read once from the constraint
// stream, Project 2000's gathered by its reader, into predecessor and
// successor lists per task.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "input/char_stream.h"

namespace mpp {

inline constexpr uint16_t kHiddenLink = 0xFFFF;

struct LinkItem {
    uint32_t uniqueId = 0;  // the other task
    uint16_t type = 0;      // 0 FF, 1 FS, 2 SF, 3 SS; kHiddenLink: never written
    uint16_t lagUnit = 0;
    int32_t lag = 0;
    uint32_t task = 0;      // the task whose list holds the link
};

// Every link of each task in one direction, in the order of the link
// records, the first link between two tasks winning; 16 bytes a link,
// sorted in place and found by binary search.
class LinksByTask {
public:
    // Room for `links` links, the most the link records can hold, so
    // that adding them copies nothing.
    void Reserve(std::size_t links) { items_.reserve(links); }
    void Add(uint32_t task, const LinkItem &item);
    // Sorts what was added by task; then Of answers.
    void Finish();
    std::span<const LinkItem> Of(uint32_t task) const;
    // Gives back the memory of every link.
    void Release() {
        std::vector<LinkItem>().swap(items_);
        next_ = 0;
    }

    // A task's links are looked through for a repeat up to this many; past
    // it a set of their unique IDs keeps the cost linear.
    static constexpr std::size_t kLookedThrough = 16;

private:
    std::vector<LinkItem> items_;
    // Where the links of the task after the one last asked for would
    // start: a hint, checked before it is used.
    mutable std::size_t next_ = 0;
};

// Project 98: a task's predecessors are the links whose successor it is,
// its successors those whose predecessor it is.
struct LinkTable {
    bool exists = false;
    LinksByTask predecessors;  // by successor
    LinksByTask successors;    // by predecessor
};

inline constexpr uint32_t kLinkRecordSize = 36;

// Reads every link record of the constraint stream, up to the end marker.
void ReadLinks98(LinkTable &table, CharStream &links);

// The links of the task `uniqueId`; empty when it has none.
std::span<const LinkItem> PredecessorsOf(const LinkTable &table, uint32_t uniqueId);
std::span<const LinkItem> SuccessorsOf(const LinkTable &table, uint32_t uniqueId);


}  // namespace mpp
