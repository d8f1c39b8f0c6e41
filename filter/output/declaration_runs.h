// Field declarations written compactly as runs: consecutive fields whose
// string ids count up by one, and consecutive fields of one kind. Expanded
// at compile time; every field must be covered exactly once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "output/field_declarations.h"

namespace mpp {

// Fields first..last carry string ids id, id + 1, ...
struct IdRun {
    uint16_t first;
    uint16_t last;
    uint32_t id;
};

struct KindRun {
    uint16_t first;
    uint16_t last;
    uint8_t kind;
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

// Declarations of N fields from their id runs and kind runs, the same kind
// in both versions. Their form is left as text: no values are written yet.
template <std::size_t N, std::size_t I, std::size_t K>
constexpr std::array<FieldDeclaration, N> DeclarationsFromRuns(const IdRun (&ids)[I],
                                                               const KindRun (&kinds)[K]) {
    std::array<FieldDeclaration, N> fields{};
    for (const IdRun &run : ids)
        for (uint32_t i = run.first; i <= run.last; ++i) fields[i].stringId = run.id + (i - run.first);
    for (const KindRun &run : kinds)
        for (uint32_t i = run.first; i <= run.last; ++i) fields[i].kind98 = fields[i].kind2000 = run.kind;
    return fields;
}

}  // namespace mpp
