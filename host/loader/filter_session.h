// One instance of the filter, set up as a host does: allocated, its output
// slots reset and filled, its user words set; freed when the session ends.
#pragma once

#include <array>
#include <cstdint>

#include "loader/filter_library.h"
#include "output/output_table.h"

namespace mpphost {

using SaveBlockBytes = std::array<uint8_t, MPP_SAVE_BLOCK_SIZE>;

class FilterSession {
public:
    FilterSession(const FilterLibrary &library, const OutputTable &output, MppUserWord user1,
                  MppUserWord user2);
    ~FilterSession();
    FilterSession(const FilterSession &) = delete;
    FilterSession &operator=(const FilterSession &) = delete;

    bool Allocated() const { return proc_ != nullptr; }

    int32_t Open(MppHandle root, uint16_t fileType, MppFilterData *filterData = nullptr);
    void Section();
    void Read();
    void Close(MppHandle root);

    // With false, the slots a row's cells call do nothing, as when they
    // were never set, and the filter makes no cells; with true they hold
    // the output table's routines again. For a section nobody takes.
    void TakeCells(bool take);

    SaveBlockBytes GetData();
    void SetData(SaveBlockBytes block);

    const FilterRoutines &Routines() const { return routines_; }
    MppProc *Proc() const { return proc_; }

private:
    const FilterRoutines &routines_;
    OutputTable output_;
    MppProc *proc_ = nullptr;
    uint32_t localWord_ = 0;
};

}  // namespace mpphost
