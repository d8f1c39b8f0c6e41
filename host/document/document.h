// The document as the host receives it: properties, then sections of
// declared fields and records of cells, all text in UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mppfilter/mppfilter.h"
#include "storage/stream_damage.h"

namespace mpphost {

struct Property {
    uint32_t code = 0;         // the filter's property code (6 title, 5 subject ...)
    std::string name;          // "title", "subject" ...
    uint32_t characterSet = 0; // the character-set word it came with
    uint32_t codePage = 0;     // the code page its text was decoded from
    std::string text;
};

// What a field's cells hold, and the unit of their values (the filter's
// MPP_QUANTITY_...).
enum class Quantity : uint16_t {
    Text = MPP_QUANTITY_TEXT,          // text only
    Date = MPP_QUANTITY_DATE,          // a day, "YYYY-MM-DD"
    Duration = MPP_QUANTITY_DURATION,  // a span of time (durations, delays, variances, slack), in hours
    Work = MPP_QUANTITY_WORK,          // work, in hours
    Cost = MPP_QUANTITY_COST,          // an amount of money, in currency units
    Percent = MPP_QUANTITY_PERCENT,    // a percentage, 100 for 100%
    Rate = MPP_QUANTITY_RATE,          // money per hour, in currency units
    Number = MPP_QUANTITY_NUMBER,      // a plain number
    Integer = MPP_QUANTITY_INTEGER,    // a whole number
};

// A declared field and what the filter's description of it says its cells
// hold; a field without a description holds text.
struct Field {
    std::string name;
    uint32_t words[5] = {};  // the type words of its declaration
    Quantity quantity = Quantity::Text;
    std::string type;  // the quantity's name: "text", "date", "duration" ...
    uint16_t valueForm = MPP_VALUE_NONE;  // what a value cell's address points to
    uint32_t flags = 0;                   // MPP_FIELD_...
    double perUnit = 0;  // the value cell's numbers in one unit of the quantity, 0 where they name it
    bool described = false;  // a description came for it

    bool Has(uint32_t flag) const { return (flags & flag) != 0; }
};

enum class SectionKind { Project, Tasks, Resources, Assignments, Other };

struct Section {
    std::string name;
    SectionKind kind = SectionKind::Other;
    std::vector<Field> fields;
};

// A cell as the filter handed it over: the number at a value cell's
// address (in the file's own units) and the text that followed, or the
// whole text of a text cell.
struct HandedCell {
    bool isValue = false;
    double number = 0;
    std::optional<int32_t> day;  // when the number is a day number
    std::string text;
    // The handed text is the cell's shown text and is kept there only
    // (HandedText gives it either way).
    bool textShown = false;
};

// A cell as a person reads it. An empty cell has no value, no date and
// an empty text.
struct Cell {
    std::optional<double> value;  // in the unit of its field's quantity
    std::string date;             // "YYYY-MM-DD" of a date cell
    std::string text;             // what the scheduling program would show
    HandedCell handed;

    bool Empty() const { return !value && date.empty() && text.empty(); }
};

// The text the filter handed over with the cell.
inline const std::string &HandedText(const Cell &cell) {
    return cell.handed.textShown ? cell.text : cell.handed.text;
}

using Record = std::vector<Cell>;

struct DocumentInfo {
    std::string file;
    std::string format;
    uint16_t fileType = 0;
    std::string warning;  // for example, a later version also wrote the file
};

// Receives the document as it arrives; nothing is kept behind it.
class DocumentSink {
public:
    virtual ~DocumentSink() = default;
    virtual void BeginDocument(const DocumentInfo & /*info*/) {}
    virtual void AddProperty(const Property & /*property*/) {}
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
