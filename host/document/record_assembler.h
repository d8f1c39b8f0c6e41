// Assembles the filter's output calls into properties, sections and records
// of shown cells, and hands each to a sink as soon as it is complete; it
// keeps only the record being read, none of the document.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/code_pages.h"
#include "document/document.h"
#include "document/settings_conversion.h"
#include "cells/task_names.h"
#include "output/output_listener.h"
#include "storage/stream_damage.h"

namespace mpphost {

class RecordAssembler final : public OutputListener {
public:
    RecordAssembler(DocumentSink &sink, uint16_t fileType) : sink_(sink), fileType_(fileType) {}

    // What SOSignalBreak answers after a record: 0 lets the filter go on,
    // 1 asks VwStreamRead to return after every record.
    int16_t breakAnswer = 0;

    // Properties the host read itself, handed to the sink after the
    // filter's and before the first section.
    void AddLaterProperties(std::vector<Property> properties) { laterProperties_ = std::move(properties); }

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

    // The calls made for every character and cell take their common case
    // inline: the routines Install sets call them on the assembler itself,
    // without the listener's virtual dispatch.
    void Install(OutputTable &table) override;
    // An ASCII character of a cell whose text is decoded as it comes goes
    // straight to the cell's text where it has room (the text grows
    // through AppendOtherChar, so that the common case calls nothing). The
    // room is tested as push_back tests it, so that the compiler sees that
    // push_back never grows the text here and leaves its growing out.
    void AppendChar(uint16_t character) override {
        if (character < 0x80 && text_ != nullptr && !utf16_.Pending() && text_->size() + 1 <= text_->capacity())
            text_->push_back(static_cast<char>(character));
        else
            AppendOtherChar(character);
    }
    void EndCell(uint16_t) override {
        if (!inCell_ || utf16_.Pending() || !units_.empty()) return EndCellSlowly();
        inCell_ = false;
        text_ = nullptr;
        ++cells_;
    }
    void BeginTextCell() override { OpenCell(false); }
    void BeginValueCell(const void *value) override;
    int16_t SignalBreak(uint16_t kind, uint16_t zero) override;
    void DefineField(const void *fieldRecord) override;
    bool TakesFieldDescriptions() const override { return true; }
    void DescribeField(const MppFieldDescription *description) override;
    // Whether Install supplies MPP_SO_SHOWN_FORM: an assembler that does
    // not ask shows its dates as days and its durations in hours.
    bool askShownForms = false;
    bool TakesShownForms() const override { return askShownForms; }
    // Inside a cell, how the program shows it: kept with the cell's handed
    // part. A form shorter than its size says, or outside any cell, is a
    // problem; one in a cell the sink does not read is dropped.
    void ShownForm(const MppShownForm *form) override;
    // Whether Install supplies MPP_SO_PROJECT_SETTINGS and MPP_SO_CALENDAR;
    // what they give goes to the sink, and a structure shorter than its
    // size says is a problem.
    bool askProjectSettings = false;
    bool TakesProjectSettings() const override { return askProjectSettings; }
    void ReceiveProjectSettings(const MppProjectSettings *given) override {
        ProjectSettings settings;
        if (!ConvertProjectSettings(given, settings)) return Problem("project settings too short");
        sink_.SetProjectSettings(settings);
    }
    void ReceiveCalendar(const MppCalendar *given) override {
        Calendar calendar;
        if (!ConvertCalendar(given, calendar)) return Problem("a calendar too short");
        sink_.AddCalendar(calendar);
    }
    // The records the filter passed over, one damage entry for each stream,
    // entity and reason; a notice shorter than its size says, or naming no
    // stream, is a problem.
    bool TakesPassedOver() const override { return true; }
    void PassedOver(const MppPassedOver *notice) override {
        if (notice == nullptr || notice->size < sizeof(MppPassedOver) || notice->stream == nullptr)
            return Problem("a record passed over, told too short");
        static constexpr const char *kEntities[] = {"tasks", "resources", "assignments"};
        static constexpr const char *kReasons[] = {"", "ID out of range", "ID repeated", "key repeated",
                                                   "record past the stream's end", "record off the records' grid"};
        const std::string entity = notice->entity < 3 ? kEntities[notice->entity] : "";
        const std::string reason = notice->reason < 6 ? kReasons[notice->reason] : "";
        AddPassedRecord(passedOver_, notice->stream, entity, reason, notice->position, notice->id);
    }
    const std::vector<StreamDamage> &RecordsPassedOver() const { return passedOver_; }
    void EndFieldList() override;
    void StartSection(uint16_t kind, uint16_t a, uint32_t b) override;
    void SetSectionName(const char *name) override;
    void Abort(uint16_t code) override;
    void BeginProperty(uint32_t kind, uint32_t id, const uint32_t *idAddress) override;
    void EndProperty(uint32_t kind, int32_t minusOne) override;
    void SetPropertyCharSet(uint32_t charSet) override;
    void PutStringById(uint32_t id) override;
    void SetAttribute(uint32_t code, uint32_t a, uint32_t b, uint32_t c) override;
    void SetDocumentCharSet(uint32_t charSet, uint32_t a, uint32_t b) override;

private:
    // Opens the record's next cell; its handed part starts empty. The cell
    // of a field the sink does not read is left as it is (empty), and its
    // characters are dropped. A text cell of a kReadIntoShown field takes
    // its characters straight into its shown text: it shows them as they
    // came, unless they are blank (ShowTextAsHanded).
    HandedCell *OpenCell(bool isValue) {
        // Between records the record has a cell for every field.
        if (inCell_ || inProperty_ || cells_ >= reads_.size() || utf16_.Pending() || !units_.empty())
            [[unlikely]]
            return OpenCellSlowly(isValue);
        inCell_ = true;
        const uint8_t read = reads_[cells_];
        if (read == kNotRead) {
            cellRead_ = false;
            text_ = nullptr;
            return nullptr;
        }
        cellRead_ = true;
        Cell &cell = record_[cells_];
        std::string &text = StartHanded(cell, isValue, !isValue && read == kReadIntoShown);
        text_ = utf16Cells_ ? &text : nullptr;
        return &cell.handed;
    }
    // Empties the handed part of a cell for its opening, and the text its
    // characters go to (the shown one where `textShown`), keeping the
    // storage of the text.
    static std::string &StartHanded(Cell &cell, bool isValue, bool textShown) {
        HandedCell &handed = cell.handed;
        handed.isValue = isValue;
        handed.number = 0;
        handed.day.reset();
        handed.textShown = textShown;
        handed.ForgetShownForm();
        std::string &text = textShown ? cell.text : handed.text;
        text.clear();
        return text;
    }
    // The text the open cell's characters go to.
    std::string &OpenText() {
        Cell &cell = record_[cells_];
        return cell.handed.textShown ? cell.text : cell.handed.text;
    }
    HandedCell *OpenCellSlowly(bool isValue);
    void AppendOtherChar(uint16_t character);
    // Kept out of line, so that EndCell's common case needs no stack frame.
    [[gnu::noinline]] void EndCellSlowly();
    // Puts the characters still waiting to be decoded at the end of the
    // open cell's text, or of nothing when no cell is open or read.
    void FlushText();
    void DropWaitingText();
    // Shows the cells of the complete record the sink reads, then gives
    // the record (`cells` of them) to the sink.
    void DeliverRecord(std::size_t cells);
    void FinishRecord();
    void ShowCells(std::size_t cells);
    // Forgets what every cell was shown from: its shown part may have changed.
    void ForgetShown();
    bool Reads(std::size_t field) const { return field >= reads_.size() || reads_[field] != kNotRead; }
    void Problem(std::string text);

    DocumentSink &sink_;
    uint16_t fileType_;
    uint32_t documentCharSet_ = 0;
    uint32_t dateBase_ = 0;

    bool inProperty_ = false;
    Property property_;

    bool inSection_ = false;
    bool fieldsDeclared_ = false;
    Section section_;
    std::vector<uint16_t> forms_;  // what each field's value cells point to (MPP_VALUE_...)
    TaskNameFields taskNames_;     // of a Tasks section
    // How the sink reads each field's cells, when the section's records are
    // taken (fields past them are read): not at all, its text cells as they
    // came, or every cell read as a number (a duration's or a work's "0 hrs").
    // A text field whose "NA" is text reads its text cells as they came into
    // their shown text (kReadIntoShown).
    static constexpr uint8_t kNotRead = 0, kReadAsText = 1, kReadAsNumber = 2, kReadIntoShown = 3;
    std::vector<uint8_t> reads_;
    bool takesRecords_ = true;     // of the section being read

    // The record being read: its cells are reused from one record to the
    // next, so that their texts keep their storage.
    Record record_;
    std::size_t cells_ = 0;  // cells complete in record_
    bool inCell_ = false;    // record_[cells_] is open
    bool cellRead_ = false;  // and the sink reads it
    // The open cell's text, when its characters are decoded as they come
    // (UTF-16 text of a cell the sink reads); null otherwise.
    std::string *text_ = nullptr;
    bool utf16Cells_ = true;  // the section's cells hold UTF-16 text (all but the project's)
    // What each field's cell of the record was shown from, when its shown
    // part is still that: a value handed again (most often 0, or the same
    // duration) is not formatted again.
    struct ShownFrom {
        bool held = false;
        bool isValue = false;
        double number = 0;
        std::optional<int32_t> day;
        std::string words;
        uint16_t minuteOfDay = MPP_NO_TIME;
        uint16_t durationFormat = MPP_DURATION_NONE;
        double minutesPerUnit = 0;
    };
    std::vector<ShownFrom> shownFrom_;
    Utf16Decoder utf16_;
    std::vector<uint16_t> units_;  // 8-bit text until its code page is known

    bool sectionEnded_ = false;
    bool documentEnded_ = false;
    int breaks_ = 0;
    std::vector<std::string> problems_;
    std::vector<uint16_t> aborts_;
    std::vector<Property> laterProperties_;
    std::vector<StreamDamage> passedOver_;
};

}  // namespace mpphost
