// MppProc, the instance record: everything one open document needs.
#pragma once

#include <cstdint>

#include "input/compound_file.h"
#include "input/index_list.h"
#include "interface/save_block.h"
#include "tasks/task_links.h"
#include "tasks/task_reader2000.h"
#include "tasks/task_reader98.h"
#include "tasks/task_record.h"
#include "tasks/task_table.h"
#include "mppfilter/mppfilter.h"

namespace mpp {

// One of the seven texts of the project record, 8-bit, NUL-terminated.
struct ProjectValue {
    char value[20];
    char name[20];
};

// Everything that is reset when a document is opened.
struct DocumentState {
    SaveBlock save{};
    // Character-set word of the document properties, 0 until a code page is read.
    uint32_t characterSetWord = 0;
    uint16_t constraintsLoaded = 0;
    uint32_t calendarWord = 0;
    DocumentObjects objects;
    uint16_t propertiesDone = 0;
    uint16_t taskSkip = 0;
    uint16_t resourceSkip = 0;
    uint16_t assignmentSkip = 0;
    uint16_t fileType = 0;
    ProjectValue projectValues[7]{};
    // The Project 2000 index lists.
    IndexList taskList;
    IndexList resourceList;
    IndexList assignmentList;
    // The task being delivered, the tasks read so far, where each Project 98
    // task record lies, and the Project 98 links.
    TaskRecord currentTask;
    TaskTable taskTable;
    TaskPositions98 taskPositions98;
    TaskIndexes2000 taskIndexes2000;
    LinkTable linkTable;
    // Threshold of the Project 98 resource test, kept as the instance's own.
    uint32_t resourceInfoThreshold = 0;
};

}  // namespace mpp

struct MppProc {
    mpp::DocumentState doc;
    // Indexed by output slot id 1..118; entry 0 is never used.
    MppOutputRoutine output[MPP_SO_SLOT_COUNT + 1];
    MppUserWord user1 = 0;
    MppUserWord user2 = 0;
};
