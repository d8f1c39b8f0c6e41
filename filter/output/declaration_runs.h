// String ids written compactly as runs: consecutive fields (or value
// names) whose string ids count up by one. Expanded at compile time; every
// place must be covered exactly once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>


namespace mpp {

// Fields first..last carry string ids id, id + 1, ...
struct IdRun {
    uint16_t first;
    uint16_t last;
    uint32_t id;
};

template <std::size_t N, class Run, std::size_t R>
constexpr bool RunsCover(const Run (&runs)[R]) {
    std::size_t next = 0;
    for (const Run &run : runs) {
        if (run.first != next || run.last < run.first) return false;
        next = run.last + 1u;
    }
    return next == N;
}

}  // namespace mpp
