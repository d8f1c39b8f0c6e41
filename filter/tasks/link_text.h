// A task's links as text such as 7FS,9SS+1 day: the other task's unique
// ID, the link type and the lag in the format stored with it.
#pragma once

#include <span>

#include "output/host_output.h"
#include "tasks/task_links.h"

namespace mpp {

// Appends the links to the open cell; hidden links are left out.
void PutOutLinks(HostOutput &out, std::span<const LinkItem> items);

}  // namespace mpp
