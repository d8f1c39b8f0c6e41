// The host's output routines: one settable routine per slot id 1..118.
#pragma once

#include <array>

#include "mppfilter/mppfilter.h"
#include "mppfilter/mppfilter_project.h"

namespace mpphost {

class OutputTable {
public:
    // Sets slot `id` (1..118); returns false for an id outside that range.
    bool Set(int id, MppOutputRoutine routine);
    MppOutputRoutine Get(int id) const;

    template <typename Fn>
    bool Set(int id, Fn routine) {
        return Set(id, reinterpret_cast<MppOutputRoutine>(routine));
    }

private:
    std::array<MppOutputRoutine, MPP_SO_SLOT_COUNT + 1> slots_{};
};

}  // namespace mpphost
