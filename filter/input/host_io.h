// Calls into the host's handle records. Every call checks the handle and
// the routine first, so a record with an empty position fails cleanly.
#pragma once

#include <cstdint>
#include <string_view>

#include "mppfilter/mppfilter.h"

namespace mpp {

bool HostClose(MppHandle handle);
// Reads up to `count` bytes; returns the number read, 0 when the host fails.
uint32_t HostRead(MppHandle handle, void *buffer, uint32_t count);
bool HostSeek(MppHandle handle, uint16_t mode, uint32_t offset);
bool HostTell(MppHandle handle, uint32_t &position);
bool HostQuery(MppHandle handle, uint32_t code);
// Opens `name` below `parent` through the parent's open routine.
// Returns the new handle, or null when the host refuses.
MppHandle HostOpen(MppHandle parent, uint32_t kind, std::string_view name);

}  // namespace mpp
