/*
 * Declares each section's field list to the host, one FieldRecord per field between the begin and
 * end calls. Entity fields are found by index: the same index selects the string id in MppInit and
 * the kind that KindWords turns into type words. Project fields are named from
 * proc.doc.projectValues instead, so GetProjectInfo must have filled those names beforehand.
 */
#include "output/field_catalogue.h"

#include <cstring>

#include "data/mpp_init.h"
#include "interface/instance.h"
#include "interface/output_slots.h"

namespace mpp {
namespace {

constexpr std::size_t kNameBufferSize = 256;
constexpr std::size_t kNameLimit = sizeof(FieldRecord::name) - 1;  // 39 characters

const uint32_t *FieldNameIds(EntitySection section) {
    switch (section) {
        case EntitySection::Tasks: return MppInit.taskFieldIds;
        case EntitySection::Resources: return MppInit.resourceFieldIds;
        case EntitySection::Assignments: return MppInit.assignmentFieldIds;
    }
    return MppInit.taskFieldIds;
}

FieldRecord NewFieldRecord() {
    FieldRecord record;
    // Clearing the whole record leaves no stray bytes after the name, and zero type words where
    // none are set later.
    std::memset(&record, 0, sizeof record);
    record.size = sizeof record;
    record.ten = 10;
    return record;
}

// Copies at most 39 characters of `name` into the record.
void SetName(FieldRecord &record, const char *name) {
    // Stops at 39 so that the terminating NUL still fits the 40-byte array; a 45-character name
    // loses its last 6.
    const std::size_t length = strnlen(name, kNameLimit);
    std::memcpy(record.name, name, length);
    record.name[length] = '\0';
}

void SetUpEntityFields(MppProc &proc, EntitySection section) {
    SOBeginFieldList(proc);
    const uint16_t count = FieldCount(section);
    for (uint16_t index = 0; index < count; ++index)
        BuildFieldInfo(proc, section, FieldKind(section, index, proc.doc.fileType), index);
    SOEndFieldList(proc);
}

}  // namespace

void BuildFieldInfo(MppProc &proc, EntitySection section, uint8_t kind, uint16_t index) {
    FieldRecord record = NewFieldRecord();
    char name[kNameBufferSize] = {};
    UTGetString(FieldNameIds(section)[index], name, sizeof name, 0);
    // Guarantees a terminated name even if the string fills the buffer.
    name[sizeof name - 1] = '\0';
    SetName(record, name);
    KindWords(kind, proc.doc.fileType, record.words);
    SODefineField(proc, &record);
}

void SetUpProjectFields(MppProc &proc) {
    SOBeginFieldList(proc);
    for (const ProjectValue &value : proc.doc.projectValues) {
        // No KindWords call follows, so the type words of project fields stay zero.
        FieldRecord record = NewFieldRecord();
        SetName(record, value.name);
        SODefineField(proc, &record);
    }
    SOEndFieldList(proc);
}

void SetUpTaskFields(MppProc &proc) { SetUpEntityFields(proc, EntitySection::Tasks); }
void SetUpResourceFields(MppProc &proc) { SetUpEntityFields(proc, EntitySection::Resources); }
void SetUpAssignmentFields(MppProc &proc) { SetUpEntityFields(proc, EntitySection::Assignments); }

}  // namespace mpp
