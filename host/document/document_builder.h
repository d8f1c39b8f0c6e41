// A host that turns the filter's output calls into the document model and
// hands each property and record to a sink as soon as it is complete.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/code_pages.h"
#include "document/document.h"
#include "document/handed_record.h"
#include "document/record_handoff.h"
#include "cells/shown_values.h"
#include "cells/value_forms.h"
#include "output/output_listener.h"

namespace mpphost {

class DocumentBuilder final : public OutputListener {
public:
    DocumentBuilder(DocumentSink &sink, uint16_t fileType) : sink_(sink), fileType_(fileType) {}
    ~DocumentBuilder() override;

    // Shows the records' cells on `threads` threads of their own (0 for
    // none, at most kMostShowingThreads) and gives the records to the sink
    // from there while the filter reads on, when set before the first
    // record. The sink's calls come in the same order either way, one at a
    // time; a sink that keeps state shared with the reading (none of the
    // host's) must not be used so.
    void ShowInBackground(std::size_t threads) {
        showingThreads_ = threads < kMostShowingThreads ? threads : kMostShowingThreads;
    }
    static constexpr std::size_t kMostShowingThreads = 2;
    // Returns once the sink has every record handed so far; the driver
    // calls it before it returns, so that the document is complete.
    void Settle();

    // What SOSignalBreak answers after a record: 0 lets the filter go on,
    // 1 asks VwStreamRead to return after every record.
    int16_t breakAnswer = 0;

    // Whether the sink takes the records of the section being read; when
    // it does not, the cells are not needed either.
    bool SectionTaken() const { return takesRecords_; }
    bool DocumentEnded() const { return documentEnded_; }
    bool SectionEnded() const { return sectionEnded_; }
    // The sink wants no more of the document.
    bool SinkDone() {
        Settle();
        return sink_.Done();
    }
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
        if (character >= 0x80 || !directText_) return false;
        return handed_.bytes.PushInRoom(static_cast<char>(character));
    }
    void AppendOtherChar(uint16_t character);
    // The common cases of a cell's opening, inline and without a call: a
    // cell of a section whose cells take UTF-16 text, none open, a value
    // cell's field declared, and room for the cell's head and value. False,
    // with nothing done, for every other case, which BeginTextCell or
    // BeginValueCell then takes.
    bool BeginTextCellInRoom() {
        if (inCell_ || !cellsDirect_ || !handed_.bytes.HasRoom(1)) return false;
        OpenCell(0);
        return true;
    }
    bool BeginValueCellInRoom(const void *value) {
        using namespace packed_cell;
        const std::size_t cell = handed_.cells;
        if (value == nullptr || inCell_ || !cellsDirect_ || cell >= widths_.size() ||
            !handed_.bytes.HasRoom(1 + kMostValue))
            return false;
        if (widths_[cell] == 8)
            OpenCell(kValue | kAddress | kWide, value, 8);
        else
            OpenCell(kValue | kAddress, value, 4);
        return true;
    }
    // Inline but for what is rare: a cell not begun, text still to decode,
    // a long text. A cell whose text went straight to the record
    // (directText_) was begun and has nothing left to decode.
    void EndCell(uint16_t) override {
        if (!directText_) [[unlikely]]
            return EndCellSlowly();
        FinishCell();
    }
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
    // they can, or every one through the slow path: when the cell takes
    // UTF-16 text and nothing waits to be decoded before them.
    void UpdateDirectText() {
        cellsDirect_ = utf16Cells_ && !inProperty_;
        directText_ = inCell_ && cellsDirect_ && !utf16_.Pending() && units_.empty();
    }
    void FlushUnits();
    // A cell's head, and the bytes of its value when it has them (`width`
    // of them, 4 or 8), are packed when it opens, in one go; its text is
    // appended as it comes. What is read of the builder is read before the
    // bytes are written, which the compiler must take as writing anything.
    // A cell whose characters go straight to the record opens with nothing
    // waiting to be decoded: every cell ends by decoding what waits, and a
    // cell left open or cut off by a section's start drops it. The other
    // cells (a property's, the project's) drop what a property left.
    void OpenCell(uint8_t holds, const void *value = nullptr, std::size_t width = 0) {
        if (inCell_) [[unlikely]]
            CellInsideCell();
        inCell_ = true;
        directText_ = cellsDirect_;
        if (!cellsDirect_) [[unlikely]]
            DropWaitingText();
        PackedBytes &bytes = handed_.bytes;
        const std::size_t at = bytes.Size();
        cellAt_ = at;
        textAt_ = at + 1 + width;
        char *room = bytes.Extend(1 + width);
        room[0] = static_cast<char>(holds);
        if (width == 8)
            std::memcpy(room + 1, value, 8);
        else if (width == 4)
            std::memcpy(room + 1, value, 4);
    }
    [[gnu::cold]] void CellInsideCell();
    // Forgets the characters still to be decoded.
    void DropWaitingText() {
        units_.clear();
        utf16_ = Utf16Decoder{};
    }
    // Ends the open cell, its text complete: the head gets the text's size.
    void FinishCell() {
        inCell_ = false;
        directText_ = false;
        const std::size_t textSize = handed_.bytes.Size() - textAt_;
        if (textSize <= packed_cell::kShortText) [[likely]]
            *handed_.bytes.At(cellAt_) |= static_cast<char>(textSize << packed_cell::kSizeShift);
        else
            EndLongText(textSize);
        ++handed_.cells;
    }
    [[gnu::noinline]] void EndCellSlowly();
    [[gnu::cold]] void EndLongText(std::size_t textSize);
    [[gnu::cold]] std::size_t CutText();
    void Problem(std::string text);

    DocumentSink &sink_;
    uint16_t fileType_;
    uint32_t documentCharSet_ = 0;
    uint32_t dateBase_ = 0;

    bool inProperty_ = false;
    Property property_;

    bool inSection_ = false;
    bool utf16Cells_ = true;  // the section's cells take UTF-16 text (all but the project's)
    bool fieldsDeclared_ = false;
    Section section_;
    std::vector<ValueForm> forms_;  // of the section's fields
    std::vector<uint8_t> widths_;   // the bytes of each one's value (4 or 8)
    std::vector<uint8_t> reads_;    // 1 for each field whose cells the sink reads
    std::size_t firstRead_ = 0;     // the first of them (all past reads_ are read)
    std::size_t readEnd_ = 0;       // one past the last of them within reads_
    // What the value cells of a field hold.
    ValueForm FormOfField(std::size_t field) const {
        return field < forms_.size() ? forms_[field]
                                     : FormOf(section_.kind, static_cast<uint16_t>(field), fileType_);
    }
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
        // Which keeping this is: a cell whose shownFrom is the same
        // shows it already.
        uint64_t stamp = 0;
    };
    static constexpr int kRecentScore = 8;
    static constexpr int kRecentSkip = 256;
    struct KnownFloat {
        bool held = false;
        uint32_t bits = 0;
        double value = 0;  // as ReadValue gives it
    };
    // What one showing thread writes for every record it shows: the
    // record, kept from one to the next to reuse its cells, and what makes
    // repeated values cheap. Kept on cache lines of its own, away from
    // what the reading writes for every cell and from the other showing
    // thread's.
    struct alignas(64) Showing {
        Record record;
        std::vector<RecentValue> recent;
        uint64_t stamps = 0;  // keepings so far
        std::array<KnownFloat, 64> knownFloats{};
        // Forgets the values kept, `fields` of them (shown from another
        // date base, or of another section).
        void Forget(std::size_t fields) { recent.assign(fields, RecentValue{}); }
    };
    std::array<Showing, kMostShowingThreads> showings_;
    double NumberOf(const char *value, ValueForm form, Showing &showing);
    // Shows a complete record into `showing`'s record; then the sink is
    // given it.
    void PrepareRecord(const HandedRecord &handed, Showing &showing);
    void DeliverRecord(Showing &showing);
    void ShowRecord(Showing &showing, const HandedRecord &handed);
    void ShowValueCell(Cell &cell, const Field &field, const CellPlace &place, RecentValue &recent,
                       Showing &showing);

    // The record being read, its cells packed as they come: the open
    // cell's head is at cellAt_ and its text is the buffer from textAt_.
    alignas(64) bool inCell_ = false;
    // The open cell's characters go straight to the record's buffer: the
    // cell takes UTF-16 text and nothing waits to be decoded (a surrogate,
    // 8-bit text).
    bool directText_ = false;
    // The cells of where the filter is (a section's, not a property's)
    // take UTF-16 text.
    bool cellsDirect_ = true;
    Utf16Decoder utf16_;
    HandedRecord handed_;
    std::size_t cellAt_ = 0;
    std::size_t textAt_ = 0;  // where the open cell's text begins
    std::vector<uint16_t> units_;  // 8-bit text until its code page is known
    std::string text_;  // decoded text on its way into the record

    // Records waiting to be shown, at most.
    static constexpr std::size_t kRecordsInBackground = 64;
    void StartBackground();
    std::size_t showingThreads_ = 0;
    std::unique_ptr<RecordHandoff> handoff_;  // once a record was handed in the background
    bool takesRecords_ = true;  // of the section being read
    bool sectionEnded_ = false;
    bool documentEnded_ = false;
    int breaks_ = 0;
    std::vector<std::string> problems_;
    std::vector<uint16_t> aborts_;
};

}  // namespace mpphost
