// The fields each section declares: their names and type words.
#pragma once

#include <cstdint>

#include "mppfilter/mppfilter.h"

namespace mpp {

// The record passed to SODefineField: 68 bytes, native-order words.
struct FieldRecord {
    uint32_t size;
    uint32_t ten;
    char name[40];
    uint32_t words[5];
};
static_assert(sizeof(FieldRecord) == 68, "a field record is 68 bytes");

enum class EntitySection : uint8_t { Tasks, Resources, Assignments };

inline constexpr uint16_t kTaskFieldCount = 199;
inline constexpr uint16_t kResourceFieldCount = 171;
inline constexpr uint16_t kAssignmentFieldCount = 166;
inline constexpr uint16_t kProjectFieldCount = 7;

uint16_t FieldCount(EntitySection section);
// The declaration kind (0..12) of a field, which depends on the version.
uint8_t FieldKind(EntitySection section, uint16_t index, uint16_t fileType);
// The five type words of a kind.
void KindWords(uint8_t kind, uint16_t fileType, uint32_t (&words)[5]);

void BuildFieldInfo(MppProc &proc, EntitySection section, uint8_t kind, uint16_t index);
void SetUpProjectFields(MppProc &proc);
void SetUpTaskFields(MppProc &proc);
void SetUpResourceFields(MppProc &proc);
void SetUpAssignmentFields(MppProc &proc);

}  // namespace mpp
