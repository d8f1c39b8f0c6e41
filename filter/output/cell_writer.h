// Writing one cell through the host's output routines: each function opens
// the cell and fills it; the row's writer ends it.
#pragma once

#include <cstdint>

#include "format/stored_values.h"
#include "input/text_record.h"
#include "output/host_output.h"
#include "output/shown_forms.h"
#include "output/text_output.h"

namespace mpp {

// The common cells' functions are inline: a row makes one call per cell.
class CellWriter {
public:
    explicit CellWriter(HostOutput &out) : out_(out) {}

    HostOutput &Out() { return out_; }
    // The declaration kind of the field whose cell is being written.
    uint8_t kind = 0;

    // A value cell over `value`, then `text` when given (a unit such as " hrs").
    void Value(const void *value, const char *text = nullptr) {
        SOBeginValueCell(out_, value);
        if (text != nullptr) PutOutText(out_, text);
    }
    // A day number as a value cell; no date (0 or 65535) as the text `absent`.
    void Date(uint16_t day, const char *absent = " ") {
        if (day != 0 && day != 0xFFFF) {
            const uint32_t wide = day;
            SOBeginValueCell(out_, &wide);
        } else {
            SOBeginTextCell(out_);
            PutOutText(out_, absent);
        }
    }
    // A date member: its day as a value cell and its time of day in the
    // shown form; no date as the text `absent`.
    void Date(const DateMember &date, const char *absent = " ") {
        Date(date.day, absent);
        if (date.day != 0 && date.day != 0xFFFF) ShowTimeOfDay(out_, date.time);
    }
    // A text cell with a document text, a literal, or nothing.
    void Text(const TextRecord &text) {
        SOBeginTextCell(out_);
        PutOutStringKept(out_, text);
    }
    void Literal(const char *text) {
        SOBeginTextCell(out_);
        PutOutText(out_, text);
    }
    void Empty() { SOBeginTextCell(out_); }
    // A hyperlink's address, then "#" and the sub-address when it has one.
    void Hyperlink(const TextRecord &address, const TextRecord &subAddress);
    void YesNo(bool yes) { Literal(yes ? "Yes" : "No"); }
    // Row `row` of value table `table`, by its string id; past the table's
    // end, an empty text cell.
    void ValueName(int table, uint16_t row);
    // Durations and delays in tenths of a minute, and date variances in
    // working hours, as the duration formatting writes them.
    void Duration(uint16_t unit, uint32_t amount, bool estimated);
    // The format (MPP_DURATION_...) the cell's duration is shown in.
    void ShownAs(uint16_t format, bool estimated = false) { ShowDurationFormat(out_, format, estimated); }
    void Delay(uint8_t plain, uint32_t amount, uint16_t unit);
    void Variance(uint16_t day1, uint16_t time1, uint16_t day2, uint16_t time2);

private:
    HostOutput &out_;
};

}  // namespace mpp
