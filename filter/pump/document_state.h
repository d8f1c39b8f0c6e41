// Everything one open document keeps, reset when a document is opened:
// the reading position a host may save, the opened objects, what the
// property sets gave, the pump's progress and each entity's own state.
#pragma once

#include <cstdint>

#include "assignments/assignment_state.h"
#include "format/compound_file.h"
#include "format/project_props.h"
#include "format/property_sets.h"
#include "pump/save_block.h"
#include "resources/resource_state.h"
#include "tasks/task_state.h"

namespace mpp {

// What the pump has read once per document.
struct PumpProgress {
    bool propertiesDone = false;
    bool linksLoaded = false;
    bool calendarsLoaded = false;
};

struct DocumentState {
    uint16_t fileType = 0;
    SaveBlock save{};
    DocumentObjects objects;
    DocumentProperties properties;
    ProjectProps projectProps;
    PumpProgress progress;
    TaskState tasks;
    ResourceState resources;
    AssignmentState assignments;
};

}  // namespace mpp
