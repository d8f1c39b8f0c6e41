// The document as the host receives it: properties, then sections of
// declared fields and records of cells, all text in UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mpphost {

struct Property {
    uint32_t code = 0;         // the filter's property code (6 title, 5 subject ...)
    std::string name;          // "title", "subject" ...
    uint32_t characterSet = 0; // the character-set word it came with
    uint32_t codePage = 0;     // the code page its text was decoded from
    std::string text;
};

struct Field {
    std::string name;
    uint32_t words[5] = {};
    int kind = -1;     // declaration kind 0..12, -1 when the words match none
    std::string type;  // what the kind renders: "text", "date", "duration" ...
};

enum class SectionKind { Project, Tasks, Resources, Assignments, Other };

struct Section {
    std::string name;
    SectionKind kind = SectionKind::Other;
    std::vector<Field> fields;
};

struct Cell {
    bool isValue = false;
    std::optional<double> value;  // the number of a value cell
    std::string text;             // what followed, or the whole text of a text cell
    std::string date;             // "YYYY-MM-DD" when the value is a day number
};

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
    virtual void BeginSection(const Section & /*section*/) {}
    virtual void AddRecord(const Section & /*section*/, const Record & /*record*/) {}
    virtual void EndSection(const Section & /*section*/) {}
    virtual void EndDocument() {}
};

}  // namespace mpphost
