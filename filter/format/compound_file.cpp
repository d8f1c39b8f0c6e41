/*
 * Opens and releases the host handles of a document's storages and streams, all kept in one
 * DocumentObjects. OpenStorages comes first: OpenMultiStream takes each stream's parent handle
 * from the records it fills. An object that cannot be opened leaves its record empty, and a null
 * parent handle makes the streams below it absent as well, without an error. CloseDocumentObjects
 * gives the handles back, children before parents; the root handle stays with the caller.
 */
#include "format/compound_file.h"

#include <string>

#include "data/mpp_init.h"
#include "input/host_io.h"

namespace mpp {
namespace {

// The leading spaces belong to the name and reach HostOpen as they stand.
constexpr const char *kVersionStorage98 = "   1";
constexpr const char *kVersionStorage2000 = "   19";

// Sub-storage names, in the order they are opened.
struct StorageName {
    Storage storage;
    const char *name;
};
// The order differs from that of the Storage enumerators, so each row names the record its handle
// goes to.
constexpr StorageName kStorageOpenOrder[] = {
    {Storage::Calendars, "TBkndCal"},  {Storage::Resources, "TBkndRsc"},
    {Storage::Assignments, "TBkndAssn"}, {Storage::Tasks, "TBkndTask"},
    {Storage::Constraints, "TBkndCons"},
};

// The host receives 8-bit names: the low byte of each stored character.
std::string NarrowName(const char16_t *name) {
    std::string narrow;
    // The stored names hold only characters below 0x80, so dropping the high byte loses nothing;
    // the leading \5 of the property sets passes through as byte 5.
    for (const char16_t *c = name; *c != 0; ++c) narrow.push_back(static_cast<char>(*c & 0xFF));
    return narrow;
}

// Wraps a freshly opened handle in a character stream. Without memory for
// the stream the object counts as absent, and its handle is given back.
bool Adopt(MppHandle handle, ObjectRecord &record) {
    CharStreamPtr stream = VwBlockToChar(handle);
    if (!stream) {
        HostClose(handle);
        return false;
    }
    // Filled only once the stream exists, so a failed call leaves the record as it was.
    record.stream = std::move(stream);
    record.handle = handle;
    return true;
}

struct Stream98Place {
    Stream98 stream;
    Storage parent;
    StreamName name;
};
constexpr Stream98Place kStreams98[] = {
    {Stream98::ResourceFixed, Storage::Resources, StreamName::FixFix},
    {Stream98::ResourceVar, Storage::Resources, StreamName::FixDeferFix},
    {Stream98::AssignmentFixed, Storage::Assignments, StreamName::FixFix},
    {Stream98::AssignmentVar, Storage::Assignments, StreamName::FixDeferFix},
    {Stream98::TaskFixed, Storage::Tasks, StreamName::FixFix},
    {Stream98::TaskVar, Storage::Tasks, StreamName::FixDeferFix},
    {Stream98::ConstraintFixed, Storage::Constraints, StreamName::FixFix},
    {Stream98::CalendarFixed, Storage::Calendars, StreamName::FixFix},
    {Stream98::CalendarVar, Storage::Calendars, StreamName::FixDeferFix},
};

// The four streams of an entity storage of Project 2000, starting at `first`.
struct Entity2000 {
    Storage parent;
    Stream2000 first;
    int streams;
};
// Each row covers consecutive Stream2000 values, in the order of kEntityStreamNames. Tasks start
// at 0, so i = 3 gives TaskVar2Data. Constraints start at 16 and take 2: with 4, i = 2 would land
// on Props (18) and i = 3 on 19, past the array's end.
constexpr Entity2000 kEntities2000[] = {
    {Storage::Assignments, Stream2000::AssignmentFixedMeta, 4},
    {Storage::Resources, Stream2000::ResourceFixedMeta, 4},
    {Storage::Tasks, Stream2000::TaskFixedMeta, 4},
    {Storage::Calendars, Stream2000::CalendarFixedMeta, 4},
    {Storage::Constraints, Stream2000::ConstraintFixedMeta, 2},
};
constexpr StreamName kEntityStreamNames[] = {StreamName::FixedMeta, StreamName::FixedData,
                                             StreamName::VarMeta, StreamName::Var2Data};

Stream2000 Offset(Stream2000 first, int by) {
    return static_cast<Stream2000>(static_cast<int>(first) + by);
}

}  // namespace

int32_t OpenStream(MppHandle parent, const char16_t *name, ObjectRecord &record) {
    if (parent == nullptr) return MPP_ERR_NOT_PROJECT;
    MppHandle handle = HostOpen(parent, MPP_OBJECT_STREAM, NarrowName(name));
    // Adopt has closed the handle when it fails, so nothing is left to release here.
    if (handle == nullptr || !Adopt(handle, record)) return MPP_ERR_NOT_PROJECT;
    return MPP_OK;
}

int32_t OpenStorages(MppHandle root, uint16_t fileType, DocumentObjects &objects) {
    if (!HostQuery(root, MPP_QUERY_IS_STORAGE)) return MPP_ERR_NOT_PROJECT;
    // Every file type but Project 2000 looks for the Project 98 storage.
    const char *versionName =
        fileType == MPP_FILE_TYPE_PROJECT2000 ? kVersionStorage2000 : kVersionStorage98;
    objects.versionStorage = HostOpen(root, MPP_OBJECT_STORAGE, versionName);
    if (objects.versionStorage == nullptr) return MPP_ERR_NOT_PROJECT;
    for (const StorageName &entry : kStorageOpenOrder) {
        MppHandle handle = HostOpen(objects.versionStorage, MPP_OBJECT_STORAGE, entry.name);
        // Adopt's result is dropped: a sub-storage that is missing or cannot be wrapped leaves its
        // record empty, and opening goes on.
        if (handle != nullptr) Adopt(handle, objects.at(entry.storage));
    }
    return MPP_OK;
}

void OpenMultiStream(MppHandle root, uint16_t fileType, DocumentObjects &objects) {
    if (fileType == MPP_FILE_TYPE_PROJECT2000) {
        for (const Entity2000 &entity : kEntities2000) {
            const MppHandle parent = objects.at(entity.parent).handle;
            for (int i = 0; i < entity.streams; ++i)
                OpenStream(parent, StreamNameText(kEntityStreamNames[i]),
                           objects.at(Offset(entity.first, i)));
        }
    } else {
        for (const Stream98Place &place : kStreams98)
            OpenStream(objects.at(place.parent).handle, StreamNameText(place.name),
                       objects.at(place.stream));
    }
    // Both versions keep the project's settings in the version storage's
    // "Props".
    OpenStream(objects.versionStorage, StreamNameText(StreamName::Props),
               objects.at(Stream2000::Props));
    // The property sets hang below the root, not the version storage.
    OpenStream(root, StreamNameText(StreamName::SummaryInformation),
               objects.at(PropertySet::Summary));
    OpenStream(root, StreamNameText(StreamName::DocumentSummaryInformation),
               objects.at(PropertySet::DocumentSummary));
}

void DestroyStream(ObjectRecord &record) {
    if (record.stream) {
        // VwCharToBlock takes the stream over and returns the handle to close. Clearing both
        // members afterwards lets the record be destroyed again without a second HostClose.
        HostClose(VwCharToBlock(std::move(record.stream)));
    }
    record.stream.reset();
    record.handle = nullptr;
}

void DestroyStorage(ObjectRecord &record) { DestroyStream(record); }

void CloseDocumentObjects(uint16_t fileType, DocumentObjects &objects) {
    // Lists every Stream2000 value before Count; a new one needs a row here, or its handle stays
    // open.
    constexpr Stream2000 kClose2000[] = {
        Stream2000::TaskFixedMeta,       Stream2000::TaskFixedData,
        Stream2000::TaskVarMeta,         Stream2000::TaskVar2Data,
        Stream2000::ResourceFixedMeta,   Stream2000::ResourceFixedData,
        Stream2000::ResourceVarMeta,     Stream2000::ResourceVar2Data,
        Stream2000::AssignmentFixedMeta, Stream2000::AssignmentFixedData,
        Stream2000::AssignmentVarMeta,   Stream2000::AssignmentVar2Data,
        Stream2000::CalendarFixedMeta,   Stream2000::CalendarFixedData,
        Stream2000::CalendarVarMeta,     Stream2000::CalendarVar2Data,
        Stream2000::ConstraintFixedMeta, Stream2000::ConstraintFixedData,
        Stream2000::Props,
    };
    constexpr Stream98 kClose98[] = {
        Stream98::TaskFixed,       Stream98::TaskVar,        Stream98::ResourceFixed,
        Stream98::ResourceVar,     Stream98::AssignmentFixed, Stream98::AssignmentVar,
        Stream98::ConstraintFixed, Stream98::CalendarFixed,  Stream98::CalendarVar,
    };
    auto close2000 = [&] {
        for (Stream2000 s : kClose2000) DestroyStream(objects.at(s));
    };
    auto close98 = [&] {
        for (Stream98 s : kClose98) DestroyStream(objects.at(s));
    };
    // The version's own streams go first; the other group is empty and is
    // swept only so that nothing can stay open.
    if (fileType == MPP_FILE_TYPE_PROJECT2000) {
        close2000();
        close98();
    } else {
        close98();
        // For a Project 98 file this releases Props, which OpenMultiStream puts in the 2000 group
        // for both versions.
        close2000();
    }
    // Storages wait until the streams below them are closed.
    for (Storage s : {Storage::Resources, Storage::Tasks, Storage::Assignments,
                      Storage::Constraints, Storage::Calendars})
        DestroyStorage(objects.at(s));
    DestroyStream(objects.at(PropertySet::DocumentSummary));
    DestroyStream(objects.at(PropertySet::Summary));
    // Held as a bare handle without a stream, so it is closed directly, after its sub-storages;
    // the null keeps a repeated call from closing it again.
    if (objects.versionStorage != nullptr) {
        HostClose(objects.versionStorage);
        objects.versionStorage = nullptr;
    }
}

}  // namespace mpp
