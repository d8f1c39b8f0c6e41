// What a damaged stream may have cost: the records of its entity that lay
// in the bytes that could not be read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mpphost {

// A stream the host could not read in full: a read failed or came up
// short at `readTo`, or its storage lists it and it cannot be opened.
struct StreamDamage {
    std::string path;  // names from the root, joined by '/'
    bool unopenable = false;
    bool unreachable = false;  // a directory entry no path from the root reaches; `path` is its name
    // Not one stream: the file ends before its own tables (FAT, directory)
    // do, so whatever they list past its end is missing; `path` is empty.
    bool tablesTruncated = false;
    uint64_t readTo = 0;  // the bytes from 0 to here were there to read
    uint64_t size = 0;    // the size the stream declares
    // Records of `passedEntity` the filter passed over, named by it
    // (MPP_SO_PASSED_OVER) for `passedReason`: where each lay in the stream
    // and the ID or key it held.
    std::string passedEntity{}, passedReason{};
    std::vector<uint64_t> passedPositions{}, passedIds{};
    bool PassedOver() const { return !passedPositions.empty(); }
};

// Adds a record the filter passed over to the entry of its stream, entity
// and reason in `damage`, made at the end when there is none.
void AddPassedRecord(std::vector<StreamDamage> &damage, const std::string &path,
                     const std::string &entity, const std::string &reason, uint64_t position,
                     uint64_t id);

struct DamageLoss {
    std::string entity;    // "tasks", "resources", "assignments"; empty: not known
    uint64_t records = 0;  // how many of them the missing bytes held at most
};

// The records of fixed size a stream holds, by its path, and how many of
// them the bytes from `readTo` to `size` held; nothing for other streams.
DamageLoss EstimateLoss(const StreamDamage &damage);

}  // namespace mpphost
