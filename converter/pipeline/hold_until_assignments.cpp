#include "pipeline/hold_until_assignments.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace mppdump {
namespace {

// Whether a cell's text is its date as the writers show it, the time after
// a space where the date has its "T": the text is then not held twice.
bool TextIsShownDate(const std::string &text, const std::string &date) {
    if (date.empty() || text.size() != date.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != date[i] && !(date[i] == 'T' && text[i] == ' ')) return false;
    return true;
}

// Equal to the bit: 0 and -0 are written apart, and a NaN is itself.
bool SameValue(const std::optional<double> &a, const std::optional<double> &b) {
    return a.has_value() == b.has_value() && (!a || std::bit_cast<uint64_t>(*a) == std::bit_cast<uint64_t>(*b));
}

}  // namespace

void HoldUntilAssignments::BeginDocument(const mpphost::DocumentInfo &info) { withNames_.BeginDocument(info); }

void HoldUntilAssignments::AddProperty(const mpphost::Property &property) {
    if (!holding_) return withNames_.AddProperty(property);
    properties_.push_back(property);
    Hold(Call::Property, properties_.size() - 1);
}

void HoldUntilAssignments::SetProjectSettings(const mpphost::ProjectSettings &settings) {
    if (!holding_) return withNames_.SetProjectSettings(settings);
    settings_.push_back(settings);
    Hold(Call::Settings, settings_.size() - 1);
}

void HoldUntilAssignments::AddCalendar(const mpphost::Calendar &calendar) {
    if (!holding_) return withNames_.AddCalendar(calendar);
    calendars_.push_back(calendar);
    Hold(Call::Calendar, calendars_.size() - 1);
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
    above_.clear();
    Hold(Call::BeginSection, sections_.size() - 1);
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
    Hold(Call::EndSection);
}

void HoldUntilAssignments::NoteDamage(const std::vector<mpphost::StreamDamage> &damaged) {
    if (!holding_) return withNames_.NoteDamage(damaged);
    damage_.push_back(damaged);
    Hold(Call::Damage, damage_.size() - 1);
}

void HoldUntilAssignments::EndDocument() {
    if (!holding_) return withNames_.EndDocument();
    Hold(Call::EndDocument);
}

void HoldUntilAssignments::HoldRecord(const mpphost::Record &record) {
    Hold(Call::Record, record.size());
    // `above_` is what the record given back at the release holds before
    // this one's cells are set in it: the record before, resized.
    above_.resize(record.size());
    for (const std::size_t i : kept_) {
        if (i >= record.size()) break;
        // A cell is its value, date, text and the unit its duration is
        // shown in, which the steps and writers
        // after this one read, and the part the filter handed, which none
        // of them reads. A member added to mpphost::Cell stops the build
        // here until the hold keeps it or says why it need not.
        [[maybe_unused]] const auto &[value, date, text, shownIn, handed] = record[i];
        mpphost::Cell &above = above_[i];
        if (SameValue(value, above.value) && date == above.date && text == above.text && shownIn == above.shownIn) {
            cells_.push_back({0, 0, false, kAsAbove, 0});
            continue;
        }
        above.value = value;
        above.date = date;
        above.text = text;
        above.shownIn = shownIn;
        const bool textIsDate = TextIsShownDate(text, date);
        cells_.push_back({static_cast<uint32_t>(text.size()), static_cast<uint32_t>(date.size()),
                          value.has_value(), textIsDate ? kTextIsDate : kOwnText, shownIn});
        if (value) values_.push_back(*value);
        texts_.Append(date);
        if (!textIsDate) texts_.Append(text);
    }
}

void HoldUntilAssignments::GiveBack(mpphost::Cell &cell) {
    const HeldCell held = cells_.front();
    cells_.pop_front();
    if (held.text == kAsAbove) return;
    cell.value.reset();
    cell.shownIn = held.shownIn;
    if (held.hasValue) {
        cell.value = values_.front();
        values_.pop_front();
    }
    cell.date.assign(texts_.Take(held.dateSize));
    if (held.text == kTextIsDate) {
        cell.text = cell.date;
        std::replace(cell.text.begin(), cell.text.end(), 'T', ' ');
    }
    else cell.text.assign(texts_.Take(held.textSize));
}

void HoldUntilAssignments::Replay(const HeldCall &held, mpphost::DocumentSink &to) {
    switch (held.call) {
    case Call::BeginSection: {
        section_ = &sections_[held.index];
        // As the document's reading asked them, so that each step sets
        // itself up for the section as during the reading.
        std::vector<bool> read(section_->section.fields.size(), false);
        to.ChooseRead(section_->section, read);
        takes_ = to.TakesRecords(section_->section);
        record_.clear();
        to.BeginSection(section_->section);
        break;
    }
    case Call::Record:
        record_.resize(held.index);
        for (const std::size_t i : section_->kept) {
            if (i >= record_.size()) break;
            GiveBack(record_[i]);
        }
        if (takes_ && section_->takesRecords) to.AddRecord(section_->section, record_);
        break;
    case Call::EndSection: to.EndSection(section_->section); break;
    case Call::Property: to.AddProperty(properties_[held.index]); break;
    case Call::Settings: to.SetProjectSettings(settings_[held.index]); break;
    case Call::Calendar: to.AddCalendar(calendars_[held.index]); break;
    case Call::Damage: to.NoteDamage(damage_[held.index]); break;
    case Call::EndDocument: to.EndDocument(); break;
    }
}

void HoldUntilAssignments::Release(bool withNames) {
    if (!holding_) return;
    holding_ = false;
    mpphost::DocumentSink &to = withNames ? static_cast<mpphost::DocumentSink &>(withNames_) : next_;
    for (; !calls_.empty(); calls_.pop_front()) Replay(calls_.front(), to);
    sections_.clear();
    properties_.clear();
    settings_.clear();
    calendars_.clear();
    damage_.clear();
}

void HoldUntilAssignments::Texts::Append(const std::string &text) {
    if (text.empty()) return;
    if (blocks_.empty() || blocks_.back().size() + text.size() > blocks_.back().capacity()) {
        blocks_.emplace_back();
        blocks_.back().reserve(std::max(kBlock, text.size()));
    }
    blocks_.back().append(text);
}

std::string_view HoldUntilAssignments::Texts::Take(std::size_t size) {
    if (size == 0) return {};
    // A text is never split between blocks: one that is not in the rest of
    // this block begins the next.
    if (at_ + size > blocks_[reading_].size()) {
        std::string().swap(blocks_[reading_]);  // given back whole
        ++reading_;
        at_ = 0;
    }
    const std::string_view text(blocks_[reading_].data() + at_, size);
    at_ += size;
    return text;
}

}  // namespace mppdump
