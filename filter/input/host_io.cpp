/*
 * Turns the host's convention, in which a routine returns 0 for success, into bools, byte counts
 * and handles. Results a routine wrote before reporting failure are dropped.
 */
#include "input/host_io.h"

#include <cstring>

namespace mpp {

bool HostClose(MppHandle handle) {
    if (handle == nullptr || handle->close == nullptr) return false;
    return handle->close(handle) == 0;
}

uint32_t HostRead(MppHandle handle, void *buffer, uint32_t count) {
    if (handle == nullptr || handle->read == nullptr) return 0;
    uint32_t got = 0;
    if (handle->read(handle, buffer, count, &got) != 0) return 0;
    // A host that claims more than was asked is cut to `count`, so callers can use the result as a
    // bound on their buffer.
    return got > count ? count : got;
}

bool HostSeek(MppHandle handle, uint16_t mode, uint32_t offset) {
    if (handle == nullptr || handle->seek == nullptr) return false;
    return handle->seek(handle, mode, offset) == 0;
}

bool HostTell(MppHandle handle, uint32_t &position) {
    if (handle == nullptr || handle->tell == nullptr) return false;
    uint32_t where = 0;
    if (handle->tell(handle, &where) != 0) return false;
    // Written only on success, so after a failure the caller's variable keeps its old value.
    position = where;
    return true;
}

bool HostQuery(MppHandle handle, uint32_t code) {
    if (handle == nullptr || handle->query == nullptr) return false;
    return handle->query(handle, code, nullptr) == 0;
}

MppHandle HostOpen(MppHandle parent, uint32_t kind, std::string_view name) {
    if (parent == nullptr || parent->open == nullptr) return nullptr;
    MppNameRecord record;
    std::memset(&record, 0, sizeof record);
    record.parent = parent;
    // A name as large as the field is refused, so at least one zero byte from the memset remains
    // behind the copied name.
    if (name.size() >= sizeof record.name) return nullptr;
    std::memcpy(record.name, name.data(), name.size());
    MppHandle opened = nullptr;
    if (parent->open(&opened, kind, &record, 1) != 0) return nullptr;
    return opened;
}

}  // namespace mpp
