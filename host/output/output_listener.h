// The host's side of the output routines: one virtual function per slot
// the filter uses. Install() fills an output table with routines that pass
// every call to the listener named by the first user word.
#pragma once

#include <cstdint>
#include <exception>

#include "output/output_table.h"

namespace mpphost {

// Thrown by a host's abort routine to end the filter call.
struct HostAbort : std::exception {
    const char *what() const noexcept override { return "the filter call was aborted"; }
};

class OutputListener {
public:
    virtual ~OutputListener() = default;

    // Fills the table with routines that call this listener; a listener
    // may install routines of its own for the slots it handles often.
    virtual void Install(OutputTable &table);
    MppUserWord UserWord() { return reinterpret_cast<MppUserWord>(this); }

    virtual void AppendChar(uint16_t /*character*/) {}
    virtual void EndCell(uint16_t /*code*/) {}
    // The answer to a break of kind 5 decides whether VwStreamRead returns.
    virtual int16_t SignalBreak(uint16_t /*kind*/, uint16_t /*zero*/) { return 0; }
    virtual void BeginValueCell(const void * /*value*/) {}
    virtual void BeginFieldList() {}
    virtual void DefineField(const void * /*fieldRecord*/) {}
    // Whether the listener takes the filter's field descriptions: Install
    // supplies slot MPP_SO_DESCRIBE_FIELD only for one that does, so that
    // the filter makes no such calls for the others.
    virtual bool TakesFieldDescriptions() const { return false; }
    // Right after DefineField, what the field's cells hold.
    virtual void DescribeField(const MppFieldDescription * /*description*/) {}
    // Whether the listener takes the shown forms of dates and durations:
    // Install supplies slot MPP_SO_SHOWN_FORM only for one that does.
    virtual bool TakesShownForms() const { return false; }
    // Inside a date's or a duration's cell, how the program shows it.
    virtual void ShownForm(const MppShownForm * /*form*/) {}
    // Whether the listener takes the project's settings and the calendars:
    // Install supplies MPP_SO_PROJECT_SETTINGS and MPP_SO_CALENDAR only for
    // one that does.
    virtual bool TakesProjectSettings() const { return false; }
    // After the Project section's record, before the Tasks section.
    virtual void ReceiveProjectSettings(const MppProjectSettings * /*settings*/) {}
    virtual void ReceiveCalendar(const MppCalendar * /*calendar*/) {}
    // Whether the listener takes the records the filter passed over:
    // Install supplies MPP_SO_PASSED_OVER only for one that does.
    virtual bool TakesPassedOver() const { return false; }
    // Inside an entity's section, a record of it the filter passed over.
    virtual void PassedOver(const MppPassedOver * /*notice*/) {}
    virtual void EndFieldList() {}
    virtual void StartSection(uint16_t /*kind*/, uint16_t /*a*/, uint32_t /*b*/) {}
    virtual void SetSectionName(const char * /*name*/) {}
    virtual void Abort(uint16_t /*code*/) {}
    virtual void BeginProperty(uint32_t /*kind*/, uint32_t /*id*/, const uint32_t * /*idAddress*/) {}
    virtual void EndProperty(uint32_t /*kind*/, int32_t /*minusOne*/) {}
    virtual void SetPropertyCharSet(uint32_t /*charSet*/) {}
    virtual void PutStringById(uint32_t /*id*/) {}
    virtual void SetAttribute(uint32_t /*code*/, uint32_t /*a*/, uint32_t /*b*/, uint32_t /*c*/) {}
    virtual void BeginTextCell() {}
    virtual void SetDocumentCharSet(uint32_t /*charSet*/, uint32_t /*a*/, uint32_t /*b*/) {}
};

}  // namespace mpphost
