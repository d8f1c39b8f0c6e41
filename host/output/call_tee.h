// Passes every output call to a primary listener and then to an observer,
// so that a host can watch the calls another listener handles. Answers
// (SignalBreak) are the primary's; an abort reaches the observer first,
// since the primary's abort unwinds.
#pragma once

#include "output/output_listener.h"

namespace mpphost {

// Install is not overridden, so the base version fills the table with routines that call the tee,
// and each call is then passed on to both listeners. Routines that either listener would install
// for itself are therefore not used. The table must be paired with the tee's own UserWord, not the
// primary's.
class CallTee : public OutputListener {
public:
    // Keeps references only, so both listeners must outlive the tee and any filter call made
    // through it.
    CallTee(OutputListener &primary, OutputListener &observer)
        : primary_(primary), observer_(observer) {}

    // The primary runs first here and in the other plain forwards; if it throws, the observer does
    // not see that call.
    void AppendChar(uint16_t c) override { primary_.AppendChar(c), observer_.AppendChar(c); }
    void EndCell(uint16_t code) override { primary_.EndCell(code), observer_.EndCell(code); }
    // The observer goes first and its answer is dropped: if it returns 1 and the primary 0, the
    // filter gets 0.
    int16_t SignalBreak(uint16_t kind, uint16_t zero) override {
        observer_.SignalBreak(kind, zero);
        return primary_.SignalBreak(kind, zero);
    }
    // Both listeners get the same pointer, not a copy, so the primary must leave what it points to
    // intact for the observer.
    void BeginValueCell(const void *value) override {
        primary_.BeginValueCell(value), observer_.BeginValueCell(value);
    }
    void BeginFieldList() override { primary_.BeginFieldList(), observer_.BeginFieldList(); }
    void DefineField(const void *record) override {
        primary_.DefineField(record), observer_.DefineField(record);
    }
    // Install asks this once to decide on the slot. With the primary false and the observer true
    // the answer is true, so the slot is supplied.
    bool TakesFieldDescriptions() const override {
        return primary_.TakesFieldDescriptions() || observer_.TakesFieldDescriptions();
    }
    // Reaches both listeners once the slot is supplied, including one whose own
    // TakesFieldDescriptions is false.
    void DescribeField(const MppFieldDescription *description) override {
        primary_.DescribeField(description), observer_.DescribeField(description);
    }
    bool TakesShownForms() const override {
        return primary_.TakesShownForms() || observer_.TakesShownForms();
    }
    void ShownForm(const MppShownForm *form) override { primary_.ShownForm(form), observer_.ShownForm(form); }
    // This one answer governs two slots, the settings and the calendars, so a listener that wants
    // either receives both.
    bool TakesProjectSettings() const override {
        return primary_.TakesProjectSettings() || observer_.TakesProjectSettings();
    }
    void ReceiveProjectSettings(const MppProjectSettings *settings) override {
        primary_.ReceiveProjectSettings(settings), observer_.ReceiveProjectSettings(settings);
    }
    void ReceiveCalendar(const MppCalendar *calendar) override {
        primary_.ReceiveCalendar(calendar), observer_.ReceiveCalendar(calendar);
    }
    // A notice goes to both when either takes them; the other's is a no-op.
    bool TakesPassedOver() const override { return primary_.TakesPassedOver() || observer_.TakesPassedOver(); }
    void PassedOver(const MppPassedOver *notice) override { primary_.PassedOver(notice), observer_.PassedOver(notice); }
    void EndFieldList() override { primary_.EndFieldList(), observer_.EndFieldList(); }
    void StartSection(uint16_t kind, uint16_t a, uint32_t b) override {
        primary_.StartSection(kind, a, b), observer_.StartSection(kind, a, b);
    }
    void SetSectionName(const char *name) override {
        primary_.SetSectionName(name), observer_.SetSectionName(name);
    }
    // The reverse of the usual order: a primary such as Recorder may throw HostAbort here, and
    // nothing after it would run. For the same reason an observer that throws keeps the primary
    // from being called.
    void Abort(uint16_t code) override { observer_.Abort(code), primary_.Abort(code); }
    void BeginProperty(uint32_t kind, uint32_t id, const uint32_t *idAddress) override {
        primary_.BeginProperty(kind, id, idAddress), observer_.BeginProperty(kind, id, idAddress);
    }
    void EndProperty(uint32_t kind, int32_t minusOne) override {
        primary_.EndProperty(kind, minusOne), observer_.EndProperty(kind, minusOne);
    }
    void SetPropertyCharSet(uint32_t charSet) override {
        primary_.SetPropertyCharSet(charSet), observer_.SetPropertyCharSet(charSet);
    }
    void PutStringById(uint32_t id) override { primary_.PutStringById(id), observer_.PutStringById(id); }
    void SetAttribute(uint32_t code, uint32_t a, uint32_t b, uint32_t c) override {
        primary_.SetAttribute(code, a, b, c), observer_.SetAttribute(code, a, b, c);
    }
    void BeginTextCell() override { primary_.BeginTextCell(), observer_.BeginTextCell(); }
    void SetDocumentCharSet(uint32_t charSet, uint32_t a, uint32_t b) override {
        primary_.SetDocumentCharSet(charSet, a, b), observer_.SetDocumentCharSet(charSet, a, b);
    }

private:
    OutputListener &primary_;
    OutputListener &observer_;
};

}  // namespace mpphost
