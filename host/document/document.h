// The document as the host receives it: properties, then sections of
// declared fields and records of cells, all text in UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cells/cell.h"
#include "storage/stream_damage.h"

namespace mpphost {

struct Property {
    uint32_t code = 0;         // the filter's property code (6 title, 5 subject ...);
                               // 0 for those the host reads itself (company, manager)
    std::string name;          // "title", "subject" ...
    uint32_t characterSet = 0; // the character-set word it came with
    uint32_t codePage = 0;     // the code page its text was decoded from
    std::string text;
};

enum class SectionKind { Project, Tasks, Resources, Assignments, Other };

struct Section {
    std::string name;
    SectionKind kind = SectionKind::Other;
    std::vector<Field> fields;
};

struct DocumentInfo {
    std::string file;
    std::string format;
    uint16_t fileType = 0;
    std::string warning;  // for example, a later version also wrote the file
};

// A moment of the project, local time: "YYYY-MM-DDTHH:MM", "YYYY-MM-DD"
// for a day alone, empty where the file keeps none.
using Moment = std::string;

// What the file keeps of the project's settings (MppProjectSettings); a
// member the file does not keep stays as it is here.
struct ProjectSettings {
    uint32_t minutesPerDay = 0, minutesPerWeek = 0, daysPerMonth = 0;
    int defaultStartMinute = -1, defaultFinishMinute = -1;  // minutes after midnight
    uint16_t durationFormat = 0, workFormat = 0;            // MPP_DURATION_...
    int scheduleFromStart = -1;                             // 1 from the start, 0 from the finish
    int currencyDigits = -1;
    std::string currencySymbol;
    Moment start, finish, creation, lastSaved;
    int64_t calendarUniqueId = -1;
};

// A span of working time, minutes after midnight (`to` may be 1440).
struct WorkingSpan {
    uint16_t from = 0, to = 0;
};

// A day of a calendar's week or of an exception (MppCalendarDay).
struct CalendarDay {
    enum Kind { AsBase = MPP_DAY_AS_BASE, Nonworking = MPP_DAY_NONWORKING, Working = MPP_DAY_WORKING };
    Kind kind = AsBase;
    std::vector<WorkingSpan> spans;
};

struct CalendarException {
    std::string from, to;  // "YYYY-MM-DD", both days included
    CalendarDay day;
};

// A calendar of the file (MppCalendar): a base calendar, or a resource's
// calendar based on one.
struct Calendar {
    uint32_t uniqueId = 0;
    int64_t baseUniqueId = -1;      // -1: a base calendar
    int64_t resourceUniqueId = -1;  // -1: no resource's
    std::string name;
    CalendarDay week[7];            // Sunday first
    std::vector<CalendarException> exceptions;
};

// Receives the document as it arrives; nothing is kept behind it.
class DocumentSink {
public:
    virtual ~DocumentSink() = default;
    virtual void BeginDocument(const DocumentInfo & /*info*/) {}
    virtual void AddProperty(const Property & /*property*/) {}
    // After the Project section, before the Tasks section: the project's
    // settings and each calendar, when the filter gives them.
    virtual void SetProjectSettings(const ProjectSettings & /*settings*/) {}
    virtual void AddCalendar(const Calendar & /*calendar*/) {}
    // Which cells of the section's records the sink reads: `read` comes
    // with one false per field, and the sink sets those it reads, before
    // the section begins. The cells it leaves are handed over empty, their
    // handed part too, which spares the unpacking and showing of every cell
    // nobody looks at. The default reads them all.
    virtual void ChooseRead(const Section & /*section*/, std::vector<bool> &read) {
        read.assign(read.size(), true);
    }
    // Whether the sink takes the section's records at all, asked after
    // ChooseRead. For a section it does not take, BeginSection and
    // EndSection still come but no record does, and the host has the
    // filter make no cells for it (the section is still read, as the
    // sections after it need). The default takes every section.
    virtual bool TakesRecords(const Section & /*section*/) { return true; }
    virtual void BeginSection(const Section & /*section*/) {}
    virtual void AddRecord(const Section & /*section*/, const Record & /*record*/) {}
    virtual void EndSection(const Section & /*section*/) {}
    // True once the sink wants nothing more of the document: the host then
    // reads no further section (and so finds no damage in what it leaves).
    virtual bool Done() const { return false; }
    // Before the end, when streams could not be read in full.
    virtual void NoteDamage(const std::vector<StreamDamage> & /*damaged*/) {}
    virtual void EndDocument() {}
};

}  // namespace mpphost
