// A listener that writes every output call the filter makes as one line:
// the routine, its arguments, and for a value cell the bytes it points to,
// as many as the host reads for that field. The lines are digested as they
// come (and kept, when asked), so that two builds can be compared call for
// call over whole documents.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "document/document.h"
#include "output/output_listener.h"

extern "C" {
typedef struct _GChecksum GChecksum;
}

namespace mpptest {

class CallTrace : public mpphost::OutputListener {
public:
    // `lines`, when not null, receives every line as well.
    CallTrace(uint16_t fileType, std::ostream *lines = nullptr);
    ~CallTrace() override;
    CallTrace(const CallTrace &) = delete;
    CallTrace &operator=(const CallTrace &) = delete;

    uint64_t Calls() const { return calls_; }
    // The SHA-256 of all lines so far, in hexadecimal.
    std::string Digest() const;

    void AppendChar(uint16_t c) override;
    void EndCell(uint16_t code) override;
    int16_t SignalBreak(uint16_t kind, uint16_t zero) override;
    void BeginValueCell(const void *value) override;
    void BeginFieldList() override;
    void DefineField(const void *fieldRecord) override;
    void EndFieldList() override;
    void StartSection(uint16_t kind, uint16_t a, uint32_t b) override;
    void SetSectionName(const char *name) override;
    void Abort(uint16_t code) override;
    void BeginProperty(uint32_t kind, uint32_t id, const uint32_t *idAddress) override;
    void EndProperty(uint32_t kind, int32_t minusOne) override;
    void SetPropertyCharSet(uint32_t charSet) override;
    void PutStringById(uint32_t id) override;
    void SetAttribute(uint32_t code, uint32_t a, uint32_t b, uint32_t c) override;
    void BeginTextCell() override;
    void SetDocumentCharSet(uint32_t charSet, uint32_t a, uint32_t b) override;
    // Slot MPP_SO_DESCRIBE_FIELD, for a host that supplies it.
    void DescribeField(const MppFieldDescription *description);
    // Slot MPP_SO_SHOWN_FORM, for a host that supplies it: a "shown" line
    // with the time of day, the duration format and the minutes a unit.
    void ShownForm(const MppShownForm *form);
    // Slots MPP_SO_PROJECT_SETTINGS and MPP_SO_CALENDAR, for a host that
    // supplies them: a "settings" line with every member, a "calendar" line
    // with the calendar's ids, name, week and exceptions.
    void ReceiveProjectSettings(const MppProjectSettings *settings) override;
    void ReceiveCalendar(const MppCalendar *calendar) override;

private:
    void Line(const std::string &line);

    uint16_t fileType_;
    std::ostream *lines_;
    GChecksum *checksum_;
    uint64_t calls_ = 0;
    mpphost::SectionKind section_ = mpphost::SectionKind::Other;
    uint16_t cell_ = 0;  // cells ended in the current record
};

}  // namespace mpptest
