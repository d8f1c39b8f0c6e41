/*
 * Turns damage to a stream into losses a reader can understand: unread bytes become an estimated
 * count of records through a table keyed by path, while records the filter passed over are
 * gathered into one entry per stream, entity and reason.
 */
#include "storage/stream_damage.h"

#include <string_view>

namespace mpphost {
namespace {

// The streams that hold one fixed-size record per entity, with the size of
// the records the scheduling program writes in them.
struct RecordStream {
    std::string_view path;
    std::string_view entity;
    uint32_t recordSize;
};

// Paths are compared whole, so the spaces inside the storage and stream names count.
constexpr RecordStream kRecordStreams[] = {
    {"   1/TBkndTask/FixFix   0", "tasks", 316},
    {"   1/TBkndRsc/FixFix   0", "resources", 196},
    {"   1/TBkndAssn/FixFix   0", "assignments", 204},
    {"   19/TBkndTask/FixedData", "tasks", 240},
    {"   19/TBkndTask/FixedMeta", "tasks", 47},
    {"   19/TBkndRsc/FixedData", "resources", 188},
    {"   19/TBkndAssn/FixedData", "assignments", 142},
};

}  // namespace

DamageLoss EstimateLoss(const StreamDamage &damage) {
    if (damage.PassedOver()) return {};
    for (const RecordStream &stream : kRecordStreams) {
        if (damage.path != stream.path) continue;
        // Both values are unsigned, so a readTo past size would wrap to a huge count without this
        // test.
        const uint64_t missing = damage.size > damage.readTo ? damage.size - damage.readTo : 0;
        // Rounds up so that a partly missing record counts: 400 missing bytes of 316-byte records
        // give 715 / 316 = 2.
        return {std::string(stream.entity),
                (missing + stream.recordSize - 1) / stream.recordSize};
    }
    return {};
}

void AddPassedRecord(std::vector<StreamDamage> &damage, const std::string &path,
                     const std::string &entity, const std::string &reason, uint64_t position,
                     uint64_t id) {
    StreamDamage *entry = nullptr;
    for (StreamDamage &d : damage)
        if (d.PassedOver() && d.path == path && d.passedEntity == entity && d.passedReason == reason)
            entry = &d;
    if (entry == nullptr) {
        // Growing the vector may move its entries, so references callers hold into it do not
        // survive this call.
        entry = &damage.emplace_back();
        entry->path = path;
        entry->passedEntity = entity;
        entry->passedReason = reason;
    }
    // The first position makes PassedOver() true, which lets later calls find this entry;
    // positions and IDs stay paired by index.
    entry->passedPositions.push_back(position);
    entry->passedIds.push_back(id);
}

}  // namespace mpphost
