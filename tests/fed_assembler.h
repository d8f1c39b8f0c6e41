// Drives a record assembler with calls as the filter makes them, each
// field declared with the description a filter gives of it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "collected_document.h"
#include "document/record_assembler.h"
#include "mppfilter/mppfilter.h"

namespace mpptest {

inline MppFieldDescription Description(uint16_t quantity, uint16_t form, uint32_t flags = 0, double perUnit = 0) {
    MppFieldDescription d{};
    d.size = sizeof d;
    d.quantity = quantity;
    d.valueForm = form;
    d.flags = flags;
    d.perUnit = perUnit;
    return d;
}

// Descriptions as the filter gives them; kUndescribed declares a field
// without one, as the filter declares the project's.
inline const MppFieldDescription kText = Description(MPP_QUANTITY_TEXT, MPP_VALUE_NONE),
                                 kDuration = Description(MPP_QUANTITY_DURATION, MPP_VALUE_FLOAT,
                                                         MPP_FIELD_UNIT_IN_TEXT),
                                 kDate = Description(MPP_QUANTITY_DATE, MPP_VALUE_DAY),
                                 kInteger = Description(MPP_QUANTITY_INTEGER, MPP_VALUE_U32, 0, 1),
                                 kRate = Description(MPP_QUANTITY_RATE, MPP_VALUE_DOUBLE, 0, 1),
                                 kUndescribed{};

// A task's name and the outline fields its shown form is made with.
inline const MppFieldDescription kTaskName = Description(MPP_QUANTITY_TEXT, MPP_VALUE_NONE, MPP_FIELD_TASK_NAME),
                                 kOutlineLevel = Description(MPP_QUANTITY_INTEGER, MPP_VALUE_U32,
                                                             MPP_FIELD_OUTLINE_LEVEL, 1),
                                 kOutlineNumber = Description(MPP_QUANTITY_TEXT, MPP_VALUE_NONE,
                                                              MPP_FIELD_OUTLINE_NUMBER);

struct Fed {
    CollectedDocument document;
    Collector collector{document};
    mpphost::RecordAssembler assembler;

    explicit Fed(uint16_t fileType = MPP_FILE_TYPE_PROJECT2000) : assembler(collector, fileType) {}
    // Into a sink of the test's own (the document then stays empty).
    Fed(mpphost::DocumentSink &sink, uint16_t fileType) : assembler(sink, fileType) {}

    void Field(const char *name, const MppFieldDescription &description) {
        uint8_t record[68] = {};
        const uint32_t size = 68, ten = 10;
        std::memcpy(record, &size, 4);
        std::memcpy(record + 4, &ten, 4);
        std::memcpy(record + 8, name, std::strlen(name));
        assembler.DefineField(record);
        if (description.size != 0) assembler.DescribeField(&description);
    }
    // Starts a section of the given name and declares its fields.
    void Section(const char *name, const std::vector<std::pair<std::string, MppFieldDescription>> &fields) {
        assembler.StartSection(2, 0, 0);
        assembler.SetSectionName(name);
        Fields(fields);
    }
    // Declares a field list in the section.
    void Fields(const std::vector<std::pair<std::string, MppFieldDescription>> &fields) {
        assembler.BeginFieldList();
        for (const auto &[field, description] : fields) Field(field.c_str(), description);
        assembler.EndFieldList();
    }
    // Hands a text cell, or a value cell with the words after its value.
    void Text(const std::string &text) {
        assembler.BeginTextCell();
        for (char c : text) assembler.AppendChar(static_cast<uint8_t>(c));
        assembler.EndCell(13);
    }
    void Value(const void *value, const std::string &words = "") {
        assembler.BeginValueCell(value);
        for (char c : words) assembler.AppendChar(static_cast<uint8_t>(c));
        assembler.EndCell(13);
    }
    // A value cell with the shown form the filter hands inside it.
    void ShownValue(const void *value, const std::string &words, const MppShownForm &form) {
        assembler.BeginValueCell(value);
        for (char c : words) assembler.AppendChar(static_cast<uint8_t>(c));
        assembler.ShownForm(&form);
        assembler.EndCell(13);
    }
    // A text cell with a shown form (the project's dates come as text).
    void ShownText(const std::string &text, const MppShownForm &form) {
        assembler.BeginTextCell();
        for (char c : text) assembler.AppendChar(static_cast<uint8_t>(c));
        assembler.ShownForm(&form);
        assembler.EndCell(13);
    }
};

// A date's shown form: its time of day.
inline MppShownForm TimeOfDay(uint16_t minuteOfDay) {
    MppShownForm form{};
    form.size = sizeof form;
    form.minuteOfDay = minuteOfDay;
    return form;
}
// A duration's shown form: its format and the minutes in one unit of it.
inline MppShownForm DurationFormat(uint16_t format, double minutesPerUnit) {
    MppShownForm form{};
    form.size = sizeof form;
    form.minuteOfDay = MPP_NO_TIME;
    form.durationFormat = format;
    form.minutesPerUnit = minutesPerUnit;
    return form;
}

}  // namespace mpptest
