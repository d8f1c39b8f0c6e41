#include "writers/text_writer.h"

#include <wchar.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>


namespace mppdump {
namespace {

constexpr std::size_t kMaxLabel = 32;
constexpr const char *kGap = "  ";

// The next code point of `text` at `i`, advancing `i`; malformed bytes
// count as one column each.
char32_t NextCodePoint(const std::string &text, std::size_t &i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return U'?';
    }
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = (c << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
    i += static_cast<std::size_t>(length);
    return c;
}

// An ASCII character takes one column, as wcwidth has it (a control
// character counts one here too), but for the 0 it gives none.
std::size_t Columns(char32_t c) {
    if (c < 0x80) return c == 0 ? 0 : 1;
    const int w = wcwidth(static_cast<wchar_t>(c));
    return w < 0 ? 1 : static_cast<std::size_t>(w);
}

// Appends the bytes of `text` from `from` to `to`; on one line, line
// breaks and tabs as spaces (each the one column it counts).
void AppendBytes(std::string &out, const std::string &text, std::size_t from, std::size_t to, bool oneLine) {
    if (!oneLine) {
        out.append(text, from, to - from);
        return;
    }
    for (std::size_t i = from; i < to; ++i) {
        const char c = text[i];
        out += c == '\n' || c == '\r' || c == '\t' ? ' ' : c;
    }
}

// Appends `text` cut to at most `width` columns, with "…" where it was
// cut, and gives the columns it took.
std::size_t AppendFitted(std::string &out, const std::string &text, std::size_t width, bool oneLine) {
    std::size_t used = DisplayWidth(text);
    if (used <= width) {
        AppendBytes(out, text, 0, text.size(), oneLine);
        return used;
    }
    used = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const std::size_t w = Columns(NextCodePoint(text, i));
        if (used + w + 1 > width) break;
        AppendBytes(out, text, start, i, oneLine);
        used += w;
    }
    out += "\u2026";
    return used + Columns(U'\u2026');
}

// Appends `text` on one line cut to `width` columns, then, unless it is
// the row's last column, the spaces that fill the column and the gap
// after it.
void AppendColumn(std::string &line, const std::string &text, std::size_t width, bool last) {
    const std::size_t used = AppendFitted(line, text, width, true);
    if (last) return;
    line.append(used < width ? width - used : 0, ' ');
    line += kGap;
}

// Control characters would break the layout: show line breaks and tabs as
// spaces.
std::string OneLine(std::string text) {
    for (char &c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return text;
}

}  // namespace

std::size_t DisplayWidth(const std::string &utf8) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            width += byte != 0;
            ++i;
        } else {
            width += Columns(NextCodePoint(utf8, i));
        }
    }
    return width;
}

std::string FitWidth(const std::string &utf8, std::size_t width) {
    std::string out;
    AppendFitted(out, utf8, width, false);
    return out;
}

void TextWriter::BeginDocument(const mpphost::DocumentInfo &info) {
    out_ << "File:   " << info.file << "\nFormat: " << info.format << "\n";
}

void TextWriter::AddProperty(const mpphost::Property &property) {
    properties_.push_back(property);
}

void TextWriter::FlushProperties() {
    if (propertiesShown_) return;
    propertiesShown_ = true;
    if (properties_.empty()) return;
    std::size_t width = 0;
    for (const auto &p : properties_) width = std::max(width, DisplayWidth(p.name));
    out_ << "\nProperties\n";
    for (const auto &p : properties_) {
        out_ << "  " << p.name << std::string(width - DisplayWidth(p.name), ' ') << " : "
             << OneLine(p.text) << "\n";
    }
    properties_.clear();
}

void TextWriter::BeginSection(const mpphost::Section &section) {
    FlushProperties();
    section_ = &section;
    records_ = 0;
    pending_.clear();
    widthsFixed_ = false;
    widths_.assign(section.fields.size(), 0);
    content_.assign(section.fields.size(), 0);
    std::size_t headers = 0;
    labelWidth_ = 0;
    for (std::size_t i = 0; i < section.fields.size(); ++i) {
        widths_[i] = std::min(DisplayWidth(section.fields[i].name), kMaxColumn);
        headers += std::min(widths_[i], kMinColumn) + 2;
        labelWidth_ = std::max(labelWidth_, DisplayWidth(section.fields[i].name));
    }
    labelWidth_ = std::min(labelWidth_, kMaxLabel);
    // Each field's label in a record block, padded: "  Task Name    : ".
    labels_.clear();
    for (const auto &field : section.fields) {
        const std::string label = FitWidth(field.name, labelWidth_);
        labels_.push_back("  " + label + std::string(labelWidth_ - DisplayWidth(label), ' ') + " : ");
    }
    table_ = headers <= screen_;
    out_ << "\n" << section.name << " (" << section.fields.size() << " fields)\n";
}

// A row's line is made in a buffer kept from one row to the next, without
// the blanks after its last text.
template <typename TextOf>
void TextWriter::TableRow(std::size_t cells, TextOf textOf) {
    static const std::string kNone;
    std::string &line = line_;
    line.assign("  ");
    for (std::size_t i = 0; i < widths_.size(); ++i)
        AppendColumn(line, i < cells ? textOf(i) : kNone, widths_[i], i + 1 == widths_.size());
    while (line.size() > 2 && line.back() == ' ') line.pop_back();
    line += '\n';
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
}

void TextWriter::TableRow(const std::vector<std::string> &cells) {
    TableRow(cells.size(), [&](std::size_t i) -> const std::string & { return cells[i]; });
}

// Narrows the widest columns until the table fits the screen, none below
// kMinColumn: the long texts (names) give way first. A date column keeps
// the width of its dates ("2014-10-31 08:00"): a date cut short is no date.
void TextWriter::FitScreen() {
    auto total = [&] {
        std::size_t sum = 2;
        for (std::size_t w : widths_) sum += w + 2;
        return sum - 2;
    };
    auto narrowest = [&](std::size_t i) {
        const bool date = i < section_->fields.size() && section_->fields[i].quantity == mpphost::Quantity::Date;
        return date ? std::max(content_[i], kMinColumn) : kMinColumn;
    };
    // First the headings wider than what their column holds, the widest
    // heading first.
    while (total() > screen_) {
        std::size_t most = 0, column = widths_.size();
        for (std::size_t i = 0; i < widths_.size(); ++i) {
            const std::size_t least = std::max(content_[i], kMinColumn);
            if (widths_[i] > least && widths_[i] - least > most) most = widths_[i] - least, column = i;
        }
        if (column == widths_.size()) break;
        --widths_[column];
    }
    while (total() > screen_) {
        std::size_t column = widths_.size();
        for (std::size_t i = 0; i < widths_.size(); ++i)
            if (widths_[i] > narrowest(i) && (column == widths_.size() || widths_[i] > widths_[column])) column = i;
        if (column == widths_.size()) break;
        --widths_[column];
    }
}

void TextWriter::FlushTable() {
    if (widthsFixed_) return;
    widthsFixed_ = true;
    FitScreen();
    std::vector<std::string> names;
    for (const auto &field : section_->fields) names.push_back(field.name);
    TableRow(names);
    std::vector<std::string> rules;
    for (std::size_t w : widths_) rules.push_back(std::string(w, '-'));
    TableRow(rules);
    for (const auto &row : pending_) TableRow(row);
    pending_.clear();
}

void TextWriter::Block(const mpphost::Record &record) {
    // Written in place: the heading, then a line for each cell that is not
    // blank, its label and its text on one line.
    const std::size_t cells = std::min(record.size(), labels_.size());
    std::size_t room = 48;
    for (std::size_t i = 0; i < cells; ++i) room += labels_[i].size() + record[i].text.size() + 1;
    char *at = blocks_.Reserve(room);
    const auto put = [&at](std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    };
    put("  -- ");
    at = std::to_chars(at, at + 24, records_).ptr;
    put(" --\n");
    for (std::size_t i = 0; i < cells; ++i) {
        const std::string &text = record[i].text;
        if (text.find_first_not_of(' ') == std::string::npos) continue;
        put(labels_[i]);
        for (char c : text) *at++ = c == '\n' || c == '\r' || c == '\t' ? ' ' : c;
        *at++ = '\n';
    }
    blocks_.End(at);
    // Blocks go out in large pieces.
    if (blocks_.Size() >= kBlocksFlushed) FlushBlocks();
}

void TextWriter::FlushBlocks() {
    blocks_.WriteTo(out_);
}

void TextWriter::AddRecord(const mpphost::Section &, const mpphost::Record &record) {
    ++records_;
    if (!table_) return Block(record);
    if (widthsFixed_)
        return TableRow(record.size(), [&](std::size_t i) -> const std::string & { return record[i].text; });
    std::vector<std::string> cells;
    for (const mpphost::Cell &cell : record) cells.push_back(cell.text);
    for (std::size_t i = 0; i < cells.size() && i < widths_.size(); ++i) {
        const std::size_t width = std::min(DisplayWidth(cells[i]), kMaxColumn);
        widths_[i] = std::max(widths_[i], width);
        content_[i] = std::max(content_[i], width);
    }
    pending_.push_back(std::move(cells));
    if (pending_.size() >= kSampleRecords) FlushTable();
}

void TextWriter::EndSection(const mpphost::Section &) {
    FlushBlocks();
    if (table_) FlushTable();
    out_ << "  (" << records_ << (records_ == 1 ? " record)\n" : " records)\n");
    section_ = nullptr;
}

void TextWriter::EndDocument() {
    FlushProperties();
    out_.flush();
}

}  // namespace mppdump
