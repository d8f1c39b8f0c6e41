// A record a reader passes over because what the file says of it cannot be
// right (MPP_SO_PASSED_OVER): where it lies, the ID or key it holds, why.
#pragma once

#include <cstdint>
#include <vector>

namespace mpp {

struct PassedRecord {
    uint32_t position = 0;  // of the record, or of its index entry
    uint32_t id = 0;
    uint16_t reason = 0;    // MPP_PASSED_...
};

// The records a reader passed over, and whether the host has been told.
struct PassedRecords {
    std::vector<PassedRecord> records;
    bool told = false;
};

}  // namespace mpp
