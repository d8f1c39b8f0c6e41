// The table of the two file types the filter reads.
#pragma once

#include <cstdint>

#include "mppfilter/mppfilter.h"

namespace mpp {

struct OverlayEntry {
    uint16_t fileType;
    uint8_t filterCode;
    char displayName[MPP_DISPLAY_NAME_SIZE];
};

inline constexpr OverlayEntry MppOverlayId[2] = {
    {MPP_FILE_TYPE_PROJECT98, MPP_FILTER_CODE, MPP_DISPLAY_NAME_PROJECT98},
    {MPP_FILE_TYPE_PROJECT2000, MPP_FILTER_CODE, MPP_DISPLAY_NAME_PROJECT2000},
};

}  // namespace mpp
