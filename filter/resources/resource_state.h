// What the resource subsystem keeps for one document: the Project 2000
// index, the resource being delivered, the resources read so far, the
// calendars, and the indexes each version's reader builds once instead of
// searching its streams per resource.
#pragma once

#include <cstdint>
#include <vector>

#include "format/first_position_index.h"
#include "format/index_list.h"
#include "format/var_meta_index.h"
#include "input/record_view.h"
#include "resources/calendars.h"
#include "resources/resource_record.h"
#include "resources/resource_table.h"

namespace mpp {

// Project 98: where each resource ID's record lies (the first record in
// stream order with that ID), and where the scan of the records meets its
// end (an end marker, or the end of the stream).
struct ResourcePositions98 {
    bool built = false;
    FirstPositionIndex firstById;
    uint32_t end = 0;
};

// Project 2000: the "VarMeta" index and the blank rows left.
struct ResourceIndexes2000 {
    VarMetaIndex varMeta;
    // Blank rows for IDs the index lacks: no more than the index has
    // entries. -1 until counted.
    int64_t blankRowsLeft = -1;
    // How far the file's variable-data types lie above Project 2000's (a
    // multiple of 0x100; 0 until a resource shows otherwise).
    uint16_t typeShift = 0;
};

struct ResourceState {
    IndexList list;  // Project 2000
    ResourceRecord current;
    ResourceTable table;
    CalendarTable98 calendars98;
    CalendarNames2000 calendars2000;
    ResourcePositions98 positions98;
    ResourceIndexes2000 indexes2000;
};

}  // namespace mpp
