/*
 * Delivers an open document to the host in alternating steps: VwStreamSection declares the next
 * section still due, and VwStreamRead delivers its records. Both choose the section by the same
 * tests on done flags, skip flags and open streams, so a section stays current until its reader
 * calls EndSection. Tasks and resources are read in a loop until the host answers a record's break
 * with MPP_BREAK_RETURN_TO_HOST or the records run out, while project and assignments give at most
 * one record per call. Last ids and positions go into the save block, from which the host can
 * later resume.
 */
#include "interface/section_pump.h"

#include <algorithm>

#include "assignments/assignment_section.h"
#include "input/stream_length.h"
#include "interface/firewall.h"
#include "interface/instance.h"
#include "interface/output_slots.h"
#include "output/document_properties.h"
#include "output/field_catalogue.h"
#include "output/project_record.h"
#include "resources/resource_section.h"
#include "tasks/task_reader2000.h"
#include "tasks/task_section.h"

using namespace mpp;

namespace {

constexpr uint32_t kDateBaseAttribute = 84;
constexpr uint32_t kDateBase = 2445700;
constexpr std::size_t kSectionNameSize = 50;
constexpr uint32_t kAssignmentRecord98 = 204;
// The live word starts four bytes before the end of the 204-byte record.
constexpr uint32_t kAssignmentLiveWord98 = 200;

bool Is2000(const DocumentState &doc) { return doc.fileType == MPP_FILE_TYPE_PROJECT2000; }

bool EitherOpen(DocumentState &doc, Stream98 s98, Stream2000 s2000) {
    return doc.objects.at(s98).IsOpen() || doc.objects.at(s2000).IsOpen();
}

// The done flag lies in the save block, which VwSetData overwrites, while the skip flag lies in
// the document state. Code that drops a section sets both, so a restored block cannot bring the
// section back.
bool TasksSkipped(DocumentState &doc) {
    return doc.save.taskDone || doc.taskSkip ||
           !EitherOpen(doc, Stream98::TaskFixed, Stream2000::TaskFixedMeta);
}
bool ResourcesSkipped(DocumentState &doc) {
    return doc.save.resourceDone || doc.resourceSkip ||
           !EitherOpen(doc, Stream98::ResourceFixed, Stream2000::ResourceFixedMeta);
}
bool AssignmentsSkipped(DocumentState &doc) {
    return doc.save.assignmentDone || doc.assignmentSkip ||
           !EitherOpen(doc, Stream98::AssignmentFixed, Stream2000::AssignmentFixedMeta);
}

void StartSection(MppProc &proc, uint32_t nameId, void (*setUpFields)(MppProc &)) {
    SOStartSection(proc);
    char name[kSectionNameSize] = {};
    UTGetString(nameId, name, sizeof name, 0);
    // The buffer is zeroed and its last byte forced to 0, so the name is terminated whatever
    // UTGetString wrote, with at most 49 characters.
    name[sizeof name - 1] = '\0';
    SOSetSectionName(proc, name);
    setUpFields(proc);
}

// The date base follows the field set-up of the three entity sections; the project section calls
// StartSection directly and gets none.
void StartEntitySection(MppProc &proc, uint32_t nameId, void (*setUpFields)(MppProc &)) {
    StartSection(proc, nameId, setUpFields);
    SOSetAttribute(proc, kDateBaseAttribute, kDateBase, 0, 0);
}

// Builds a Project 2000 index list the first time its section starts.
// Returns false when the list holds no record.
bool EnsureList(DocumentState &doc, IndexList &list, Stream2000 meta, Stream2000 data,
                const IndexLayout &layout) {
    if (!list.built) {
        ObjectRecord &metaRecord = doc.objects.at(meta);
        ObjectRecord &dataRecord = doc.objects.at(data);
        if (metaRecord.IsOpen() && dataRecord.IsOpen())
            BuildList(list, *metaRecord.stream, *dataRecord.stream, layout);
        // Set even when a stream is not open, so the list then stays empty and is not tried again.
        list.built = true;
    }
    return !list.Empty();
}

// Declares at most one section per call. An empty Project 2000 task or resource list is passed
// over, and the next section is tried in the same call.
void StreamSection(MppProc &proc) {
    DocumentState &doc = proc.doc;
    // This flag is outside the save block, so restoring a block does not send the properties
    // again.
    if (!doc.propertiesDone) {
        SetupDocumentProperties(proc);
        doc.propertiesDone = 1;
    }
    ObjectRecord &links = doc.objects.at(Stream98::ConstraintFixed);
    if (!doc.constraintsLoaded && links.IsOpen()) {
        GetConsInformation(doc.linkTable, *links.stream);
        doc.constraintsLoaded = 1;
    }
    // Nothing is marked done here: StreamRead does that, so a second call without a read declares
    // the same section again.
    if (!doc.save.projectDone) {
        StartSection(proc, kProjectSectionName, &SetUpProjectFields);
        return;
    }
    if (!TasksSkipped(doc)) {
        const bool empty = Is2000(doc) && !EnsureList(doc, doc.taskList, Stream2000::TaskFixedMeta,
                                                      Stream2000::TaskFixedData, kTaskIndex);
        if (empty) {
            // Without tasks there are no assignments either, but resources are still tried below.
            doc.save.taskDone = doc.taskSkip = doc.assignmentSkip = 1;
        } else {
            StartEntitySection(proc, kTasksSectionName, &SetUpTaskFields);
            for (uint16_t &counter : doc.save.outlineCounter) counter = 1;
            // For Project 98, a resource stream of 784 bytes or less drops resources and
            // assignments together; 785 bytes keep both. The tasks section just declared goes on.
            if (!Is2000(doc) && !HasResourceInfo(proc))
                doc.save.resourceDone = doc.resourceSkip = doc.assignmentSkip = 1;
            return;
        }
    }
    if (!ResourcesSkipped(doc)) {
        const bool empty =
            Is2000(doc) && !EnsureList(doc, doc.resourceList, Stream2000::ResourceFixedMeta,
                                       Stream2000::ResourceFixedData, kResourceIndex);
        if (empty) {
            doc.save.resourceDone = doc.resourceSkip = doc.assignmentSkip = 1;
        } else {
            StartEntitySection(proc, kResourcesSectionName, &SetUpResourceFields);
            return;
        }
    }
    if (!AssignmentsSkipped(doc)) {
        // The result is not tested: the section is declared even for an empty list, and ending it
        // is left to ReadAssignment.
        if (Is2000(doc))
            EnsureList(doc, doc.assignmentList, Stream2000::AssignmentFixedMeta,
                       Stream2000::AssignmentFixedData, kAssignmentIndex);
        StartEntitySection(proc, kAssignmentsSectionName, &SetUpAssignmentFields);
    }
}

void EndSection(MppProc &proc, uint16_t &doneFlag) {
    // Set before the break, so the section stays ended even if the host's routine throws.
    doneFlag = 1;
    SOSignalBreak(proc, MPP_BREAK_SECTION);
}

void ReadTasks(MppProc &proc) {
    DocumentState &doc = proc.doc;
    for (;;) {
        // A fresh record keeps values of the previous task from showing up in this one.
        doc.currentTask = TaskRecord{};
        const uint32_t first = Is2000(doc) ? GetTaskInfo2000(proc) : GetTaskInformation(proc);
        if (first == MPP_NO_RECORD) break;
        PutoutTaskFieldData(proc);
        doc.save.lastTaskId = first != 0 ? first : 1;
        // Saved before the break, so a block taken once the host has control already counts this
        // task.
        doc.save.savedTaskCursor = Is2000(doc) ? TaskWalkPosition(proc) : SavedPosition(doc.taskList);
        if (SOSignalBreak(proc, MPP_BREAK_RECORD) != MPP_BREAK_RETURN_TO_HOST) continue;
        if (Is2000(doc)) return;
        // Project 98 looks ahead here, so the section ends in this call when no task follows.
        // Project 2000 returned above and leaves that to the next read.
        const uint32_t next = FindNextTaskPos(proc, doc.save.lastTaskId);
        if (next == 0) break;
        ObjectRecord &tasks = doc.objects.at(Stream98::TaskFixed);
        if (tasks.IsOpen()) {
            VwCharSeek(*tasks.stream, next, MPP_SEEK_SET);
            fGetLong(*tasks.stream);
        }
        return;
    }
    EndSection(proc, doc.save.taskDone);
}

void ReadResources(MppProc &proc) {
    DocumentState &doc = proc.doc;
    for (;;) {
        const uint32_t id =
            Is2000(doc) ? GetResourceInfo2000(proc) : GetResourceInformation(proc);
        if (id == MPP_NO_RECORD) break;
        PutoutResourceFieldData(proc);
        doc.save.lastResourceId = id;
        if (SOSignalBreak(proc, MPP_BREAK_RECORD) != MPP_BREAK_RETURN_TO_HOST) continue;
        if (Is2000(doc)) {
            // Both versions look ahead for resources, so the section ends together with its last
            // record.
            if (FindNextResource2000(proc, doc.save.lastResourceId + 1) == 0) break;
            // The element before the cursor, as a saved position: its
            // element number + 1 is the cursor's index (0 when none).
            doc.save.savedResourceCursor = static_cast<uint32_t>(doc.resourceList.cursor);
            return;
        }
        const uint32_t next = FindNextResourceInfoPos(proc, doc.save.lastResourceId);
        if (next == 0) break;
        ObjectRecord &resources = doc.objects.at(Stream98::ResourceFixed);
        if (!resources.IsOpen()) break;
        VwCharSeek(*resources.stream, next, MPP_SEEK_SET);
        if (fGetLong(*resources.stream) == MPP_NO_RECORD) break;
        return;
    }
    EndSection(proc, doc.save.resourceDone);
    // With assignments dropped no section follows, so the document's end is told at once. If their
    // stream is merely not open, the last line of StreamRead tells it.
    if (doc.assignmentSkip) SOSignalBreak(proc, MPP_BREAK_DOCUMENT);
}

// After a Project 98 assignment the host took control: passes over the
// records whose live word is 0 and tells the end of the document when no
// record follows.
void LookAheadAssignment98(MppProc &proc) {
    ObjectRecord &assignments = proc.doc.objects.at(Stream98::AssignmentFixed);
    if (!assignments.IsOpen()) return;
    CharStream &stream = *assignments.stream;
    const uint32_t length = StreamLength(stream);
    // Kept in 64 bits so that the additions below cannot wrap round and the loop must reach the
    // length.
    uint64_t position = proc.doc.save.assignmentPosition;
    for (;;) {
        if (position + kAssignmentLiveWord98 >= length) break;
        VwCharSeek(stream, static_cast<uint32_t>(position + kAssignmentLiveWord98), MPP_SEEK_SET);
        if (fGetLong(stream) != 0) break;
        position += kAssignmentRecord98;
    }
    // With 612 bytes and a start at 204, words at 404 and 608 are tested; if both are 0, position
    // becomes 612 and the seek goes to the stream's end. min holds the seek there when a partial
    // record would carry it past.
    VwCharSeek(stream, static_cast<uint32_t>(std::min<uint64_t>(position, length)), MPP_SEEK_SET);
    if (fGetLong(stream) == MPP_NO_RECORD) SOSignalBreak(proc, MPP_BREAK_DOCUMENT);
}

// Delivers one record per call whatever the host answers, unlike the loops for tasks and
// resources.
void ReadAssignment(MppProc &proc) {
    DocumentState &doc = proc.doc;
    const uint32_t id =
        Is2000(doc) ? GetAssignmentInfo2000(proc) : GetAssignmentInformation(proc);
    if (Is2000(doc)) doc.save.lastAssignmentId = id;
    if (id == MPP_NO_RECORD) {
        EndSection(proc, doc.save.assignmentDone);
        SOSignalBreak(proc, MPP_BREAK_DOCUMENT);
        return;
    }
    PutoutAssnFieldData(proc);
    if (Is2000(doc)) {
        ObjectRecord &meta = doc.objects.at(Stream2000::AssignmentFixedMeta);
        if (meta.IsOpen()) doc.save.assignmentPosition = VwCharTell(*meta.stream);
    }
    if (SOSignalBreak(proc, MPP_BREAK_RECORD) == MPP_BREAK_RETURN_TO_HOST && !Is2000(doc))
        LookAheadAssignment98(proc);
}

void StreamRead(MppProc &proc) {
    DocumentState &doc = proc.doc;
    if (!doc.save.projectDone) {
        PutoutProjectFieldData(proc);
        SOSignalBreak(proc, MPP_BREAK_RECORD);
        EndSection(proc, doc.save.projectDone);
        return;
    }
    // This order must match StreamSection, or records would be read under another section's
    // fields.
    if (!TasksSkipped(doc)) return ReadTasks(proc);
    if (!ResourcesSkipped(doc)) return ReadResources(proc);
    if (!AssignmentsSkipped(doc)) return ReadAssignment(proc);
    // Nothing is left, so each further read tells the document's end again.
    SOSignalBreak(proc, MPP_BREAK_DOCUMENT);
}

}  // namespace

namespace mpp {

bool HasResourceInfo(MppProc &proc) {
    // Stores the threshold in the document state as a side effect, even when the stream turns out
    // not to be open.
    proc.doc.resourceInfoThreshold = kResourceInfoThreshold;
    ObjectRecord &resources = proc.doc.objects.at(Stream98::ResourceFixed);
    return resources.IsOpen() && StreamLength(*resources.stream) > kResourceInfoThreshold;
}

}  // namespace mpp

extern "C" {

MPP_EXPORT int16_t VwStreamSection(void * /*file*/, MppProc *proc) {
    if (proc != nullptr) Guarded(proc, [&] { StreamSection(*proc); });
    return 0;
}

// When an abort ends the call, the save fields already written stay, and the next read starts from
// them.
MPP_EXPORT int16_t VwStreamRead(void * /*file*/, MppProc *proc) {
    if (proc != nullptr) Guarded(proc, [&] { StreamRead(*proc); });
    return 0;
}

}  // extern "C"
