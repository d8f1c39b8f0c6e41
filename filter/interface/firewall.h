// Every entry point runs its body through Guarded: nothing the filter or a
// host routine throws crosses the C edge. A failed allocation is reported
// to the host with SOAbort(30) before the call returns.
#pragma once

#include <new>

#include "interface/instance.h"
#include "output/host_output.h"

namespace mpp {

inline void ReportNoMemory(MppProc *proc) noexcept {
    if (proc == nullptr) return;
    try {
        SOAbort(proc->output, MPP_ABORT_NO_MEMORY);
    } catch (...) {
        // The host's abort unwinds to here; the call ends.
    }
}

template <typename Result, typename Body>
Result Guarded(MppProc *proc, Result fallback, Body &&body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc &) {
        ReportNoMemory(proc);
    } catch (...) {
        // SOAbort or a host routine ended the call.
    }
    return fallback;
}

template <typename Body>
void Guarded(MppProc *proc, Body &&body) noexcept {
    Guarded(proc, 0, [&] {
        body();
        return 0;
    });
}

}  // namespace mpp
