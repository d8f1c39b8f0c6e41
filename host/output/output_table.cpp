/*
 * Guards an array that has one spare element, so ids index it directly and element 0 stays unused.
 */
#include "output/output_table.h"

namespace mpphost {

bool OutputTable::Set(int id, MppOutputRoutine routine) {
    if (id < 1 || id > MPP_SO_SLOT_COUNT) return false;
    slots_[static_cast<std::size_t>(id)] = routine;
    return true;
}

// Null means an empty slot or an id out of range.
MppOutputRoutine OutputTable::Get(int id) const {
    if (id < 1 || id > MPP_SO_SLOT_COUNT) return nullptr;
    return slots_[static_cast<std::size_t>(id)];
}

}  // namespace mpphost
