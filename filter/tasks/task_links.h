// The Project 98 links between tasks: read once from the constraint
// stream into predecessor and successor lists per task, and written as
// text such as 7FS,9SS+8 hrs.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "input/char_stream.h"
#include "mppfilter/mppfilter.h"

namespace mpp {

inline constexpr uint16_t kHiddenLink = 0xFFFF;

struct LinkItem {
    uint32_t uniqueId = 0;  // the other task
    uint16_t type = 0;      // 0 FF, 1 FS, 2 SF, 3 SS; kHiddenLink: never written
    uint16_t lagUnit = 0;
    int32_t lag = 0;
};

struct LinkList {
    std::vector<LinkItem> items;
    std::unordered_set<uint32_t> uniqueIds;  // the first link between two tasks wins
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

void GetConsInformation(LinkTable &table, CharStream &links);

// Write the current task's lists into the open cell.
void PutOutTaskUniqueIdPredecessors(MppProc &proc, const LinkTable &table, uint32_t uniqueId);
void PutOutTaskUniqueIdSuccessors(MppProc &proc, const LinkTable &table, uint32_t uniqueId);

void PutOutType(MppProc &proc, uint16_t type);
void PutOutUnit(MppProc &proc, uint32_t magnitude, uint16_t unit);
void AlPutId(MppProc &proc, uint32_t value);

}  // namespace mpp
