// A host that turns the filter's output calls into the document model and
// hands each property and record to a sink as soon as it is complete.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/code_pages.h"
#include "document/document.h"
#include "document/shown_values.h"
#include "document/value_forms.h"
#include "output/output_listener.h"

namespace mpphost {

class DocumentBuilder final : public OutputListener {
public:
    DocumentBuilder(DocumentSink &sink, uint16_t fileType) : sink_(sink), fileType_(fileType) {}

    // What SOSignalBreak answers after a record: 0 lets the filter go on,
    // 1 asks VwStreamRead to return after every record.
    int16_t breakAnswer = 0;

    // Whether the sink takes the records of the section being read; when
    // it does not, the cells are not needed either.
    bool SectionTaken() const { return takesRecords_; }
    bool DocumentEnded() const { return documentEnded_; }
    bool SectionEnded() const { return sectionEnded_; }
    // The sink wants no more of the document.
    bool SinkDone() const { return sink_.Done(); }
    // Breaks seen since the last call of TakeBreaks.
    int TakeBreaks();
    // What did not fit the protocol (a record with too few cells ...).
    const std::vector<std::string> &Problems() const { return problems_; }
    // Abort codes the filter reported.
    const std::vector<uint16_t> &Aborts() const { return aborts_; }

    // Routines of its own for characters and cells, which call it directly.
    void Install(OutputTable &table) override;

    void AppendChar(uint16_t character) override {
        if (!AppendInRoom(character)) AppendOtherChar(character);
    }
    // The common case, inline and without a call: an ASCII character of a
    // cell that takes UTF-16 text, where the text has room for it. False
    // for every other character, which AppendOtherChar then takes.
    bool AppendInRoom(uint16_t character) {
        if (character >= 0x80 || directText_ == nullptr) return false;
        std::string &text = *directText_;
        const std::size_t size = text.size();
        if (size >= text.capacity()) return false;
        // Known to fit, as the compiler is told, so that the growing of
        // push_back (and the registers it saves) is left out.
        if (size + 1 > text.capacity()) __builtin_unreachable();
        text.push_back(static_cast<char>(character));
        return true;
    }
    void AppendOtherChar(uint16_t character);
    void EndCell(uint16_t code) override;
    int16_t SignalBreak(uint16_t kind, uint16_t zero) override;
    void BeginValueCell(const void *value) override;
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

private:
    // Lets the characters of the open cell go straight to its text when
    // they can, or every one through the slow path.
    void UpdateDirectText() {
        const bool direct = inCell_ && !inProperty_ && utf16Cells_ &&
                            !utf16_.Pending() && used_ < record_.size();
        directText_ = direct ? &record_[used_].handed.text : nullptr;
    }
    void FlushUnits();
    HandedCell &OpenCell();
    [[gnu::cold]] void CellInsideCell();
    void Problem(std::string text);

    DocumentSink &sink_;
    uint16_t fileType_;
    uint32_t documentCharSet_ = 0;
    uint32_t dateBase_ = 0;

    bool inProperty_ = false;
    Property property_;
    std::vector<uint16_t> units_;  // 8-bit text until its code page is known
    Utf16Decoder utf16_;

    bool inSection_ = false;
    bool utf16Cells_ = true;  // the section's cells take UTF-16 text (all but the project's)
    bool fieldsDeclared_ = false;
    Section section_;
    std::vector<ValueForm> forms_;  // of the section's fields
    std::vector<uint8_t> reads_;    // 1 for each field whose cells the sink reads
    struct KnownFloat {
        bool held = false;
        uint32_t bits = 0;
        double value = 0;  // as ReadValue gives it
    };
    std::array<KnownFloat, 64> knownFloats_{};
    // The last value cell shown in each field, and what it was shown from.
    struct RecentValue {
        bool held = false;
        double number = 0;
        std::optional<int32_t> day;
        std::string words;
        std::optional<double> value;
        std::string date, text;
        int score = 0;  // hits less misses, within ±kRecentScore
        int skip = 0;   // cells left to show without keeping
        // The field's cell in the record shows what is kept here, as the
        // last record left it: a cell handed the same needs nothing.
        bool inCell = false;
    };
    static constexpr int kRecentScore = 8;
    static constexpr int kRecentSkip = 256;
    std::vector<RecentValue> recent_;
    void ShowRecord();
    void ForgetCellsShown();
    void ShowValueCell(Cell &cell, const Field &field, const CellPlace &place, RecentValue &recent);
    bool inCell_ = false;
    Record record_;
    std::size_t used_ = 0;  // cells of record_ that hold the record being read
    // The open cell's text while it takes UTF-16 characters with no
    // surrogate waiting; null otherwise.
    std::string *directText_ = nullptr;

    bool takesRecords_ = true;  // of the section being read
    bool sectionEnded_ = false;
    bool documentEnded_ = false;
    int breaks_ = 0;
    std::vector<std::string> problems_;
    std::vector<uint16_t> aborts_;
};

}  // namespace mpphost
