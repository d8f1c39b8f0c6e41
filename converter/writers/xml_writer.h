// The document as Microsoft Project's XML interchange format (Project XML,
// namespace http://schemas.microsoft.com/project, the 2007 schema), one
// Project element a schedule, in UTF-8, its elements in the schema's order.
//
// The Project element's extended attributes (the definitions of the custom
// fields that hold a value) stand before its calendars and tasks, but which
// fields hold one is known after the last record only. So the calendars,
// tasks, resources and assignments go, as they arrive, to an unnamed
// temporary file; at the end the head is written, then the body copied
// after it. What is held meanwhile is the head's few values, the unique
// IDs of the tasks and resources by their IDs (an assignment names its
// task and resource by ID) and the custom fields seen to hold a value.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <span>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/document.h"
#include "writers/xml_custom_fields.h"
#include "writers/xml_project_head.h"
#include "writers/xml_record_elements.h"
#include "writers/xml_out.h"

namespace mppdump {

class XmlWriter : public mpphost::DocumentSink {
public:
    // Notes go to `err` (one line when the document gives no calendar).
    XmlWriter(std::ostream &out, std::ostream &err);
    ~XmlWriter() override;

    // What the head is made of, kept until the end; the calendars, spooled.
    void BeginDocument(const mpphost::DocumentInfo &info) override;
    void AddProperty(const mpphost::Property &property) override;
    void SetProjectSettings(const mpphost::ProjectSettings &settings) override;
    void AddCalendar(const mpphost::Calendar &calendar) override;
    // At most this many calendars, tasks or resources are mapped by ID.
    static constexpr std::size_t kMaxMapped = 1 << 20;
    // The records, spooled as they come; at the end the head, then them.
    // The cells the XML is made from: its elements' fields, the custom
    // fields, and those that join the rows (IDs, links, base calendar).
    void ChooseRead(const mpphost::Section &section, std::vector<bool> &read) override;
    bool TakesRecords(const mpphost::Section &section) override;
    void BeginSection(const mpphost::Section &section) override;
    void AddRecord(const mpphost::Section &section, const mpphost::Record &record) override;
    void EndSection(const mpphost::Section &section) override;
    void EndDocument() override;

private:
    struct Custom {
        std::size_t field;
        CustomField custom;
        std::string name;
    };
    void EndCalendars();
    // Finds the section's fields of the elements and of the custom fields.
    void FindSectionFields(const mpphost::Section &section);
    // Starts a task's or a resource's element; writes a null row whole and
    // returns -1, else returns the row's unique ID
    // and keeps the unique ID by the row's ID in `uids`.
    // Unique IDs by ID, in the order of the IDs. Rows come by ID, so an
    // entry is almost always added at the end.
    class UidsById {
    public:
        std::size_t Size() const { return entries_.size(); }
        void Set(int64_t id, int64_t uid);
        // The unique ID of `id`, or -1.
        int64_t Find(int64_t id) const;

    private:
        std::vector<std::pair<int64_t, int64_t>> entries_;
    };
    int64_t StartRow(const char *element, const mpphost::Record &record, int64_t &lastId, UidsById &uids);
    void WriteTask(const mpphost::Record &record);
    void WriteResource(const mpphost::Record &record);
    void WriteAssignment(const mpphost::Record &record);
    void EndRow(const mpphost::Record &record, std::span<const XmlElement> baseline);
    void WriteLinks(const mpphost::Record &record);
    void WriteCustom(const mpphost::Record &record);
    void WriteExtendedAttributes(XmlOut &out) const;
    int64_t NumberAt(const mpphost::Record &record, std::size_t field) const;
    const mpphost::Cell *CellAt(const mpphost::Record &record, std::size_t field) const;
    std::size_t FieldNamed(std::string_view name) const;
    void CopyBody();

    std::ostream &out_;
    std::ostream &err_;
    std::FILE *spool_ = nullptr;
    std::unique_ptr<XmlOut> body_;
    ProjectHead head_;
    std::string file_;
    // The calendars: open, done (the first section closes them), their
    // unique IDs by name and by the resource whose they are.
    bool inCalendars_ = false, calendarsDone_ = false;
    std::size_t calendars_ = 0;
    std::map<std::string, int64_t> calendarByName_;
    std::map<int64_t, int64_t> calendarByResource_;
    // The section being written and where its fields are.
    mpphost::SectionKind kind_ = mpphost::SectionKind::Other;
    const mpphost::Section *section_ = nullptr;
    std::vector<std::size_t> main_, baseline_;
    std::vector<Custom> custom_;
    std::map<std::string, std::size_t, std::less<>> byName_;
    // The fields that join the rows, kNoField where the section has none.
    struct JoiningFields {
        std::size_t uid, id, links, baseCalendar, resourceId;
    } joining_{};
    UidsById taskUid_, resourceUid_;
    int64_t lastTaskId_ = 0, lastResourceId_ = 0, nextAssignmentUid_ = 1;
    // The custom fields that held a value: their numbers and names.
    std::map<uint32_t, std::string> used_;
    bool failed_ = false;
};

}  // namespace mppdump
