// MppProc, the instance record: everything one open document needs.
#pragma once

#include <cstdint>

#include "input/compound_file.h"
#include "interface/save_block.h"
#include "mppfilter/mppfilter.h"

namespace mpp {

// Everything that is reset when a document is opened.
struct DocumentState {
    SaveBlock save{};
    uint32_t codePage = 0;
    uint16_t constraintsLoaded = 0;
    uint32_t calendarWord = 0;
    DocumentObjects objects;
    uint16_t propertiesDone = 0;
    uint16_t taskSkip = 0;
    uint16_t resourceSkip = 0;
    uint16_t assignmentSkip = 0;
    uint16_t fileType = 0;
    // Lengths of the Project 2000 index lists, 0 until they are built.
    uint32_t taskListLength = 0;
    uint32_t resourceListLength = 0;
};

}  // namespace mpp

struct MppProc {
    mpp::DocumentState doc;
    // Indexed by output slot id 1..118; entry 0 is never used.
    MppOutputRoutine output[MPP_SO_SLOT_COUNT + 1];
    MppUserWord user1 = 0;
    MppUserWord user2 = 0;
};
