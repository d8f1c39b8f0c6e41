// What the task subsystem keeps for one document: the Project 2000 index,
// the task being delivered, the tasks read so far, and the indexes each
// version's reader builds once instead of searching its streams per task.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "format/first_position_index.h"
#include "format/index_list.h"
#include "format/var_meta_index.h"
#include "input/record_view.h"
#include "tasks/outline_number.h"
#include "tasks/task_links.h"
#include "tasks/task_record.h"
#include "tasks/task_table.h"

namespace mpp {

// What a task is read for: its row, only the task table (the host takes
// no cells of the section), which keeps what its fixed record, its name and
// its overallocation hold, or only its place in the walk: its ID, as the
// walk goes on from it (PassedTasks).
enum class TaskReading : uint8_t { Row, TableOnly, PlaceOnly };

// Project 98: where each task ID's record lies, the first usable record in
// stream order that is a task (word 272 neither 1 nor 2), found in one pass.
struct TaskPositions98 {
    bool built = false;
    uint32_t recordSize = 0;
    FirstPositionIndex firstById;
};

// Project 2000: the answers of the scans the reader would otherwise repeat
// for every task.
struct TaskIndexes2000 {
    VarMetaIndex varMeta;

    // Every link of each task, in the order of the link records; the first
    // link between two tasks wins.
    bool linksBuilt = false;
    bool fileHasLinks = false;
    LinksByTask predecessorsOf;  // by successor
    LinksByTask successorsOf;    // by predecessor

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

// The name of a task read for the table alone, taken from its stream for
// the table to copy: the record does not hold it.
struct TableName {
    std::vector<uint16_t> characters;
    bool held = false;
};

// Appends a task read for the table alone, with the name taken for it.
inline void AddToTaskTable(TaskTable &table, const TaskRecord &task, const TableName &name) {
    std::optional<std::span<const uint16_t>> characters;
    if (name.held) characters.emplace(name.characters);
    AddToTaskTable(table, task, characters);
}

// Tasks whose rows a host took no cells of are passed over, their entries
// in the task table not yet made: a host that wants the resources alone
// never needs them. They are made when the table or the walk's outline
// counters are first wanted, by reading the same tasks again for the table
// from where the walk stood before the first of them (CompleteTaskTable).
struct PassedTasks {
    bool pending = false;
    uint32_t count = 0;  // tasks passed over since
    // Where the walk stood before the first of them.
    uint32_t lastTaskId = 0;
    uint32_t savedCursor = 0;
    OutlineCounters outline{};
    bool beforeFirst = false;
    int64_t blankRowsLeft = -1;
};

struct TaskState {
    IndexList list;  // Project 2000
    TaskRecord current;
    // `current` was new before the readings since, all of them for the
    // table alone: the next such reading needs only RenewTableFields.
    bool currentReadForTableOnly = false;
    TableName tableName;
    TaskTable table;
    PassedTasks passed;
    LinkTable links98;
    TaskPositions98 positions98;
    TaskIndexes2000 indexes2000;
};

}  // namespace mpp
