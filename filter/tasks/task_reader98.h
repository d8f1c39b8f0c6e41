// The Project 98 task reader: tasks in ID order from "FixFix   0", names
// and custom fields from "FixDeferFix   0", links from the link table.
#pragma once

#include <cstdint>

#include "format/compound_file.h"
#include "tasks/outline_number.h"
#include "tasks/task_state.h"

namespace mpp {

struct RecordLayout98 {
    uint32_t recordSize;
    uint32_t firstRecord;
};
// From the word at 1236: low three bits all set, 316-byte records from
// 1264; otherwise 366-byte records from 1464.
RecordLayout98 TaskRecordLayout(uint16_t word1236);

// Reads the task whose ID follows `lastTaskId` into `state.current`;
// returns its ID, or MPP_NO_RECORD when there is none. For the table only,
// its variable data but the name is not read; for its place only, nothing
// but its IDs, and the outline counters are left as they are.
uint32_t ReadTask98(TaskState &state, DocumentObjects &objects, uint32_t lastTaskId,
                    OutlineCounters &outline, TaskReading reading);

// The position of the record of the task after `lastTaskId`, or 0 when
// none follows.
uint32_t NextTaskPosition98(TaskState &state, DocumentObjects &objects, uint32_t lastTaskId);

}  // namespace mpp
