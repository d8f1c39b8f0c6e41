// The section pump: sections in the order Project, Tasks, Resources,
// Assignments, each declared by one call and delivered record by record by
// the calls that follow. An entity's section is there whenever the file
// holds its streams, with no records when they hold none. Between calls a
// host may take the save block and hand it back; everything the pump needs
// to go on is in it.
#pragma once

#include <cstdint>

#include "output/host_output.h"
#include "pump/document_state.h"

namespace mpp {

inline constexpr uint32_t kProjectSectionName = 79757;
inline constexpr uint32_t kTasksSectionName = 79758;
inline constexpr uint32_t kResourcesSectionName = 79759;
inline constexpr uint32_t kAssignmentsSectionName = 79760;

// Starts the next section: its name, its fields, its date base.
void StreamSection(DocumentState &doc, HostOutput &out);
// Delivers records of the current section, up to the host's break.
void StreamRead(DocumentState &doc, HostOutput &out);
// Enters the tasks passed over into the task table and brings the outline
// counters to where they stand after them: before the save block is taken
// or replaced, before the task section starts again, before a task row,
// before an assignment.
void CompleteTaskTable(DocumentState &doc);

}  // namespace mpp
