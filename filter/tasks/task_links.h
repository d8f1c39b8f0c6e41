// The Project 98 links between tasks: read once from the constraint stream
// into predecessor and successor lists per task.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "input/char_stream.h"

namespace mpp {

inline constexpr uint16_t kHiddenLink = 0xFFFF;

struct LinkItem {
    uint32_t uniqueId = 0;  // the other task
    uint16_t type = 0;      // 0 FF, 1 FS, 2 SF, 3 SS; kHiddenLink: never written
    uint16_t lagUnit = 0;
    int32_t lag = 0;
};

// A task's links in one direction; the first link between two tasks wins.
// Most tasks have a few, found again by looking through them; a task with
// many gets a set of their unique IDs, so that adding stays cheap.
struct LinkList {
    static constexpr std::size_t kLookedThrough = 16;
    std::vector<LinkItem> items;
    std::unique_ptr<std::unordered_set<uint32_t>> many;  // made past kLookedThrough links
    void Add(const LinkItem &item);
};

// One entry per link record; a task's predecessors are the list of the
// first entry whose successor key is the task, its successors the list of
// the first entry whose predecessor key is the task.
struct LinkTable {
    bool exists = false;
    std::vector<LinkList> predecessors;  // by entry
    std::vector<LinkList> successors;
    std::unordered_map<uint32_t, std::size_t> firstBySuccessor;
    std::unordered_map<uint32_t, std::size_t> firstByPredecessor;
};

inline constexpr uint32_t kLinkRecordSize = 36;

// Reads every link record of the constraint stream, up to the end marker.
void ReadLinks98(LinkTable &table, CharStream &links);

// The links of the task `uniqueId`; empty when it has none.
std::span<const LinkItem> PredecessorsOf(const LinkTable &table, uint32_t uniqueId);
std::span<const LinkItem> SuccessorsOf(const LinkTable &table, uint32_t uniqueId);

// Project 2000: every link of each task in one direction, in the order of
// the link records, the first link between two tasks winning; 16 bytes a
// link, found by binary search.
class LinksByTask {
public:
    void Add(uint32_t task, const LinkItem &item);
    // Sorts what was added by task; then Of answers.
    void Finish();
    std::span<const LinkItem> Of(uint32_t task) const;

private:
    std::vector<uint32_t> tasks_;
    std::vector<LinkItem> items_;
};

}  // namespace mpp
