// The section pump: sections in the order Project, Tasks, Resources,
// Assignments, declared by VwStreamSection and delivered record by record
// by VwStreamRead.
#pragma once

#include <cstdint>

#include "mppfilter/mppfilter.h"

namespace mpp {

inline constexpr uint32_t kProjectSectionName = 79757;
inline constexpr uint32_t kTasksSectionName = 79758;
inline constexpr uint32_t kResourcesSectionName = 79759;
inline constexpr uint32_t kAssignmentsSectionName = 79760;
inline constexpr uint32_t kResourceInfoThreshold = 784;

// True when the Project 98 resource stream is longer than 784 bytes.
bool HasResourceInfo(MppProc &proc);

}  // namespace mpp
