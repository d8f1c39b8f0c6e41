/*
 * Runs one filter instance by passing the same proc_ to the library's routines. The constructor
 * copies the output table, so TakeCells can later put back routines it removed. The methods don't
 * check proc_, so callers must see Allocated() return true first. The routines are held by
 * reference and must outlive the session.
 */
#include "loader/filter_session.h"

namespace mpphost {

FilterSession::FilterSession(const FilterLibrary &library, const OutputTable &output,
                             MppUserWord user1, MppUserWord user2)
    : routines_(library.Routines()), output_(output) {
    proc_ = routines_.allocProc();
    // Leaves Allocated() false; the destructor then skips its teardown too.
    if (proc_ == nullptr) return;
    routines_.localUp(1, &localWord_, proc_);
    // Slot ids start at 1. A slot empty in the table is skipped, not set to null.
    for (int id = 1; id <= MPP_SO_SLOT_COUNT; ++id)
        if (MppOutputRoutine routine = output.Get(id))
            routines_.setSoRtn(static_cast<int16_t>(id), routine, proc_);
    routines_.setUser(user1, user2, proc_);
}

FilterSession::~FilterSession() {
    if (proc_ == nullptr) return;
    // Undoes the constructor's steps in reverse, while proc_ still exists.
    routines_.localDown(0, &localWord_);
    routines_.freeProc(proc_);
}

int32_t FilterSession::Open(MppHandle root, uint16_t fileType, MppFilterData *filterData) {
    return routines_.streamOpen(root, fileType, nullptr, filterData, proc_);
}

void FilterSession::Section() { routines_.streamSection(nullptr, proc_); }
void FilterSession::Read() { routines_.streamRead(nullptr, proc_); }
void FilterSession::Close(MppHandle root) { routines_.streamClose(root, proc_); }

// The slots a row's cells call: characters, cells, strings by id and
// attributes.
constexpr int kCellSlots[] = {MPP_SO_APPEND_CHAR,      MPP_SO_END_CELL,      MPP_SO_BEGIN_VALUE_CELL,
                              MPP_SO_PUT_STRING_BY_ID, MPP_SO_SET_ATTRIBUTE, MPP_SO_BEGIN_TEXT_CELL};

void FilterSession::TakeCells(bool take) {
    for (int id : kCellSlots)
        routines_.setSoRtn(static_cast<int16_t>(id), take ? output_.Get(id) : nullptr, proc_);
}

SaveBlockBytes FilterSession::GetData() {
    SaveBlockBytes block{};
    routines_.getData(block.data(), proc_);
    return block;
}

// The routine gets the address of this call's own copy, which is gone on return.
void FilterSession::SetData(SaveBlockBytes block) { routines_.setData(block.data(), proc_); }

}  // namespace mpphost
