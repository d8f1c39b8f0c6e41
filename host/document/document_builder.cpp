#include "document/document_builder.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "document/code_pages.h"
#include "cells/field_types.h"
#include "cells/shown_values.h"
#include "cells/task_names.h"
#include "cells/value_forms.h"
#include "output/recorder.h"
#include "strings/string_table.h"

namespace mpphost {
namespace {

constexpr uint32_t kDateBaseAttribute = 84;
constexpr std::size_t kFieldNameOffset = 8;
constexpr std::size_t kFieldNameSize = 40;
constexpr std::size_t kFieldWordsOffset = 48;
// Tasks: the name and the fields its shown form is made with.
const Field kUndeclaredField;
constexpr std::size_t kNameField = 0, kOutlineLevelField = 67, kOutlineNumberField = 68;

struct PropertyName {
    uint32_t code;
    const char *name;
};
constexpr PropertyName kPropertyNames[] = {
    {6, "title"},    {5, "subject"},  {4, "author"},
    {2, "keywords"}, {1, "comments"}, {16, "category"}, {54, "presentation format"},
};

std::string NameOfProperty(uint32_t code) {
    for (const PropertyName &p : kPropertyNames)
        if (p.code == code) return p.name;
    return "property " + std::to_string(code);
}

SectionKind KindOfSection(const std::string &name) {
    struct Known {
        uint32_t id;
        SectionKind kind;
    };
    constexpr Known kKnown[] = {{79757, SectionKind::Project},
                                {79758, SectionKind::Tasks},
                                {79759, SectionKind::Resources},
                                {79760, SectionKind::Assignments}};
    for (const Known &k : kKnown)
        if (LookupString(k.id) == name) return k.kind;
    return SectionKind::Other;
}

DocumentBuilder &Builder(MppUserWord user) {
    return static_cast<DocumentBuilder &>(*reinterpret_cast<OutputListener *>(user));
}
// What the common cases leave takes a call of its own, whose arguments are
// already where the routine got them: the common case then needs no
// registers saved and moves none.
[[gnu::noinline]] void AppendOther(uint16_t c, MppUserWord u) { Builder(u).AppendOtherChar(c); }
[[gnu::noinline]] void BeginValueCellSlowly(const void *value, MppUserWord u) {
    Builder(u).BeginValueCell(value);
}
[[gnu::noinline]] void BeginTextCellSlowly(MppUserWord u) { Builder(u).BeginTextCell(); }

void DirectAppendChar(uint16_t c, MppUserWord u, MppUserWord) {
    if (!Builder(u).AppendInRoom(c)) [[unlikely]]
        AppendOther(c, u);
}
void DirectEndCell(uint16_t code, MppUserWord u, MppUserWord) { Builder(u).EndCell(code); }
void DirectBeginValueCell(const void *value, MppUserWord u, MppUserWord) {
    if (!Builder(u).BeginValueCellInRoom(value)) [[unlikely]]
        BeginValueCellSlowly(value, u);
}
void DirectBeginTextCell(MppUserWord u, MppUserWord) {
    if (!Builder(u).BeginTextCellInRoom()) [[unlikely]]
        BeginTextCellSlowly(u);
}

}  // namespace

// The calls made for every character and cell skip the listener's virtual
// dispatch: the builder is final, so they are direct and the character's
// common case is inline.
void DocumentBuilder::Install(OutputTable &table) {
    OutputListener::Install(table);
    table.Set(MPP_SO_APPEND_CHAR, &DirectAppendChar);
    table.Set(MPP_SO_END_CELL, &DirectEndCell);
    table.Set(MPP_SO_BEGIN_VALUE_CELL, &DirectBeginValueCell);
    table.Set(MPP_SO_BEGIN_TEXT_CELL, &DirectBeginTextCell);
}


DocumentBuilder::~DocumentBuilder() {
    // The records still waiting are finished while the builder is whole.
    handoff_.reset();
}

void DocumentBuilder::Settle() {
    if (handoff_) handoff_->Settle();
}

int DocumentBuilder::TakeBreaks() {
    const int breaks = breaks_;
    breaks_ = 0;
    return breaks;
}

void DocumentBuilder::Problem(std::string text) { problems_.push_back(std::move(text)); }

void DocumentBuilder::SetDocumentCharSet(uint32_t charSet, uint32_t, uint32_t) {
    documentCharSet_ = charSet;
}

void DocumentBuilder::BeginProperty(uint32_t, uint32_t id, const uint32_t *) {
    inProperty_ = true;
    property_ = Property{};
    property_.code = id;
    property_.name = NameOfProperty(id);
    units_.clear();
    UpdateDirectText();
}

void DocumentBuilder::SetPropertyCharSet(uint32_t charSet) { property_.characterSet = charSet; }

void DocumentBuilder::EndProperty(uint32_t, int32_t) {
    if (!inProperty_) return Problem("a property ended that was not begun");
    Settle();
    property_.codePage = CodePageOfCharacterSet(property_.characterSet);
    property_.text = DecodeCodePage(units_, property_.codePage);
    units_.clear();
    inProperty_ = false;
    UpdateDirectText();
    sink_.AddProperty(property_);
}

// The calls below change what the records' showing reads, or call the
// sink: the records handed before them are finished first.
void DocumentBuilder::StartSection(uint16_t, uint16_t, uint32_t) {
    Settle();
    section_ = Section{};
    utf16Cells_ = true;
    inSection_ = true;
    fieldsDeclared_ = false;
    sectionEnded_ = false;
    takesRecords_ = true;
    handed_.Clear();
    cellAt_ = textAt_ = 0;
    inCell_ = false;  // no cell goes on into another section
    DropWaitingText();
    forms_.clear();
    widths_.clear();
    for (Showing &showing : showings_) {
        showing.record.clear();
        showing.recent.clear();
    }
    reads_.clear();
    firstRead_ = readEnd_ = 0;
    UpdateDirectText();
}

void DocumentBuilder::SetSectionName(const char *name) {
    Settle();
    section_.name = name != nullptr ? name : "";
    section_.kind = KindOfSection(section_.name);
    utf16Cells_ = section_.kind != SectionKind::Project;
    UpdateDirectText();
}

void DocumentBuilder::DefineField(const void *fieldRecord) {
    Settle();
    const auto *bytes = static_cast<const char *>(fieldRecord);
    Field field;
    field.name.assign(bytes + kFieldNameOffset, strnlen(bytes + kFieldNameOffset, kFieldNameSize));
    std::memcpy(field.words, bytes + kFieldWordsOffset, sizeof field.words);
    const FieldType type = TypeOfWords(field.words);
    field.kind = type.kind;
    field.quantity = type.quantity;
    field.type = type.name;
    section_.fields.push_back(std::move(field));
}

void DocumentBuilder::EndFieldList() {
    Settle();
    fieldsDeclared_ = true;
    // What each field's value cells hold, looked up once per section.
    forms_.clear();
    widths_.clear();
    for (std::size_t i = 0; i < section_.fields.size(); ++i) {
        forms_.push_back(FormOf(section_.kind, static_cast<uint16_t>(i), fileType_));
        widths_.push_back(static_cast<uint8_t>(ValueWidth(forms_.back())));
    }
    for (Showing &showing : showings_) {
        showing.record.clear();
        showing.Forget(section_.fields.size());
    }
    std::vector<bool> read(section_.fields.size(), false);
    sink_.ChooseRead(section_, read);
    // A task's shown name is made with its outline level and number.
    if (section_.kind == SectionKind::Tasks && read.size() > kOutlineNumberField && read[kNameField])
        read[kOutlineLevelField] = read[kOutlineNumberField] = true;
    reads_.assign(read.begin(), read.end());
    firstRead_ = static_cast<std::size_t>(std::find(reads_.begin(), reads_.end(), 1) - reads_.begin());
    readEnd_ = static_cast<std::size_t>(std::find(reads_.rbegin(), reads_.rend(), 1).base() - reads_.begin());
    takesRecords_ = sink_.TakesRecords(section_);
    sink_.BeginSection(section_);
}

void DocumentBuilder::SetAttribute(uint32_t code, uint32_t a, uint32_t, uint32_t) {
    if (code == kDateBaseAttribute && a != dateBase_) {
        Settle();
        dateBase_ = a;
        for (Showing &showing : showings_) showing.Forget(showing.recent.size());  // of the old base
    }
}

void DocumentBuilder::CellInsideCell() {
    Problem("a cell began inside another in " + section_.name);
    handed_.bytes.Truncate(cellAt_);  // the cell left open is dropped
    DropWaitingText();
}

void DocumentBuilder::BeginTextCell() { OpenCell(0); }

// The member's bytes are copied while the call lasts, as many as its form
// has; what they hold is read when the record is shown.
void DocumentBuilder::BeginValueCell(const void *value) {
    using namespace packed_cell;
    if (value == nullptr) return OpenCell(kValue);
    if (ValueWidth(FormOfField(handed_.cells)) == 8)
        OpenCell(kValue | kAddress | kWide, value, 8);
    else
        OpenCell(kValue | kAddress, value, 4);
}

// The number of a value cell from the bytes its member held.
double DocumentBuilder::NumberOf(const char *value, ValueForm form, Showing &showing) {
    if (form == ValueForm::Float32) {
        // A float's shortest decimal takes a conversion each way; a file
        // holds few distinct durations, so the last ones are kept.
        uint32_t bits;
        std::memcpy(&bits, value, sizeof bits);
        auto &floats = showing.knownFloats;
        KnownFloat &known = floats[(bits ^ (bits >> 11) ^ (bits >> 23)) % floats.size()];
        if (!known.held || known.bits != bits) known = {true, bits, ReadNumber(value, form)};
        return known.value;
    }
    return ReadNumber(value, form);
}

void DocumentBuilder::AppendOtherChar(uint16_t character) {
    if (character < 0x80 && directText_) {
        // The text is full: it grows.
        handed_.bytes.Push(static_cast<char>(character));
        return;
    }
    if (!inCell_ && !inProperty_) return Problem("a character outside any cell");
    // UTF-16 cells are decoded as the characters come; 8-bit text waits for
    // its code page.
    if (inCell_ && !inProperty_ && section_.kind != SectionKind::Project) {
        text_.clear();
        utf16_.Add(text_, character);
        handed_.bytes.Append(text_);
        return UpdateDirectText();
    }
    units_.push_back(character);
}

// Cells of the project section hold 8-bit text in the document's code page;
// the other sections hand over UTF-16 characters.
void DocumentBuilder::FlushUnits() {
    if (!utf16_.Pending() && units_.empty()) return;
    std::string &text = text_;
    text.clear();
    utf16_.End(text);
    if (!units_.empty()) {
        if (section_.kind == SectionKind::Project)
            text += DecodeCodePage(units_, CodePageOfCharacterSet(documentCharSet_));
        else
            AppendUtf16(text, units_);
        units_.clear();
    }
    handed_.bytes.Append(text);
}

void DocumentBuilder::PutStringById(uint32_t id) {
    if (!inCell_) return Problem("a string outside any cell");
    FlushUnits();
    handed_.bytes.Append(LookupString(id));
    UpdateDirectText();
}

void DocumentBuilder::EndCellSlowly() {
    if (!inCell_) return Problem("a cell ended that was not begun");
    FlushUnits();
    FinishCell();
}

// A text longer than the head can tell has its size put before it.
void DocumentBuilder::EndLongText(std::size_t textSize) {
    using namespace packed_cell;
    if (textSize > kMostText) [[unlikely]]
        textSize = CutText();
    PackedBytes &bytes = handed_.bytes;
    bytes.Extend(kLongSize);
    char *text = bytes.At(textAt_);
    std::memmove(text + kLongSize, text, textSize);
    bytes.Put(textAt_, static_cast<uint32_t>(textSize));
    *bytes.At(cellAt_) |= static_cast<char>(kLongText << kSizeShift);
}

// A cell's text longer than its packed size can tell (4 GiB) is cut there,
// at the start of a character, and the cut noted.
std::size_t DocumentBuilder::CutText() {
    Problem("a cell's text in " + section_.name + " cut at " + std::to_string(packed_cell::kMostText) +
            " bytes");
    std::size_t size = packed_cell::kMostText;
    const char *text = handed_.bytes.Data() + textAt_;
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
    handed_.bytes.Truncate(textAt_ + size);
    return size;
}

// The record's cells are unpacked once it is complete, then those the sink
// reads are shown: what each shows depends on its own field alone.
void DocumentBuilder::ShowRecord(Showing &showing, const HandedRecord &handed) {
    Record &record = showing.record;
    Cell *const cells = record.data();
    const std::size_t count = record.size();
    const uint8_t *const read = reads_.data();
    const std::size_t chosen = reads_.size();
    // The handed part of every cell the sink reads; the others are passed
    // over, and the cells past the last one read are not looked at. A cell
    // the sink does not read stays empty: the record is new with every
    // field list, and no cell of a field not read is written (the task
    // name's showing leaves an empty name as it is).
    HandedCellReader handedCells(handed);
    const ValueForm *const forms = forms_.data();
    const std::size_t formed = forms_.size();
    const std::size_t unpacked = count > chosen ? count : std::min(count, readEnd_);
    for (std::size_t i = 0; i < unpacked; ++i) {
        if (i < chosen && read[i] == 0) {
            handedCells.Skip();
            continue;
        }
        HandedCell &cell = cells[i].handed;
        const char *value = nullptr;
        if (!handedCells.Next(cell, value)) [[unlikely]] {
            cell = HandedCell{};
        } else if (value != nullptr) {
            const ValueForm form = i < formed ? forms[i] : FormOfField(i);
            cell.number = NumberOf(value, form, showing);
            if (form == ValueForm::DayNumber) cell.day = DayNumberAt(value);
        }
    }
    CellPlace place{section_.kind, 0, fileType_, dateBase_};
    const Field *const fields = section_.fields.data();
    const std::size_t declared = section_.fields.size();
    RecentValue *const recent = showing.recent.data();
    const std::size_t kept = showing.recent.size();
    for (std::size_t i = firstRead_; i < count; ++i) {
        if (i < chosen && read[i] == 0) continue;
        Cell &cell = cells[i];
        place.field = static_cast<uint16_t>(i);
        const Field &field = i < declared ? fields[i] : kUndeclaredField;
        // A value, or the text of a duration or work ("0 hrs"), is read
        // as a number and formatted again: what repeats is kept. Any other
        // text is shown as it came.
        const bool formatted = cell.handed.isValue || field.quantity == Quantity::Duration ||
                               field.quantity == Quantity::Work;
        if (i >= kept || !formatted) {
            ShowCell(cell, field, place);
            cell.shownFrom = 0;
        } else {
            ShowValueCell(cell, field, place, recent[i], showing);
        }
    }
}

// A field's values repeat from record to record (zeros, the same duration,
// the same rate): the last value shown is kept with what it was shown
// from (its number, day and text), and a cell handed the same is shown the
// same without formatting it again. A field whose values keep changing stops being kept for a
// while, so that it costs no copies.
void DocumentBuilder::ShowValueCell(Cell &cell, const Field &field, const CellPlace &place,
                                    RecentValue &recent, Showing &showing) {
    const HandedCell &handed = cell.handed;
    if (recent.skip > 0) {
        --recent.skip;
        ShowCell(cell, field, place);
        cell.shownFrom = 0;
        return;
    }
    if (recent.held && std::memcmp(&recent.number, &handed.number, sizeof handed.number) == 0 &&
        recent.day == handed.day && SameText(recent.words, handed.text)) {
        if (cell.shownFrom != recent.stamp) {
            cell.value = recent.value;
            cell.date = recent.date;
            cell.text = recent.text;
            cell.shownFrom = recent.stamp;
        }
        if (recent.score < kRecentScore) ++recent.score;
        return;
    }
    ShowCell(cell, field, place);
    cell.shownFrom = 0;
    if (--recent.score <= -kRecentScore) {
        recent = RecentValue{};
        recent.skip = kRecentSkip;
        return;
    }
    recent.held = true;
    recent.number = handed.number;
    recent.day = handed.day;
    recent.words = handed.text;
    recent.value = cell.value;
    recent.date = cell.date;
    recent.text = cell.text;
    recent.stamp = cell.shownFrom = ++showing.stamps;
}

// A complete record, its cells as handed (none for a blank task row), is
// shown, then given to the sink.
void DocumentBuilder::PrepareRecord(const HandedRecord &handed, Showing &showing) {
    Record &record = showing.record;
    if (handed.cells == 0) {
        record.assign(section_.fields.size(), Cell{});
    } else {
        record.resize(handed.cells);
        ShowRecord(showing, handed);
    }
    if (section_.kind == SectionKind::Tasks) {
        ShowTaskName(record, fileType_ == MPP_FILE_TYPE_PROJECT98);
        record.front().shownFrom = 0;
    }
}

void DocumentBuilder::DeliverRecord(Showing &showing) { sink_.AddRecord(section_, showing.record); }

void DocumentBuilder::StartBackground() {
    try {
        handoff_ = std::make_unique<RecordHandoff>(
            kRecordsInBackground, showingThreads_,
            [this](HandedRecord &handed, std::size_t worker) { PrepareRecord(handed, showings_[worker]); },
            [this](std::size_t worker) { DeliverRecord(showings_[worker]); });
    } catch (const std::system_error &) {
        showingThreads_ = 0;  // no thread to be had: the records are finished here
    }
}

int16_t DocumentBuilder::SignalBreak(uint16_t kind, uint16_t) {
    ++breaks_;
    switch (kind) {
        case MPP_BREAK_RECORD:
        {
            // A cell still open goes on as the first of the next record.
            std::string open;
            if (inCell_) [[unlikely]]
                open.assign(handed_.bytes.Data() + cellAt_, handed_.bytes.Size() - cellAt_);
            const std::size_t cells = handed_.cells;
            // A task row without cells is a blank row of the task list (a
            // task without a name): it keeps its place as empty cells. Any
            // other row without cells (an assignment whose task or resource
            // is unknown) is no record; nor are the cells of a section the
            // sink does not take.
            if (takesRecords_ &&
                (cells > 0 || (section_.kind == SectionKind::Tasks && !section_.fields.empty()))) {
                const std::size_t size = cells > 0 ? cells : section_.fields.size();
                if (size != section_.fields.size())
                    Problem(section_.name + ": a record of " + std::to_string(size) +
                            " cells under " + std::to_string(section_.fields.size()) + " fields");
                if (showingThreads_ > 0 && !handoff_) StartBackground();
                if (handoff_)
                    handoff_->Hand(handed_);
                else {
                    PrepareRecord(handed_, showings_[0]);
                    DeliverRecord(showings_[0]);
                }
            }
            handed_.Clear();
            if (!open.empty()) [[unlikely]] {
                handed_.bytes.Append(open);
                textAt_ -= cellAt_;
                cellAt_ = 0;
            }
            UpdateDirectText();
            return breakAnswer;
        }
        case MPP_BREAK_SECTION:
            Settle();
            if (inSection_ && fieldsDeclared_) sink_.EndSection(section_);
            inSection_ = false;
            sectionEnded_ = true;
            takesRecords_ = true;
            return 0;
        case MPP_BREAK_DOCUMENT:
            Settle();
            documentEnded_ = true;
            return 0;
        default:
            return 0;
    }
}

void DocumentBuilder::Abort(uint16_t code) {
    aborts_.push_back(code);
    throw HostAbort();
}

}  // namespace mpphost
