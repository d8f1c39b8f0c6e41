#include "document/record_assembler.h"

#include <cstring>

#include "cells/shown_forms.h"
#include "cells/shown_values.h"
#include "cells/value_forms.h"
#include "strings/string_table.h"

namespace mpphost {
namespace {

const Field kUndeclaredField;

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

// Whether two texts are equal; the short ones (a value's unit words) are
// compared without a call.
bool SameText(const std::string &a, const std::string &b) {
    if (a.size() != b.size()) return false;
    if (a.size() > 16) return std::memcmp(a.data(), b.data(), a.size()) == 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Gives the field what the description says of its cells.
void Describe(Field &field, const MppFieldDescription &description) {
    field.quantity = description.quantity <= MPP_QUANTITY_INTEGER ? static_cast<Quantity>(description.quantity)
                                                                   : Quantity::Text;
    field.valueForm = description.valueForm <= MPP_VALUE_DAY ? description.valueForm : uint16_t{MPP_VALUE_NONE};
    field.flags = description.flags;
    field.perUnit = description.perUnit;
}

// Empties a cell and keeps the storage of its texts.
void ClearCell(Cell &cell) {
    cell.value.reset();
    cell.date.clear();
    cell.text.clear();
    cell.shownIn = MPP_DURATION_NONE;
    std::string kept = std::move(cell.handed.text);
    kept.clear();
    cell.handed = HandedCell{};
    cell.handed.text = std::move(kept);
}

RecordAssembler &Assembler(MppUserWord user) {
    return static_cast<RecordAssembler &>(*reinterpret_cast<OutputListener *>(user));
}
void DirectAppendChar(uint16_t c, MppUserWord u, MppUserWord) { Assembler(u).AppendChar(c); }
void DirectEndCell(uint16_t code, MppUserWord u, MppUserWord) { Assembler(u).EndCell(code); }
void DirectBeginValueCell(const void *value, MppUserWord u, MppUserWord) { Assembler(u).BeginValueCell(value); }
void DirectBeginTextCell(MppUserWord u, MppUserWord) { Assembler(u).BeginTextCell(); }

}  // namespace

void RecordAssembler::Install(OutputTable &table) {
    OutputListener::Install(table);
    table.Set(MPP_SO_APPEND_CHAR, &DirectAppendChar);
    table.Set(MPP_SO_END_CELL, &DirectEndCell);
    table.Set(MPP_SO_BEGIN_VALUE_CELL, &DirectBeginValueCell);
    table.Set(MPP_SO_BEGIN_TEXT_CELL, &DirectBeginTextCell);
}

int RecordAssembler::TakeBreaks() {
    const int breaks = breaks_;
    breaks_ = 0;
    return breaks;
}

void RecordAssembler::Problem(std::string text) { problems_.push_back(std::move(text)); }

void RecordAssembler::SetDocumentCharSet(uint32_t charSet, uint32_t, uint32_t) { documentCharSet_ = charSet; }

void RecordAssembler::BeginProperty(uint32_t, uint32_t id, const uint32_t *) {
    inProperty_ = true;
    property_ = Property{};
    property_.code = id;
    property_.name = NameOfProperty(id);
    units_.clear();
    text_ = nullptr;
}

void RecordAssembler::SetPropertyCharSet(uint32_t charSet) { property_.characterSet = charSet; }

void RecordAssembler::EndProperty(uint32_t, int32_t) {
    if (!inProperty_) return Problem("a property ended that was not begun");
    property_.codePage = CodePageOfCharacterSet(property_.characterSet);
    property_.text = DecodeCodePage(units_, property_.codePage);
    units_.clear();
    inProperty_ = false;
    if (inCell_ && cellRead_ && utf16Cells_) text_ = &OpenText();
    sink_.AddProperty(property_);
}

void RecordAssembler::StartSection(uint16_t, uint16_t, uint32_t) {
    for (const Property &property : laterProperties_) sink_.AddProperty(property);
    laterProperties_.clear();
    section_ = Section{};
    inSection_ = true;
    fieldsDeclared_ = false;
    sectionEnded_ = false;
    takesRecords_ = true;
    record_.clear();
    cells_ = 0;
    inCell_ = false;  // no cell goes on into another section
    text_ = nullptr;
    utf16Cells_ = true;
    DropWaitingText();
    forms_.clear();
    taskNames_ = TaskNameFields{};
    reads_.clear();
    shownFrom_.clear();
}

void RecordAssembler::SetSectionName(const char *name) {
    section_.name = name != nullptr ? name : "";
    section_.kind = KindOfSection(section_.name);
    utf16Cells_ = section_.kind != SectionKind::Project;
}

void RecordAssembler::DefineField(const void *fieldRecord) {
    const auto *bytes = static_cast<const char *>(fieldRecord);
    Field field;
    MppFieldRecord record;
    std::memcpy(&record, bytes, sizeof record);
    field.name.assign(record.name, strnlen(record.name, sizeof record.name));
    std::memcpy(field.words, record.words, sizeof field.words);
    section_.fields.push_back(std::move(field));
}

// The description is of the field declared last.
void RecordAssembler::DescribeField(const MppFieldDescription *description) {
    if (description == nullptr || description->size < sizeof *description)
        return Problem("a field description too short in " + section_.name);
    if (section_.fields.empty() || fieldsDeclared_)
        return Problem("a field description without its field in " + section_.name);
    Field &field = section_.fields.back();
    Describe(field, *description);
    field.described = true;
}

void RecordAssembler::EndFieldList() {
    fieldsDeclared_ = true;
    forms_.clear();
    for (const Field &field : section_.fields) forms_.push_back(field.valueForm);
    taskNames_ = section_.kind == SectionKind::Tasks ? TaskNameFields::Of(section_.fields) : TaskNameFields{};
    // The record is made anew for the fields: no cell of a field the sink
    // does not read is ever written.
    record_.assign(section_.fields.size(), Cell{});
    shownFrom_.assign(section_.fields.size(), ShownFrom{});
    std::vector<bool> read(section_.fields.size(), false);
    sink_.ChooseRead(section_, read);
    // A task's shown name is made with its outline level and number.
    if (taskNames_.Complete() && read[taskNames_.name]) read[taskNames_.level] = read[taskNames_.number] = true;
    takesRecords_ = sink_.TakesRecords(section_);
    reads_.assign(read.size(), kNotRead);
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!takesRecords_ || !read[i]) continue;
        const Field &field = section_.fields[i];
        if (field.quantity == Quantity::Duration || field.quantity == Quantity::Work)
            reads_[i] = kReadAsNumber;
        else if (field.quantity == Quantity::Text && !field.Has(MPP_FIELD_NA_MEANS_EMPTY))
            reads_[i] = kReadIntoShown;
        else
            reads_[i] = kReadAsText;
    }
    sink_.BeginSection(section_);
}

void RecordAssembler::SetAttribute(uint32_t code, uint32_t a, uint32_t, uint32_t) {
    if (code == MPP_ATTRIBUTE_DATE_BASE && a != dateBase_) {
        dateBase_ = a;
        ForgetShown();  // dates of the old base
    }
}

void RecordAssembler::DropWaitingText() {
    units_.clear();
    utf16_ = Utf16Decoder{};
}

HandedCell *RecordAssembler::OpenCellSlowly(bool isValue) {
    // A cell left open is dropped: the new one takes its place.
    if (inCell_) Problem("a cell began inside another in " + section_.name);
    DropWaitingText();
    inCell_ = true;
    text_ = nullptr;
    cellRead_ = takesRecords_ && Reads(cells_);
    if (!cellRead_) return nullptr;
    if (cells_ >= record_.size()) {
        record_.resize(cells_ + 1);
        ForgetShown();
    }
    Cell &cell = record_[cells_];
    std::string &text = StartHanded(cell, isValue, false);
    if (utf16Cells_ && !inProperty_) text_ = &text;
    return &cell.handed;
}

// The value is read while the call lasts, in the form of its field.
void RecordAssembler::BeginValueCell(const void *value) {
    HandedCell *handed = OpenCell(true);
    if (handed == nullptr || value == nullptr) return;
    // A field of no value form, or none declared, is read as a 32-bit integer.
    const uint16_t form = cells_ < forms_.size() ? forms_[cells_] : uint16_t{MPP_VALUE_U32};
    handed->number = ReadNumber(value, form);
    if (form == MPP_VALUE_DAY) handed->day = DayNumberAt(value);
}

void RecordAssembler::ShownForm(const MppShownForm *form) {
    if (form == nullptr || form->size < sizeof *form || !inCell_)
        return Problem("a shown form too short or outside any cell in " + section_.name);
    if (!cellRead_ || cells_ >= record_.size()) return;
    KeepShownForm(record_[cells_].handed, *form);
}

// Properties and the project's cells hold 8-bit text, decoded once its
// code page is known; the other sections' cells are decoded from UTF-16
// as the characters come.
void RecordAssembler::AppendOtherChar(uint16_t character) {
    if (inProperty_) return units_.push_back(character);
    if (!inCell_) return Problem("a character outside any cell");
    if (!cellRead_) return;
    if (section_.kind == SectionKind::Project)
        units_.push_back(character);
    else
        utf16_.Add(OpenText(), character);
}

void RecordAssembler::FlushText() {
    if (!inCell_ || !cellRead_) return DropWaitingText();
    std::string &text = OpenText();
    utf16_.End(text);
    if (!units_.empty()) {
        if (section_.kind == SectionKind::Project)
            text += DecodeCodePage(units_, CodePageOfCharacterSet(documentCharSet_));
        else
            AppendUtf16(text, units_);
        units_.clear();
    }
}

void RecordAssembler::PutStringById(uint32_t id) {
    if (!inCell_) return Problem("a string outside any cell");
    FlushText();
    if (cellRead_) OpenText() += LookupString(id);
}

void RecordAssembler::EndCellSlowly() {
    if (!inCell_) return Problem("a cell ended that was not begun");
    FlushText();
    inCell_ = false;
    text_ = nullptr;
    ++cells_;
}

void RecordAssembler::ForgetShown() {
    for (ShownFrom &from : shownFrom_) from.held = false;
}

// The record's cells that the sink reads are shown, each by its own
// field. A value, or the text of a duration or a work ("0 hrs"), is read
// as a number and formatted: a cell handed what it was shown from in the
// record before keeps what it shows. Any other text is shown as it came.
void RecordAssembler::ShowCells(std::size_t cells) {
    const std::size_t declared = section_.fields.size();
    for (std::size_t i = 0; i < cells; ++i) {
        if (!Reads(i)) continue;
        Cell &cell = record_[i];
        if (i >= declared) {
            ShowCell(cell, kUndeclaredField, dateBase_);
            continue;
        }
        const Field &field = section_.fields[i];
        const HandedCell &handed = cell.handed;
        ShownFrom &from = shownFrom_[i];
        if (!handed.isValue && reads_[i] != kReadAsNumber) {
            from.held = false;
            if (handed.textShown) {
                ShowTextAsHanded(cell);
                // A date shown as text (the project's), with its time.
                if (handed.minuteOfDay != MPP_NO_TIME) AppendTimeToDateText(cell.text, handed.minuteOfDay);
            } else {
                ShowCell(cell, field, dateBase_);
            }
            continue;
        }
        if (from.held && from.isValue == handed.isValue &&
            std::memcmp(&from.number, &handed.number, sizeof from.number) == 0 && from.day == handed.day &&
            SameText(from.words, handed.text) &&
            SameShownForm(from.minuteOfDay, from.durationFormat, from.minutesPerUnit, handed))
            continue;
        ShowCell(cell, field, dateBase_);
        from = {true, handed.isValue, handed.number, handed.day, std::move(from.words),
                handed.minuteOfDay, handed.durationFormat, handed.minutesPerUnit};
        from.words.assign(handed.text);
    }
}

// A complete record, its cells as handed, is shown and given to the sink;
// a task row without cells is a blank row of empty cells.
void RecordAssembler::DeliverRecord(std::size_t cells) {
    if (cells == 0 || cells != record_.size()) ForgetShown();
    if (cells == 0) {
        for (Cell &cell : record_) ClearCell(cell);
        record_.resize(section_.fields.size());
    } else {
        record_.resize(cells);
        ShowCells(cells);
    }
    if (section_.kind == SectionKind::Tasks) ShowTaskName(record_, taskNames_, fileType_ == MPP_FILE_TYPE_PROJECT98);
    sink_.AddRecord(section_, record_);
    if (record_.size() < reads_.size()) record_.resize(reads_.size());
}

void RecordAssembler::FinishRecord() {
    // A cell still open goes on as the first of the next record.
    // Its characters go on into its handed text, which it shows by its new
    // field.
    Cell open;
    if (inCell_ && cellRead_) {
        open = std::move(record_[cells_]);
        if (open.handed.textShown) {
            open.handed.text.swap(open.text);
            open.text.clear();
            open.handed.textShown = false;
        }
    }
    const std::size_t cells = cells_;
    // A task row without cells is a blank row of the task list (a task
    // without a name): it keeps its place as empty cells. Any other row
    // without cells (an assignment whose task or resource is unknown) is
    // no record; nor are the cells of a section the sink does not take.
    if (takesRecords_ && (cells > 0 || (section_.kind == SectionKind::Tasks && !section_.fields.empty()))) {
        const std::size_t size = cells > 0 ? cells : section_.fields.size();
        if (size != section_.fields.size())
            Problem(section_.name + ": a record of " + std::to_string(size) + " cells under " +
                    std::to_string(section_.fields.size()) + " fields");
        DeliverRecord(cells);
    }
    cells_ = 0;
    if (!inCell_) return;
    cellRead_ = takesRecords_ && Reads(0);
    if (!cellRead_) return DropWaitingText();
    if (record_.empty()) record_.resize(1);
    record_[0] = std::move(open);
    ForgetShown();
    if (text_ != nullptr) text_ = &OpenText();
}

int16_t RecordAssembler::SignalBreak(uint16_t kind, uint16_t) {
    ++breaks_;
    switch (kind) {
        case MPP_BREAK_RECORD: FinishRecord(); return breakAnswer;
        case MPP_BREAK_SECTION:
            if (inSection_ && fieldsDeclared_) sink_.EndSection(section_);
            inSection_ = false;
            sectionEnded_ = true;
            takesRecords_ = true;
            return 0;
        case MPP_BREAK_DOCUMENT: documentEnded_ = true; return 0;
        default: return 0;
    }
}

void RecordAssembler::Abort(uint16_t code) {
    aborts_.push_back(code);
    throw HostAbort();
}

}  // namespace mpphost
