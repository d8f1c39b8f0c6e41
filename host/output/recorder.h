// A host that records the output calls it receives, in order.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "output/output_listener.h"

namespace mpphost {

struct OutputCall {
    int slot = 0;
    std::vector<uint64_t> args;  // numeric arguments, in order
    std::string text;            // the section name, or the field record's name
};

class Recorder : public OutputListener {
public:
    const std::vector<OutputCall> &Calls() const { return calls_; }

    // What SOSignalBreak answers after a record (0 or 1).
    int16_t breakAnswer = 0;
    // When false, SOAbort returns into the filter instead of unwinding, as a
    // careless host might.
    bool abortUnwinds = true;
    // Codes SOAbort was called with.
    std::vector<uint16_t> aborts;
    // Whether it supplies slot MPP_SO_DESCRIBE_FIELD and records the field
    // descriptions; by default it does not, and the filter makes the calls
    // of a host that does not take them.
    bool recordsDescriptions = false;
    // Whether it supplies slot MPP_SO_SHOWN_FORM and records the shown
    // forms; by default it does not.
    bool recordsShownForms = false;
    // Whether it supplies slot MPP_SO_PASSED_OVER and records the records
    // passed over; by default it does not.
    bool recordsPassedOver = false;

    void AppendChar(uint16_t c) override { Record(MPP_SO_APPEND_CHAR, {c}); }
    void EndCell(uint16_t code) override { Record(MPP_SO_END_CELL, {code}); }
    int16_t SignalBreak(uint16_t kind, uint16_t zero) override;
    void BeginValueCell(const void *value) override;
    void BeginFieldList() override { Record(MPP_SO_BEGIN_FIELD_LIST, {}); }
    void DefineField(const void *fieldRecord) override;
    bool TakesFieldDescriptions() const override { return recordsDescriptions; }
    void DescribeField(const MppFieldDescription *description) override;
    bool TakesShownForms() const override { return recordsShownForms; }
    void ShownForm(const MppShownForm *form) override;
    bool TakesPassedOver() const override { return recordsPassedOver; }
    void PassedOver(const MppPassedOver *notice) override;
    void EndFieldList() override { Record(MPP_SO_END_FIELD_LIST, {}); }
    void StartSection(uint16_t kind, uint16_t a, uint32_t b) override {
        Record(MPP_SO_START_SECTION, {kind, a, b});
    }
    void SetSectionName(const char *name) override;
    void Abort(uint16_t code) override;
    void BeginProperty(uint32_t kind, uint32_t id, const uint32_t *idAddress) override;
    void EndProperty(uint32_t kind, int32_t minusOne) override {
        Record(MPP_SO_END_PROPERTY, {kind, static_cast<uint32_t>(minusOne)});
    }
    void SetPropertyCharSet(uint32_t charSet) override {
        Record(MPP_SO_SET_PROPERTY_CHARSET, {charSet});
    }
    void PutStringById(uint32_t id) override { Record(MPP_SO_PUT_STRING_BY_ID, {id}); }
    void SetAttribute(uint32_t code, uint32_t a, uint32_t b, uint32_t c) override {
        Record(MPP_SO_SET_ATTRIBUTE, {code, a, b, c});
    }
    void BeginTextCell() override { Record(MPP_SO_BEGIN_TEXT_CELL, {}); }
    void SetDocumentCharSet(uint32_t charSet, uint32_t a, uint32_t b) override {
        Record(MPP_SO_SET_DOCUMENT_CHARSET, {charSet, a, b});
    }

private:
    void Record(int slot, std::vector<uint64_t> args, std::string text = {});
    std::vector<OutputCall> calls_;
};

}  // namespace mpphost
