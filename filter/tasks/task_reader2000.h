// The Project 2000 task reader: tasks in ID order through the task index,
// with blank rows for missing IDs, their variable data from "VarMeta" and
// "Var2Data", one linked predecessor and successor, and the sub-project.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "mppfilter/mppfilter.h"

namespace mpp {

// Built once per document, each the answer of one scan the reader would
// otherwise repeat for every task.
struct TaskIndexes2000 {
    bool varMetaBuilt = false;
    // Low 16 bits of a unique ID → offset in "VarMeta" of the first entry
    // of its first run.
    std::unordered_map<uint16_t, uint32_t> firstEntry;
    uint32_t varMetaLength = 0;

    bool linksBuilt = false;
    std::unordered_map<uint32_t, uint32_t> lastSuccessorOf;    // by predecessor
    std::unordered_map<uint32_t, uint32_t> lastPredecessorOf;  // by successor

    bool subprojectsBuilt = false;
    struct Text {
        uint32_t position;
        uint32_t length;
    };
    std::unordered_map<uint32_t, Text> subprojectOf;  // by task ID, the first entry

    // The walk stepped back from the first element of the index.
    bool beforeFirst = false;
    // Blank rows for IDs the index lacks: no more than the index has
    // entries, so that a file claiming task ID 2^31 cannot ask for two
    // billion rows. -1 until counted.
    int64_t blankRowsLeft = -1;
};

// The position the pump keeps after a task: 0 when the walk is to start
// from the first element again.
uint32_t TaskWalkPosition(MppProc &proc);

// Reads the variable data filed under `uniqueId` into the current task
// record (also used for an assignment's task).
void GetTaskMeta(MppProc &proc, uint32_t uniqueId);

}  // namespace mpp
