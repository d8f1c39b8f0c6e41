#include "pipeline/hold_until_assignments.h"

#include <cstring>
#include <stdexcept>

namespace mppdump {
namespace {

// What a held cell has besides its empty form, one bit each.
enum CellHolds : uint8_t {
    kValue = 1,
    kDate = 2,
    kText = 4,
    kHandedValue = 8,
    kHandedNumber = 16,
    kHandedDay = 32,
    kHandedText = 64,
    kTextShown = 128,
};

constexpr uint8_t kLongText = 0xFF;  // a text's length is the 64-bit word after it

}  // namespace

void HoldUntilAssignments::BeginDocument(const mpphost::DocumentInfo &info) { withNames_.BeginDocument(info); }

void HoldUntilAssignments::AddProperty(const mpphost::Property &property) {
    if (!holding_) return withNames_.AddProperty(property);
    properties_.push_back(property);
    HoldCall(kProperty, properties_.size() - 1);
}

void HoldUntilAssignments::ChooseRead(const mpphost::Section &section, std::vector<bool> &read) {
    withNames_.ChooseRead(section, read);
    kept_.clear();
    for (std::size_t i = 0; i < read.size(); ++i)
        if (read[i]) kept_.push_back(i);
    takesRecords_ = true;  // until asked
    // The assignments of a document whose tasks wait for them, or may.
    gathering_ = section.kind == mpphost::SectionKind::Assignments && (holding_ || !tasksSeen_);
    if (gathering_) gathered_.ChooseRead(section, read);
}

bool HoldUntilAssignments::TakesRecords(const mpphost::Section &section) {
    takesRecords_ = withNames_.TakesRecords(section);
    return takesRecords_ || gathering_;
}

void HoldUntilAssignments::BeginSection(const mpphost::Section &section) {
    if (section.kind == mpphost::SectionKind::Tasks && !tasksSeen_) {
        tasksSeen_ = true;
        // Tasks nobody shows need no names.
        holding_ = takesRecords_;
    }
    if (gathering_) gathered_.BeginSection(section);
    if (!holding_) return withNames_.BeginSection(section);
    sections_.push_back({section, kept_, takesRecords_});
    HoldCall(kBeginSection, sections_.size() - 1);
}

void HoldUntilAssignments::AddRecord(const mpphost::Section &section, const mpphost::Record &record) {
    if (gathering_) gathered_.AddRecord(section, record);
    if (!takesRecords_) return;
    if (!holding_) return withNames_.AddRecord(section, record);
    HoldRecord(record);
}

void HoldUntilAssignments::EndSection(const mpphost::Section &section) {
    gathering_ = false;
    if (!holding_) return withNames_.EndSection(section);
    spool_.WriteByte(kEndSection);
}

void HoldUntilAssignments::NoteDamage(const std::vector<mpphost::StreamDamage> &damaged) {
    if (!holding_) return withNames_.NoteDamage(damaged);
    damage_.push_back(damaged);
    HoldCall(kDamage, damage_.size() - 1);
}

void HoldUntilAssignments::EndDocument() {
    if (!holding_) return withNames_.EndDocument();
    spool_.WriteByte(kEndDocument);
}

void HoldUntilAssignments::HoldCall(Call call, std::size_t index) {
    spool_.WriteByte(call);
    HoldValue(static_cast<uint32_t>(index));
}


void HoldUntilAssignments::HoldText(const std::string &text) {
    if (text.size() < kLongText) {
        spool_.WriteByte(static_cast<uint8_t>(text.size()));
    } else {
        spool_.WriteByte(kLongText);
        HoldValue(static_cast<uint64_t>(text.size()));
    }
    spool_.Write(text.data(), text.size());
}

void HoldUntilAssignments::HoldCell(const mpphost::Cell &cell) {
    const mpphost::HandedCell &handed = cell.handed;
    const uint8_t holds = (cell.value ? kValue : 0) | (!cell.date.empty() ? kDate : 0) |
                          (!cell.text.empty() ? kText : 0) | (handed.isValue ? kHandedValue : 0) |
                          (handed.number != 0 ? kHandedNumber : 0) | (handed.day ? kHandedDay : 0) |
                          (!handed.text.empty() ? kHandedText : 0) | (handed.textShown ? kTextShown : 0);
    spool_.WriteByte(holds);
    if (holds & kValue) HoldValue(*cell.value);
    if (holds & kDate) HoldText(cell.date);
    if (holds & kText) HoldText(cell.text);
    if (holds & kHandedNumber) HoldValue(handed.number);
    if (holds & kHandedDay) HoldValue(*handed.day);
    if (holds & kHandedText) HoldText(handed.text);
}

void HoldUntilAssignments::HoldRecord(const mpphost::Record &record) {
    spool_.WriteByte(kRecord);
    HoldValue(static_cast<uint32_t>(record.size()));
    for (const std::size_t i : kept_) {
        if (i >= record.size()) break;
        HoldCell(record[i]);
    }
}

const char *HoldUntilAssignments::ReadBytes(std::size_t size) {
    const char *bytes = spool_.Read(size);
    if (bytes == nullptr) throw std::runtime_error("the held records end early");
    return bytes;
}

void HoldUntilAssignments::ReadText(std::string &text) {
    uint64_t size = static_cast<uint8_t>(*ReadBytes(1));
    if (size == kLongText) size = ReadValue<uint64_t>();
    text.assign(ReadBytes(size), size);
}

void HoldUntilAssignments::ReadCell(mpphost::Cell &cell) {
    const auto holds = static_cast<uint8_t>(*ReadBytes(1));
    mpphost::HandedCell &handed = cell.handed;
    cell.value.reset();
    if (holds & kValue) cell.value = ReadValue<double>();
    if (holds & kDate) ReadText(cell.date); else cell.date.clear();
    if (holds & kText) ReadText(cell.text); else cell.text.clear();
    handed.isValue = (holds & kHandedValue) != 0;
    handed.number = holds & kHandedNumber ? ReadValue<double>() : 0;
    handed.day.reset();
    if (holds & kHandedDay) handed.day = ReadValue<int32_t>();
    if (holds & kHandedText) ReadText(handed.text); else handed.text.clear();
    handed.textShown = (holds & kTextShown) != 0;
}

void HoldUntilAssignments::Release(bool withNames) {
    if (!holding_) return;
    holding_ = false;
    mpphost::DocumentSink &to = withNames ? static_cast<mpphost::DocumentSink &>(withNames_) : next_;
    spool_.Rewind();
    const HeldSection *section = nullptr;
    bool takes = false;
    std::vector<bool> read;
    for (const char *call; (call = spool_.Read(1)) != nullptr;) {
        switch (static_cast<uint8_t>(*call)) {
        case kBeginSection: {
            section = &sections_.at(ReadValue<uint32_t>());
            // As the document's reading asked them, so that each step
            // sets itself up for the section as it did then.
            read.assign(section->section.fields.size(), false);
            to.ChooseRead(section->section, read);
            takes = to.TakesRecords(section->section);
            record_.clear();
            to.BeginSection(section->section);
            break;
        }
        case kRecord: {
            if (section == nullptr) throw std::runtime_error("a held record outside any section");
            record_.resize(ReadValue<uint32_t>());
            for (const std::size_t i : section->kept) {
                if (i >= record_.size()) break;
                ReadCell(record_[i]);
            }
            if (takes && section->takesRecords) to.AddRecord(section->section, record_);
            break;
        }
        case kEndSection:
            if (section == nullptr) throw std::runtime_error("a held section ends before it began");
            to.EndSection(section->section);
            break;
        case kProperty: to.AddProperty(properties_.at(ReadValue<uint32_t>())); break;
        case kDamage: to.NoteDamage(damage_.at(ReadValue<uint32_t>())); break;
        case kEndDocument: to.EndDocument(); break;
        default: throw std::runtime_error("the held records are garbled");
        }
    }
}

}  // namespace mppdump
