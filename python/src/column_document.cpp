/*
 * Turns the stream of sections and records a reader delivers into typed columns. BeginSection
 * opens a set of columns for the section and records in columnOf_ which field goes to which
 * column; AddRecord then follows that map to append each cell to the last section opened, so it
 * must come after BeginSection. Dates pass through MomentOf, which checks their form and counts
 * nanoseconds from 1970. Wanted decides both what is read and what gets a column, so the two
 * agree.
 */
#include "column_document.h"

#include <cmath>

#include "cells/field_types.h"

namespace mppnative {
namespace {

constexpr int64_t kNanosPerMinute = 60'000'000'000;

// Days from 1970-01-01 to the day (the proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so that a leap day falls at a year's end: 1970-01-01 becomes
    // year 1969, day 306, and the sum comes to 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool Digits(const std::string &text, std::size_t at, std::size_t count, unsigned &value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return true;
}

// Asking for text wins over the yes/no flag; without it, a text field that holds yes or no becomes
// a Flag.
Storage StorageOf(const mpphost::Field &field, bool asText) {
    if (asText || field.quantity == mpphost::Quantity::Text)
        return field.Has(MPP_FIELD_YES_NO) && !asText ? Storage::Flag : Storage::Text;
    return field.quantity == mpphost::Quantity::Date ? Storage::Moment : Storage::Number;
}

}  // namespace

// Digits checks its own bounds, so a short or empty string fails here before date[4] is read.
int64_t MomentOf(const std::string &date) {
    unsigned y, m, d, hh = 0, mm = 0;
    if (!Digits(date, 0, 4, y) || date.size() < 10 || date[4] != '-' || date[7] != '-' || !Digits(date, 5, 2, m) ||
        !Digits(date, 8, 2, d) || m < 1 || m > 12 || d < 1 || d > 31)
        return kNoMoment;
    if (date.size() != 10) {
        if (date.size() != 16 || date[10] != 'T' || date[13] != ':' || !Digits(date, 11, 2, hh) ||
            !Digits(date, 14, 2, mm) || hh > 23 || mm > 59)
            return kNoMoment;
    }
    return (DaysFromCivil(y, m, d) * 1440 + hh * 60 + mm) * kNanosPerMinute;
}

// The Project section ignores the wanted names and keeps all its fields.
bool ColumnDocument::Wanted(const mpphost::Section &section, const std::string &field) const {
    return section.kind == mpphost::SectionKind::Project || wanted_.empty() || wanted_.count(field) != 0;
}

void ColumnDocument::ChooseRead(const mpphost::Section &section, std::vector<bool> &read) {
    for (std::size_t i = 0; i < read.size() && i < section.fields.size(); ++i)
        read[i] = Wanted(section, section.fields[i].name);
}

void ColumnDocument::BeginSection(const mpphost::Section &section) {
    SectionColumns columns;
    columns.name = section.name;
    columnOf_.assign(section.fields.size(), -1);
    for (std::size_t i = 0; i < section.fields.size(); ++i) {
        const mpphost::Field &field = section.fields[i];
        if (!Wanted(section, field.name)) continue;
        Column column;
        column.name = field.name;
        column.kind = mpphost::NameOfQuantity(field.quantity);
        column.unit = mpphost::UnitOfField(field);
        column.flag = field.Has(MPP_FIELD_YES_NO);
        column.storage = StorageOf(field, section.kind == mpphost::SectionKind::Project ||
                                                 asText_.count(section.name + "/" + field.name) != 0);
        // The index is taken before the push, so it is the new column's own.
        columnOf_[i] = static_cast<int>(columns.columns.size());
        columns.columns.push_back(std::move(column));
    }
    sections.push_back(std::move(columns));
}

void ColumnDocument::AddRecord(const mpphost::Section &, const mpphost::Record &record) {
    if (sections.empty()) return;
    SectionColumns &section = sections.back();
    for (std::size_t i = 0; i < columnOf_.size(); ++i) {
        if (columnOf_[i] < 0) continue;
        Column &column = section.columns[static_cast<std::size_t>(columnOf_[i])];
        // A record shorter than its section still adds an entry to each column, which keeps the
        // columns equal in length to rows.
        static const mpphost::Cell kEmpty;
        const mpphost::Cell &cell = i < record.size() ? record[i] : kEmpty;
        switch (column.storage) {
        case Storage::Number:
            column.numbers.push_back(cell.value && std::isfinite(*cell.value) ? *cell.value : std::nan(""));
            break;
        case Storage::Moment: column.moments.push_back(MomentOf(cell.date)); break;
        case Storage::Flag: column.flags.push_back(cell.text == "Yes" ? 1 : cell.text == "No" ? 0 : -1); break;
        case Storage::Text:
            // The start is the buffer's size before the text is appended; after "ab", the next
            // text starts at 2.
            column.textStart.push_back(column.texts.size());
            column.textSize.push_back(static_cast<uint32_t>(cell.text.size()));
            column.texts += cell.text;
            break;
        }
    }
    ++section.rows;
}

}  // namespace mppnative
