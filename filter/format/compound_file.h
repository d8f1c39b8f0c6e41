// The compound-file tree of both versions: which storages and streams a
// document opens, and how each is opened and released.
#pragma once

#include <cstdint>

#include "format/object_record.h"

namespace mpp {

struct DocumentObjects;

// Sub-storages below the version storage, in the order of DocumentObjects.
enum class Storage : uint8_t { Resources, Assignments, Tasks, Constraints, Calendars, Count };

// Project 98 streams.
enum class Stream98 : uint8_t {
    TaskFixed,
    TaskVar,
    ResourceFixed,
    ResourceVar,
    AssignmentFixed,
    AssignmentVar,
    ConstraintFixed,
    CalendarFixed,
    CalendarVar,
    Count
};

// Project 2000 streams.
enum class Stream2000 : uint8_t {
    TaskFixedMeta,
    TaskFixedData,
    TaskVarMeta,
    TaskVar2Data,
    ResourceFixedMeta,
    ResourceFixedData,
    ResourceVarMeta,
    ResourceVar2Data,
    AssignmentFixedMeta,
    AssignmentFixedData,
    AssignmentVarMeta,
    AssignmentVar2Data,
    CalendarFixedMeta,
    CalendarFixedData,
    CalendarVarMeta,
    CalendarVar2Data,
    ConstraintFixedMeta,
    ConstraintFixedData,
    Props,
    Count
};

enum class PropertySet : uint8_t { Summary, DocumentSummary, Count };

// Every object a document holds open.
struct DocumentObjects {
    ObjectRecord storages[static_cast<int>(Storage::Count)];
    ObjectRecord streams98[static_cast<int>(Stream98::Count)];
    ObjectRecord propertySets[static_cast<int>(PropertySet::Count)];
    ObjectRecord streams2000[static_cast<int>(Stream2000::Count)];
    MppHandle versionStorage = nullptr;

    ObjectRecord &at(Storage s) { return storages[static_cast<int>(s)]; }
    ObjectRecord &at(Stream98 s) { return streams98[static_cast<int>(s)]; }
    ObjectRecord &at(Stream2000 s) { return streams2000[static_cast<int>(s)]; }
    ObjectRecord &at(PropertySet s) { return propertySets[static_cast<int>(s)]; }

    // The stream's character stream, or null when the stream is absent.
    template <typename Which>
    CharStream *Open(Which s) {
        ObjectRecord &record = at(s);
        return record.IsOpen() ? record.stream.get() : nullptr;
    }
};

// Opens the version storage below `root` and the five sub-storages below it.
// Returns 0, or MPP_ERR_NOT_PROJECT when the root is not a storage or lacks
// the version storage of `fileType`.
int32_t OpenStorages(MppHandle root, uint16_t fileType, DocumentObjects &objects);

// Opens every stream of the file's version and the two property sets of the
// root. A stream that is not there stays absent.
void OpenMultiStream(MppHandle root, uint16_t fileType, DocumentObjects &objects);

// Opens the stream `name` below `parent` into `record`. Returns 0, or
// MPP_ERR_NOT_PROJECT when the parent is absent or the host refuses.
int32_t OpenStream(MppHandle parent, const char16_t *name, ObjectRecord &record);

// Releases the character stream and closes the handle of an opened record,
// then clears it. An empty record is left alone.
void DestroyStream(ObjectRecord &record);
void DestroyStorage(ObjectRecord &record);

// Closes everything opened for the document, in the order the format asks.
void CloseDocumentObjects(uint16_t fileType, DocumentObjects &objects);

}  // namespace mpp
