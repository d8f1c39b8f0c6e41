#include "pipeline/showing_threads.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace mppdump {

std::size_t ShowingThreads(std::size_t atOnce, std::size_t cores) {
    const std::size_t perConversion = cores / std::max<std::size_t>(atOnce, 1);
    return perConversion < 2 ? 0 : std::min<std::size_t>(perConversion - 1, 2);
}

// The machine's count of cores is no measure where the process is kept to
// some of them (taskset, a container's CPU set): threads that outnumber
// the cores it may use wait on each other's turns.
std::size_t UsableCores() {
#if defined(__linux__)
    // A mask of 1,024 CPUs is glibc's default; a larger machine needs a
    // larger one, which the call asks for by failing with EINVAL.
    for (int cpus = CPU_SETSIZE; cpus <= (1 << 16); cpus *= 2) {
        cpu_set_t *set = CPU_ALLOC(cpus);
        if (set == nullptr) break;
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        const bool known = sched_getaffinity(0, size, set) == 0;
        const int count = known ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (known) {
            if (count > 0) return static_cast<std::size_t>(count);
            break;
        }
        if (errno != EINVAL) break;
    }
#endif
    return std::thread::hardware_concurrency();
}

}  // namespace mppdump
