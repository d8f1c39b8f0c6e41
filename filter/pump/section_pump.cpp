#include "pump/section_pump.h"

#include <algorithm>
#include <memory>

#include "assignments/assignment_output.h"
#include "assignments/assignment_reader2000.h"
#include "assignments/assignment_reader98.h"
#include "calendars/calendar_output.h"
#include "output/property_output.h"
#include "output/shown_forms.h"
#include "pump/passed_over.h"
#include "pump/project_settings.h"
#include "resources/resource_output.h"
#include "resources/resource_reader2000.h"
#include "resources/resource_reader98.h"
#include "tasks/task_output.h"
#include "tasks/task_reader2000.h"
#include "tasks/task_reader98.h"

namespace mpp {
namespace {

constexpr uint32_t kDateBase = 2445700;
constexpr std::size_t kSectionNameSize = 50;

bool Is2000(const DocumentState &doc) { return doc.fileType == MPP_FILE_TYPE_PROJECT2000; }

// Makes `record` a new one where it stands, without a second record of
// well over a kilobyte to build and move from; the texts it held are freed.
template <class Record>
void Renew(Record &record) {
    std::destroy_at(&record);
    std::construct_at(&record);
}

bool EitherOpen(DocumentState &doc, Stream98 s98, Stream2000 s2000) {
    return doc.objects.Open(s98) != nullptr || doc.objects.Open(s2000) != nullptr;
}

// A section is passed over when it is done or the file lacks its streams.
bool TasksSkipped(DocumentState &doc) {
    return doc.save.taskDone || !EitherOpen(doc, Stream98::TaskFixed, Stream2000::TaskFixedMeta);
}
bool ResourcesSkipped(DocumentState &doc) {
    return doc.save.resourceDone ||
           !EitherOpen(doc, Stream98::ResourceFixed, Stream2000::ResourceFixedMeta);
}
bool AssignmentsSkipped(DocumentState &doc) {
    return doc.save.assignmentDone ||
           !EitherOpen(doc, Stream98::AssignmentFixed, Stream2000::AssignmentFixedMeta);
}

void StartSection(HostOutput &out, uint32_t nameId) {
    SOStartSection(out);
    char name[kSectionNameSize] = {};
    UTGetString(nameId, name, sizeof name, 0);
    name[sizeof name - 1] = '\0';
    SOSetSectionName(out, name);
}

template <typename DeclareFields>
void StartEntitySection(DocumentState &doc, HostOutput &out, uint32_t nameId, DeclareFields declare) {
    StartSection(out, nameId);
    declare(out, doc.fileType);
    SOSetAttribute(out, MPP_ATTRIBUTE_DATE_BASE, kDateBase, 0, 0);
}

// Builds a Project 2000 index list the first time its section starts.
void EnsureList(DocumentState &doc, IndexList &list, Stream2000 meta, Stream2000 data,
                const IndexLayout &layout) {
    if (list.built || !Is2000(doc)) return;
    CharStream *metaStream = doc.objects.Open(meta);
    CharStream *dataStream = doc.objects.Open(data);
    if (metaStream != nullptr && dataStream != nullptr)
        BuildList(list, *metaStream, *dataStream, layout);
    list.built = true;
}

// The project's working time as its "Props" gives it; a value missing,
// zero or beyond what a day, a week or a month can hold keeps the default,
// as does a duration format that is none of the program's own.
WorkingTime WorkingTimeOf(const ProjectProps &props) {
    constexpr uint32_t kMinutesInDay = 24 * 60;
    WorkingTime time;
    if (props.minutesPerDay > 0 && props.minutesPerDay <= kMinutesInDay)
        time.minutesPerDay = props.minutesPerDay;
    if (props.minutesPerWeek > 0 && props.minutesPerWeek <= 7 * kMinutesInDay)
        time.minutesPerWeek = props.minutesPerWeek;
    if (props.daysPerMonth > 0 && props.daysPerMonth <= 31) time.daysPerMonth = props.daysPerMonth;
    if (MinutesPerUnit(static_cast<uint16_t>(props.durationFormat), time) > 0)
        time.durationFormat = static_cast<uint16_t>(props.durationFormat);
    return time;
}

void ReadPropertiesOnce(DocumentState &doc, HostOutput &out) {
    if (doc.progress.propertiesDone) {
        out.workingTime = WorkingTimeOf(doc.projectProps);
        return;
    }
    doc.properties = ReadDocumentProperties(doc.objects.Open(PropertySet::Summary),
                                            doc.objects.Open(PropertySet::DocumentSummary));
    doc.projectProps = ReadProjectProps(doc.objects.Open(Stream2000::Props));
    out.workingTime = WorkingTimeOf(doc.projectProps);
    WriteDocumentProperties(out, doc.properties);
    doc.progress.propertiesDone = true;
}

void ReadCalendarsOnce(DocumentState &doc) {
    CharStream *calendars = doc.objects.Open(Stream98::CalendarFixed);
    if (doc.progress.calendarsLoaded || calendars == nullptr) return;
    ReadCalendars98(doc.resources.calendars98, *calendars, doc.objects.Open(Stream98::CalendarVar));
    doc.progress.calendarsLoaded = true;
}

// Read before the first task row of a Project 98 file: only the rows show
// links, so a reading that makes none (the tasks before the resources or
// the assignments of a host that takes no task cells) never reads them.
void ReadLinksOnce(DocumentState &doc) {
    CharStream *links = doc.objects.Open(Stream98::ConstraintFixed);
    // Once the rows are written the links are not needed, unless a save
    // block handed back sets the reading before.
    if (doc.progress.linksLoaded || doc.save.taskDone || links == nullptr) return;
    ReadLinks98(doc.tasks.links98, *links);
    doc.progress.linksLoaded = true;
}

void EndSection(HostOutput &out, uint16_t &doneFlag) {
    doneFlag = 1;
    SOSignalBreak(out, MPP_BREAK_SECTION);
}

// Ends an entity's section, after telling the host of the records its
// reader passed over.
void EndEntitySection(DocumentState &doc, HostOutput &out, uint16_t entity) {
    const bool is2000 = Is2000(doc);
    PassedRecords &passed =
        entity == MPP_ENTITY_TASK
            ? (is2000 ? doc.tasks.list.passed : doc.tasks.positions98.firstById.Passed())
        : entity == MPP_ENTITY_RESOURCE
            ? (is2000 ? doc.resources.list.passed : doc.resources.positions98.firstById.Passed())
            : doc.assignments.list.passed;
    TellPassedOver(out, doc.fileType, entity, passed);
    SaveBlock &save = doc.save;
    EndSection(out, entity == MPP_ENTITY_TASK       ? save.taskDone
                    : entity == MPP_ENTITY_RESOURCE ? save.resourceDone
                                                    : save.assignmentDone);
}

// What only the task rows use, given back when their section ends: the
// last task's texts, the links and the index of the tasks' variable data.
// Each is read again should a save block handed back set the reading
// among the tasks again.
void ReleaseTaskRowData(DocumentState &doc) {
    TaskState &tasks = doc.tasks;
    Renew(tasks.current);
    tasks.links98 = LinkTable{};
    doc.progress.linksLoaded = false;
    tasks.indexes2000.predecessorsOf.Release();
    tasks.indexes2000.successorsOf.Release();
    tasks.indexes2000.linksBuilt = false;
    tasks.indexes2000.fileHasLinks = false;
    tasks.indexes2000.varMeta.Release();
}

// Reads the task after the walk's place into the current record, for its
// row, for the table or for its place only.
uint32_t ReadNextTask(DocumentState &doc, TaskReading reading) {
    TaskState &tasks = doc.tasks;
    const bool rowless = reading != TaskReading::Row;
    if (rowless && tasks.currentReadForTableOnly)
        RenewTableFields(tasks.current);
    else
        Renew(tasks.current);
    tasks.currentReadForTableOnly = rowless;
    if (Is2000(doc))
        return ReadTask2000(tasks, doc.objects, doc.save.lastTaskId, doc.save.savedTaskCursor,
                            doc.save.outline, reading);
    if (reading == TaskReading::Row) ReadLinksOnce(doc);
    return ReadTask98(tasks, doc.objects, doc.save.lastTaskId, doc.save.outline, reading);
}

// Where the walk stands after the task `id`, kept in the save block.
void AdvanceTaskWalk(DocumentState &doc, uint32_t id) {
    doc.save.lastTaskId = id != 0 ? id : 1;
    doc.save.savedTaskCursor =
        Is2000(doc) ? TaskWalkPosition(doc.tasks) : SavedPosition(doc.tasks.list);
}

// A host that takes no cells gets no task row (WriteRow): the task is
// passed over, its entry in the table made when the table is wanted. A
// row is read whole, the tasks passed over before it entered first, so
// that the table holds them in the walk's order.
uint32_t ReadNextTask(DocumentState &doc, const HostOutput &out) {
    if (TakesCells(out)) {
        CompleteTaskTable(doc);
        return ReadNextTask(doc, TaskReading::Row);
    }
    TaskState &tasks = doc.tasks;
    PassedTasks &passed = tasks.passed;
    if (!passed.pending) {
        passed = PassedTasks{true,
                             0,
                             doc.save.lastTaskId,
                             doc.save.savedTaskCursor,
                             doc.save.outline,
                             tasks.indexes2000.beforeFirst,
                             tasks.indexes2000.blankRowsLeft};
    }
    const uint32_t id = ReadNextTask(doc, TaskReading::PlaceOnly);
    if (id != MPP_NO_RECORD) ++passed.count;
    return id;
}

void ReadTasks(DocumentState &doc, HostOutput &out) {
    TaskState &tasks = doc.tasks;
    for (;;) {
        const uint32_t id = ReadNextTask(doc, out);
        if (id == MPP_NO_RECORD) break;
        WriteTaskRow(out, tasks.current, doc.fileType);
        AdvanceTaskWalk(doc, id);
        if (SOSignalBreak(out, MPP_BREAK_RECORD) != MPP_BREAK_RETURN_TO_HOST) continue;
        // The host takes control after this record; Project 98 looks ahead
        // so that a last task ends the section now.
        if (Is2000(doc) || NextTaskPosition98(tasks, doc.objects, doc.save.lastTaskId) != 0) return;
        break;
    }
    EndEntitySection(doc, out, MPP_ENTITY_TASK);
    ReleaseTaskRowData(doc);
}

uint32_t ReadNextResource(DocumentState &doc) {
    ResourceState &resources = doc.resources;
    Renew(resources.current);
    if (Is2000(doc))
        return ReadResource2000(resources, doc.objects, doc.save.lastResourceId,
                                doc.save.savedResourceCursor);
    return ReadResource98(resources, doc.objects, doc.save.lastResourceId);
}

void ReadResources(DocumentState &doc, HostOutput &out) {
    ResourceState &resources = doc.resources;
    for (;;) {
        const uint32_t id = ReadNextResource(doc);
        if (id == MPP_NO_RECORD) break;
        WriteResourceRow(out, resources.current, doc.fileType);
        doc.save.lastResourceId = id;
        if (SOSignalBreak(out, MPP_BREAK_RECORD) != MPP_BREAK_RETURN_TO_HOST) continue;
        // The host takes control after this record: a last resource ends
        // the section now.
        if (Is2000(doc)) {
            if (!ResourceFollows2000(resources, doc.save.savedResourceCursor)) break;
            return;
        }
        const uint32_t next = NextResourcePosition98(resources, doc.objects, doc.save.lastResourceId);
        if (next == 0) break;
        CharStream *stream = doc.objects.Open(Stream98::ResourceFixed);
        if (stream == nullptr || stream->At(next, 4).U32(0) == MPP_NO_RECORD) break;
        return;
    }
    EndEntitySection(doc, out, MPP_ENTITY_RESOURCE);
    Renew(resources.current);  // the last resource's texts
    if (AssignmentsSkipped(doc)) SOSignalBreak(out, MPP_BREAK_DOCUMENT);
}

// After a Project 98 assignment the host took control: passes over the
// records whose word at 200 is 0 and, when no record follows, ends the
// section and the document now, as reading on would.
void LookAheadAssignment98(DocumentState &doc, HostOutput &out) {
    CharStream *stream = doc.objects.Open(Stream98::AssignmentFixed);
    if (stream == nullptr) return;
    const uint32_t length = stream->Length();
    uint64_t position = doc.save.assignmentPosition;
    while (position + kAssignmentInUse98 < length &&
           stream->At(static_cast<uint32_t>(position + kAssignmentInUse98), 4).U32(0) == 0)
        position += kAssignmentRecord98;
    const auto next = static_cast<uint32_t>(std::min<uint64_t>(position, length));
    if (stream->At(next, 4).U32(0) != MPP_NO_RECORD) return;
    EndSection(out, doc.save.assignmentDone);
    SOSignalBreak(out, MPP_BREAK_DOCUMENT);
}

uint32_t ReadNextAssignment(DocumentState &doc) {
    CompleteTaskTable(doc);
    AssignmentState &assignments = doc.assignments;
    Renew(assignments.current);
    if (Is2000(doc))
        return ReadAssignment2000(assignments, doc.objects, doc.save.lastAssignmentId, doc.tasks,
                                  doc.resources.table);
    return ReadAssignment98(assignments, doc.objects, doc.save.assignmentPosition,
                            doc.tasks.table, doc.resources.table);
}

// One assignment per call.
void ReadAssignment(DocumentState &doc, HostOutput &out) {
    AssignmentState &assignments = doc.assignments;
    const uint32_t id = ReadNextAssignment(doc);
    if (Is2000(doc)) doc.save.lastAssignmentId = id;
    if (id == MPP_NO_RECORD) {
        EndEntitySection(doc, out, MPP_ENTITY_ASSIGNMENT);
        SOSignalBreak(out, MPP_BREAK_DOCUMENT);
        return;
    }
    WriteAssignmentRow(out, assignments.current, doc.fileType);
    if (SOSignalBreak(out, MPP_BREAK_RECORD) == MPP_BREAK_RETURN_TO_HOST && !Is2000(doc))
        LookAheadAssignment98(doc, out);
}

}  // namespace

void CompleteTaskTable(DocumentState &doc) {
    TaskState &tasks = doc.tasks;
    PassedTasks &passed = tasks.passed;
    if (!passed.pending) return;
    // The walk comes to where it stands now again: it reads from the
    // tasks' index and IDs alone, which passing over reads the same.
    SaveBlock &save = doc.save;
    const uint32_t lastTaskId = save.lastTaskId, savedCursor = save.savedTaskCursor;
    TaskIndexes2000 &index = tasks.indexes2000;
    const bool beforeFirst = index.beforeFirst;
    const int64_t blankRowsLeft = index.blankRowsLeft;
    const std::size_t cursor = tasks.list.cursor;
    save.lastTaskId = passed.lastTaskId;
    save.savedTaskCursor = passed.savedCursor;
    save.outline = passed.outline;
    index.beforeFirst = passed.beforeFirst;
    index.blankRowsLeft = passed.blankRowsLeft;
    const uint32_t count = passed.count;
    passed = PassedTasks{};
    tasks.currentReadForTableOnly = false;
    for (uint32_t n = 0; n < count; ++n) {
        const uint32_t id = ReadNextTask(doc, TaskReading::TableOnly);
        if (id == MPP_NO_RECORD) break;
        AdvanceTaskWalk(doc, id);
    }
    save.lastTaskId = lastTaskId;
    save.savedTaskCursor = savedCursor;
    index.beforeFirst = beforeFirst;
    index.blankRowsLeft = blankRowsLeft;
    tasks.list.cursor = cursor;
    // Once the section has ended, the last task's texts are given back.
    if (save.taskDone) Renew(tasks.current);
}

void StreamSection(DocumentState &doc, HostOutput &out) {
    ReadPropertiesOnce(doc, out);
    ReadCalendarsOnce(doc);
    if (!doc.save.projectDone) {
        StartSection(out, kProjectSectionName);
        DeclareProjectFields(out, doc.properties.projectValues);
        return;
    }
    if (!TasksSkipped(doc)) {
        EnsureList(doc, doc.tasks.list, Stream2000::TaskFixedMeta, Stream2000::TaskFixedData,
                   kTaskIndex);
        StartEntitySection(doc, out, kTasksSectionName, &DeclareTaskFields);
        // Tasks passed over before a start among them are entered with the
        // counters they left, before the counters start again.
        CompleteTaskTable(doc);
        for (uint16_t &counter : doc.save.outline.counter) counter = 1;
        return;
    }
    if (!ResourcesSkipped(doc)) {
        EnsureList(doc, doc.resources.list, Stream2000::ResourceFixedMeta,
                   Stream2000::ResourceFixedData, kResourceIndex);
        StartEntitySection(doc, out, kResourcesSectionName, &DeclareResourceFields);
        return;
    }
    if (!AssignmentsSkipped(doc)) {
        EnsureList(doc, doc.assignments.list, Stream2000::AssignmentFixedMeta,
                   Stream2000::AssignmentFixedData, kAssignmentIndex);
        StartEntitySection(doc, out, kAssignmentsSectionName, &DeclareAssignmentFields);
    }
}

void StreamRead(DocumentState &doc, HostOutput &out) {
    out.workingTime = WorkingTimeOf(doc.projectProps);
    if (!doc.save.projectDone) {
        WriteProjectRecord(out, doc.properties.projectValues, doc.projectProps.startTime,
                           doc.projectProps.finishTime);
        SOSignalBreak(out, MPP_BREAK_RECORD);
        // The calendars, read for a host that takes them or the settings,
        // which name the project's calendar by its unique ID.
        std::vector<FileCalendar> calendars;
        if (TakesCalendars(out) || HostSupplies(out, MPP_SO_PROJECT_SETTINGS))
            calendars = ReadFileCalendars(doc.objects, doc.fileType);
        SendProjectSettings(doc, out, calendars);
        if (TakesCalendars(out)) SendCalendars(out, calendars);
        EndSection(out, doc.save.projectDone);
        return;
    }
    if (!TasksSkipped(doc)) return ReadTasks(doc, out);
    if (!ResourcesSkipped(doc)) return ReadResources(doc, out);
    if (!AssignmentsSkipped(doc)) return ReadAssignment(doc, out);
    SOSignalBreak(out, MPP_BREAK_DOCUMENT);
}

}  // namespace mpp
