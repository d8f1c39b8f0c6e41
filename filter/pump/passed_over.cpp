/*
 * Reports to the host, once for each PassedRecords, the records that were passed over, with the
 * stream and position of each.
 */
#include "pump/passed_over.h"

#include "mppfilter/mppfilter.h"

namespace mpp {
namespace {

// The stream that holds an entity's records.
const char *StreamOf(uint16_t fileType, uint16_t entity) {
    // Any file type but Project 2000 gets the Project 98 names, and any entity but task or
    // resource the assignment stream.
    const bool is2000 = fileType == MPP_FILE_TYPE_PROJECT2000;
    switch (entity) {
        case MPP_ENTITY_TASK: return is2000 ? "   19/TBkndTask/FixedData" : "   1/TBkndTask/FixFix   0";
        case MPP_ENTITY_RESOURCE: return is2000 ? "   19/TBkndRsc/FixedData" : "   1/TBkndRsc/FixFix   0";
        default: return is2000 ? "   19/TBkndAssn/FixedData" : "   1/TBkndAssn/FixFix   0";
    }
}

}  // namespace

void TellPassedOver(HostOutput &out, uint16_t fileType, uint16_t entity, PassedRecords &passed) {
    if (passed.told) return;
    // Set before the slot is tested, so a host that supplies the routine later is not told of
    // these records.
    passed.told = true;
    if (!HostSupplies(out, MPP_SO_PASSED_OVER)) return;
    for (const PassedRecord &record : passed.records) {
        MppPassedOver notice{};
        notice.size = sizeof notice;
        notice.entity = entity;
        notice.reason = record.reason;
        notice.stream = StreamOf(fileType, entity);
        notice.position = record.position;
        notice.id = record.id;
        slot_calls::CallSlot<MppSOPassedOverFn>(out, MPP_SO_PASSED_OVER,
                                                static_cast<const MppPassedOver *>(&notice));
    }
}

}  // namespace mpp
