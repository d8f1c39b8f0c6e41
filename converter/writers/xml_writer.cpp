/*
 * Collects a document piece by piece and writes it as one XML file at the end. Calendars and
 * records go at once to a temporary file, because the head that stands before them depends on what
 * is known only later: the custom fields in use, the project's dates and the first calendar.
 * EndDocument writes the head and copies the temporary file after it. Tasks and resources leave
 * maps from ID to unique ID that assignments look up, so their sections must come first; settings
 * must arrive before the tasks, whose link lags use them.
 */
#include "writers/xml_writer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "writers/xml_links.h"
#include "writers/xml_record_elements.h"

namespace mppdump {
namespace {

constexpr const char *kNamespace = "http://schemas.microsoft.com/project";
// A null row keeps no unique ID; the schema wants one, so it gets one in a
// range far above any the program gives.
constexpr int64_t kNullUidBase = int64_t{1} << 30;
constexpr std::size_t kCopyBlock = 1 << 16;
// What the body starts with and is not copied.
constexpr std::string_view kBodyStart = "<Project>\n";

// Any kind other than tasks and resources counts as assignments; FindSectionFields returns before
// it would ask for the Project section or an unknown one.
CustomOwner OwnerOf(mpphost::SectionKind kind) {
    if (kind == mpphost::SectionKind::Tasks) return CustomOwner::Task;
    return kind == mpphost::SectionKind::Resources ? CustomOwner::Resource : CustomOwner::Assignment;
}

// The custom field's value as the XML gives it, "" when it holds none: a
// text as the cell holds it, a number made in `made`. Most cells hold
// none, which is known before any text is made.
std::string_view CustomValue(const CustomField &custom, const mpphost::Cell &cell, std::string &made) {
    // The result is a view into the cell or into `made`, so it holds only until `made` is filled
    // again or the cell goes away.
    switch (custom.family) {
    case CustomFamily::Text: return cell.text;
    // A "No" counts as holding nothing, so only flags that are set are written.
    case CustomFamily::Flag: return cell.text == "Yes" ? "1" : "";
    case CustomFamily::Date:
    case CustomFamily::Start:
    case CustomFamily::Finish:
        if (cell.date.empty()) return {};
        made = XmlDateTime(cell.date);
        return made;
    default: break;
    }
    // Zero is treated as no value, as in MayHold.
    if (!cell.value || !std::isfinite(*cell.value) || std::fabs(*cell.value) >= 9e15 || *cell.value == 0) return {};
    const double value = *cell.value;
    // Costs are turned into hundredths as in WriteElement: 12.5 is written as 1250.
    if (custom.family == CustomFamily::Duration) made = IsoDuration(value);
    else made = DecimalText(custom.family == CustomFamily::Cost ? std::round(value * 10000) / 100 : value);
    return made;
}

// Whether the custom cell may hold a value, with no text made: most do not.
bool MayHold(CustomFamily family, const mpphost::Cell &cell) {
    // May let through a cell that CustomValue then finds empty, but must not refuse one that it
    // would write, or the value is lost. For a flag the length is enough here, since CustomValue
    // compares the text itself.
    switch (family) {
    case CustomFamily::Text: return !cell.text.empty();
    case CustomFamily::Flag: return cell.text.size() == 3;  // "Yes"
    case CustomFamily::Date:
    case CustomFamily::Start:
    case CustomFamily::Finish: return !cell.date.empty();
    default: return cell.value && *cell.value != 0;
    }
}

// A record with no cells at all counts as a null row too.
bool IsNullRow(const mpphost::Record &record) {
    for (const mpphost::Cell &cell : record)
        if (!cell.Empty()) return false;
    return true;
}

}  // namespace

XmlWriter::XmlWriter(std::ostream &out, std::ostream &err) : out_(out), err_(err) {
    // If no temporary file can be made, body_ stays null. The methods that write to it test for
    // that first or are reached only through ones that do, and EndDocument reports the failure.
    spool_ = std::tmpfile();
    if (spool_ != nullptr) body_ = std::make_unique<XmlOut>(spool_);
    failed_ = spool_ == nullptr;
    // The body is written inside a Project element of its own, which is
    // never ended and whose start is not copied: so it is indented as the
    // head's children are.
    if (body_) body_->Start("Project");
}

XmlWriter::~XmlWriter() {
    // body_ writes to spool_, so it must go before the file is closed. Closing a std::tmpfile also
    // deletes it.
    body_.reset();
    if (spool_ != nullptr) std::fclose(spool_);
}

void XmlWriter::BeginDocument(const mpphost::DocumentInfo &info) {
    file_ = info.file;
    const std::size_t slash = info.file.find_last_of('/');
    // "plans/site.mpp" gives "site.mpp"; file_ keeps the whole path for the note in EndCalendars.
    head_.fileName = slash == std::string::npos ? info.file : info.file.substr(slash + 1);
}

void XmlWriter::AddProperty(const mpphost::Property &property) {
    // A property given twice keeps its last text.
    head_.properties[property.name] = property.text;
}

void XmlWriter::SetProjectSettings(const mpphost::ProjectSettings &settings) { head_.settings = settings; }

void XmlWriter::AddCalendar(const mpphost::Calendar &calendar) {
    // Once the Calendars element is closed a late calendar can no longer be placed, so it is
    // ignored.
    if (calendarsDone_ || !body_ || calendars_ >= kMaxMapped) return;
    if (!inCalendars_) body_->Start("Calendars");
    inCalendars_ = true;
    WriteCalendar(*body_, calendar);
    // The first calendar stands as the project's own when the settings name none.
    if (calendars_++ == 0) head_.calendarUid = calendar.uniqueId;
    // Resources look up base calendars by name, and emplace keeps the first of two with the same
    // name. For a resource's own calendar, below, the last one wins.
    if (calendar.baseUniqueId < 0 && !calendar.name.empty()) calendarByName_.emplace(calendar.name, calendar.uniqueId);
    if (calendar.resourceUniqueId >= 0) calendarByResource_[calendar.resourceUniqueId] = calendar.uniqueId;
}

// The calendars end where the first section after the Project section
// begins; without any, the program's standard calendar stands for them.
void XmlWriter::EndCalendars() {
    // Called at the start of each section with rows and again by EndDocument, so it must do its
    // work once only.
    if (calendarsDone_ || !body_) return;
    calendarsDone_ = true;
    if (calendars_ == 0) {
        body_->Start("Calendars");
        const mpphost::Calendar standard = StandardCalendar();
        WriteCalendar(*body_, standard);
        head_.calendarUid = standard.uniqueId;
        // Registered like any base calendar, so a resource whose base calendar is "Standard" finds
        // it.
        calendarByName_.emplace(standard.name, standard.uniqueId);
        err_ << "mppdump: note: " << file_
             << " gives no calendar; the XML has the program's standard calendar \"Standard\"\n";
    }
    body_->End();
    inCalendars_ = false;
}

bool XmlWriter::TakesRecords(const mpphost::Section &section) { return section.kind != mpphost::SectionKind::Other; }

// Rebuilds all that is known of a section's columns. ChooseRead and BeginSection both call it, so
// nothing may be left over from an earlier call.
void XmlWriter::FindSectionFields(const mpphost::Section &section) {
    kind_ = section.kind;
    main_.clear();
    baseline_.clear();
    custom_.clear();
    byName_.clear();
    // The first of two fields with one name is kept, as FindFields does.
    for (std::size_t f = 0; f < section.fields.size(); ++f) byName_.emplace(section.fields[f].name, f);
    joining_ = {FieldNamed("Unique ID"), FieldNamed("ID"), FieldNamed("Unique ID Predecessors"),
                FieldNamed("Base Calendar"), FieldNamed("Resource ID")};
    // The Project section needs only byName_, through which AddRecord finds its dates.
    if (kind_ == mpphost::SectionKind::Project || kind_ == mpphost::SectionKind::Other) return;
    const bool tasks = kind_ == mpphost::SectionKind::Tasks, resources = kind_ == mpphost::SectionKind::Resources;
    main_ = FindFields(tasks ? TaskElements() : resources ? ResourceElements() : AssignmentElements(), section.fields);
    baseline_ = FindFields(tasks ? TaskBaseline() : resources ? ResourceBaseline() : AssignmentBaseline(),
                           section.fields);
    for (std::size_t f = 0; f < section.fields.size(); ++f)
        if (const CustomField custom = FindCustomField(OwnerOf(kind_), section.fields[f].name); custom.fieldId != 0)
            custom_.push_back({f, custom, section.fields[f].name});
}

void XmlWriter::ChooseRead(const mpphost::Section &section, std::vector<bool> &read) {
    // All fields of the Project section are read, since AddRecord looks them up by name and not
    // through the column lists.
    if (section.kind == mpphost::SectionKind::Project) return read.assign(read.size(), true);
    FindSectionFields(section);
    const auto mark = [&](std::size_t f) {
        // The bound also drops kNoField, the mark of a field the section lacks.
        if (f < read.size()) read[f] = true;
    };
    for (const std::size_t f : main_) mark(f);
    for (const std::size_t f : baseline_) mark(f);
    for (const Custom &c : custom_) mark(c.field);
    // A column that the writing methods use outside the three lists must be added here, or it is
    // not marked for reading.
    for (const std::size_t f : {joining_.uid, joining_.id, joining_.links, joining_.baseCalendar, joining_.resourceId})
        mark(f);
}

void XmlWriter::BeginSection(const mpphost::Section &section) {
    FindSectionFields(section);
    // Only the address is kept. The same Section object must be passed to AddRecord and
    // EndSection, as records of any other are ignored.
    section_ = &section;
    // The Project section opens no element and does not end the calendars, so they may still
    // follow it.
    if (kind_ == mpphost::SectionKind::Project || kind_ == mpphost::SectionKind::Other || !body_) return;
    EndCalendars();
    const bool tasks = kind_ == mpphost::SectionKind::Tasks, resources = kind_ == mpphost::SectionKind::Resources;
    body_->Start(tasks ? "Tasks" : resources ? "Resources" : "Assignments");
}

void XmlWriter::AddRecord(const mpphost::Section &section, const mpphost::Record &record) {
    if (!body_ || &section != section_) return;
    switch (kind_) {
    // Nothing goes to the body here; the texts wait in head_ for WriteProjectHead, which uses them
    // when the settings give no dates.
    case mpphost::SectionKind::Project:
        // "Scheduled Start" where the project has a baseline or actual dates.
        for (const char *name : {"Start", "Scheduled Start"})
            if (const mpphost::Cell *start = CellAt(record, FieldNamed(name))) head_.sectionStart = start->text;
        for (const char *name : {"Finish", "Scheduled Finish"})
            if (const mpphost::Cell *finish = CellAt(record, FieldNamed(name))) head_.sectionFinish = finish->text;
        break;
    case mpphost::SectionKind::Tasks: WriteTask(record); break;
    case mpphost::SectionKind::Resources: WriteResource(record); break;
    case mpphost::SectionKind::Assignments: WriteAssignment(record); break;
    case mpphost::SectionKind::Other: break;
    }
}

void XmlWriter::EndSection(const mpphost::Section &section) {
    // Must name the same kinds as BeginSection, so that End closes an element only where one was
    // started.
    if (body_ && &section == section_ && kind_ != mpphost::SectionKind::Project && kind_ != mpphost::SectionKind::Other)
        body_->End();
    section_ = nullptr;
    kind_ = mpphost::SectionKind::Other;
}

std::size_t XmlWriter::FieldNamed(std::string_view name) const {
    const auto found = byName_.find(name);
    return found != byName_.end() ? found->second : kNoField;
}

const mpphost::Cell *XmlWriter::CellAt(const mpphost::Record &record, std::size_t field) const {
    return field < record.size() ? &record[field] : nullptr;
}

// The whole number of the record's field, or -1.
int64_t XmlWriter::NumberAt(const mpphost::Record &record, std::size_t field) const {
    const mpphost::Cell *cell = CellAt(record, field);
    // Negative numbers within the limit are returned as they are, so callers test for 0 or more
    // and not for -1.
    if (cell == nullptr || !cell->value || !std::isfinite(*cell->value) || std::fabs(*cell->value) > 4e9) return -1;
    return std::llround(*cell->value);
}

// Entries stay sorted by ID. Rows mostly in ascending order are simply appended; with 1, 2 and 5
// present, a 3 is inserted before the 5, and a second 5 replaces the unique ID of the first.
void XmlWriter::UidsById::Set(int64_t id, int64_t uid) {
    if (entries_.empty() || entries_.back().first < id) {
        entries_.emplace_back(id, uid);
        return;
    }
    // No pair with this ID sorts before one with INT64_MIN, so the search lands on the entry of
    // that ID if there is one.
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), std::pair<int64_t, int64_t>(id, INT64_MIN));
    if (at != entries_.end() && at->first == id) at->second = uid;
    else entries_.insert(at, {id, uid});
}

int64_t XmlWriter::UidsById::Find(int64_t id) const {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), std::pair<int64_t, int64_t>(id, INT64_MIN));
    return at != entries_.end() && at->first == id ? at->second : -1;
}

// Returns the unique ID with the element left open for the caller to fill, or -1 with a null row
// already written and closed. After -1 the caller must write nothing more for the row.
int64_t XmlWriter::StartRow(const char *element, const mpphost::Record &record, int64_t &lastId, UidsById &uids) {
    const int64_t uid = NumberAt(record, joining_.uid), id = NumberAt(record, joining_.id);
    // A row without an ID takes the one after the row before it, so after 4 it is 5.
    lastId = id >= 0 ? id : lastId + 1;
    body_->Start(element);
    if (uid >= 0 && !IsNullRow(record)) {
        // Past the limit rows are still written, but assignments can no longer find them.
        if (uids.Size() < kMaxMapped) uids.Set(lastId, uid);
        return uid;
    }
    // Row 7 gets 1073741824 + 7 = 1073741831.
    body_->Number("UID", kNullUidBase + lastId);
    body_->Number("ID", lastId);
    body_->Flag("IsNull", true);
    body_->End();
    return -1;
}

void XmlWriter::WriteTask(const mpphost::Record &record) {
    if (StartRow("Task", record, lastTaskId_, taskUid_) < 0) return;
    // main_ was built from this same table, and the two are matched by position.
    WriteElements(*body_, TaskElements(), main_, record);
    WriteLinks(record);
    EndRow(record, TaskBaseline());
}

// A row's custom fields, its baseline (number 0) when it holds one, and
// its end.
void XmlWriter::EndRow(const mpphost::Record &record, std::span<const XmlElement> baseline) {
    WriteCustom(record);
    if (AnyHeld(baseline_, record)) {
        body_->Start("Baseline");
        body_->Number("Number", 0);
        WriteElements(*body_, baseline, baseline_, record);
        body_->End();
    }
    body_->End();
}

void XmlWriter::WriteLinks(const mpphost::Record &record) {
    const mpphost::Cell *links = CellAt(record, joining_.links);
    if (links == nullptr || links->text.empty()) return;
    // Lags may be given in days or weeks, so reading them needs the project's working time.
    for (const PredecessorLink &link : ReadLinks(links->text, WorkTimeOf(head_.settings))) {
        body_->Start("PredecessorLink");
        body_->Number("PredecessorUID", link.predecessorUid);
        body_->Number("Type", link.type);
        body_->Number("LinkLag", link.lagTenths);
        body_->Number("LagFormat", link.lagFormat);
        body_->End();
    }
}

void XmlWriter::WriteCustom(const mpphost::Record &record) {
    // Kept outside the loop so that its memory is used again; each value is written before the
    // next one overwrites it.
    std::string made;
    for (const Custom &c : custom_) {
        if (c.field >= record.size()) continue;
        const mpphost::Cell &cell = record[c.field];
        if (!MayHold(c.custom.family, cell)) continue;
        const std::string_view value = CustomValue(c.custom, cell, made);
        if (value.empty()) continue;
        body_->Start("ExtendedAttribute");
        body_->Number("FieldID", c.custom.fieldId);
        body_->Text("Value", value);
        if (c.custom.family == CustomFamily::Duration)
            if (const int format = DurationFormatOf(cell); format != 0) body_->Number("DurationFormat", format);
        body_->End();
        // Only fields that wrote a value are recorded, and WriteExtendedAttributes declares just
        // these in the head. The first name seen for an ID stays.
        used_.try_emplace(c.custom.fieldId, c.name);
    }
}

void XmlWriter::WriteResource(const mpphost::Record &record) {
    const int64_t uid = StartRow("Resource", record, lastResourceId_, resourceUid_);
    if (uid < 0) return;
    // The elements up to the costs, the calendar, then the custom fields.
    XmlOut &out = *body_;
    WriteElements(out, ResourceElements(), main_, record);
    int64_t calendar = -1;
    // A calendar of the resource's own comes before the base calendar it names; with neither, no
    // CalendarUID is written.
    if (const auto own = calendarByResource_.find(uid); own != calendarByResource_.end()) calendar = own->second;
    else if (const mpphost::Cell *base = CellAt(record, joining_.baseCalendar))
        if (const auto named = calendarByName_.find(base->text); named != calendarByName_.end()) calendar = named->second;
    if (calendar >= 0) out.Number("CalendarUID", calendar);
    EndRow(record, ResourceBaseline());
}

void XmlWriter::WriteAssignment(const mpphost::Record &record) {
    XmlOut &out = *body_;
    // Null assignments are left out altogether and use up no UID.
    if (IsNullRow(record)) return;
    out.Start("Assignment");
    // Numbered by the writer in the order of the rows, not taken from a field.
    out.Number("UID", nextAssignmentUid_++);
    // The ID field of an assignment row is its task's ID. A task that is not in the map leaves
    // TaskUID out, whereas ResourceUID is always written.
    if (const int64_t task = taskUid_.Find(NumberAt(record, joining_.id)); task >= 0) out.Number("TaskUID", task);
    const int64_t resource = resourceUid_.Find(NumberAt(record, joining_.resourceId));
    // -65535: the program's own number for no resource.
    out.Number("ResourceUID", resource >= 0 ? resource : -65535);
    WriteElements(out, AssignmentElements(), main_, record);
    EndRow(record, AssignmentBaseline());
}

void XmlWriter::WriteExtendedAttributes(XmlOut &out) const {
    if (used_.empty()) return;
    out.Start("ExtendedAttributes");
    for (const auto &[fieldId, name] : used_) {
        out.Start("ExtendedAttribute");
        out.Number("FieldID", fieldId);
        out.Text("FieldName", name);
        out.End();
    }
    out.End();
}

void XmlWriter::CopyBody() {
    // What stdio still holds must reach the file before it is read from the start.
    if (spool_ == nullptr || std::fflush(spool_) != 0 || std::fseek(spool_, 0, SEEK_SET) != 0) {
        failed_ = true;
        return;
    }
    char block[kCopyBlock];
    std::size_t got = std::fread(block, 1, kBodyStart.size(), spool_);
    // The body's own Project start is compared and not just skipped, so a change in how XmlOut
    // writes it ends in a failure and not in a damaged document.
    if (std::string_view(block, got) != kBodyStart) {
        failed_ = true;
        return;
    }
    while ((got = std::fread(block, 1, sizeof block, spool_)) > 0) out_.write(block, static_cast<std::streamsize>(got));
    // fread returns 0 both at the end of the file and on an error, and only ferror tells them
    // apart.
    if (std::ferror(spool_)) failed_ = true;
}

void XmlWriter::EndDocument() {
    if (!body_) {
        out_.setstate(std::ios::failbit);
        return;
    }
    // Must come before the head is written, as it may set the calendar ID the head gives; it also
    // covers a document without sections.
    EndCalendars();
    body_->Flush();
    if (!body_->Good()) failed_ = true;
    XmlOut head(out_);
    head.StartDocument();
    head.Start("Project");
    head.Attribute("xmlns", kNamespace);
    WriteProjectHead(head, head_);
    WriteExtendedAttributes(head);
    // CopyBody writes to out_ directly, so the head's own buffer has to be emptied first or the
    // two would be out of order.
    head.Flush();
    CopyBody();
    // Closes the Project element of the head, which now holds the copied body as well.
    head.End();
    head.EndDocument();
    head.Flush();
    // Failure is reported through the stream's failbit; by then part of the document may already
    // have been written.
    if (failed_ || !head.Good()) out_.setstate(std::ios::failbit);
    out_.flush();
}

}  // namespace mppdump
