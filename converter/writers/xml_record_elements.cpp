/*
 * Turns the cells of task, resource and assignment records into schema elements, driven by tables
 * that pair an element with a field name and a kind of value. FindFields resolves a table against
 * a section's fields into a list of columns, WriteElements then walks table and list in step for
 * each record, and WriteElement converts one cell by its kind. The list matches its table by
 * position, so both calls must be given the same table. The order of a table is the order of the
 * output.
 */
#include "writers/xml_record_elements.h"

#include <cmath>
#include <string_view>

namespace mppdump {
namespace {

using K = XmlKind;

// Elements of a task before its links, in the schema's order.
constexpr XmlElement kTask[] = {
    {"UID", "Unique ID", K::Integer},
    {"ID", "ID", K::Integer},
    {"Name", "Task Name", K::Text},
    {"Type", "Type", K::TaskType},
    {"Contact", "Contact", K::Text},
    {"WBS", "WBS", K::Text},
    {"OutlineNumber", "Outline Number", K::Text},
    {"OutlineLevel", "Outline Level", K::Integer},
    {"Priority", "Priority", K::Integer},
    {"Start", "Start", K::DateTime},
    {"Finish", "Finish", K::DateTime},
    {"Duration", "Duration", K::Span},
    {"DurationFormat", "Duration", K::SpanFormat},
    {"Work", "Work", K::Span},
    {"Stop", "Stop", K::DateTime},
    {"Resume", "Resume", K::DateTime},
    {"EffortDriven", "Effort Driven", K::YesNo},
    {"Recurring", "Recurring", K::YesNo},
    {"OverAllocated", "Overallocated", K::YesNo},
    {"Estimated", "Duration", K::Estimated},
    {"Milestone", "Milestone", K::YesNo},
    {"Summary", "Summary", K::YesNo},
    {"Critical", "Critical", K::YesNo},
    {"EarlyStart", "Early Start", K::DateTime},
    {"EarlyFinish", "Early Finish", K::DateTime},
    {"LateStart", "Late Start", K::DateTime},
    {"LateFinish", "Late Finish", K::DateTime},
    {"FreeSlack", "Free Slack", K::Tenths},
    {"TotalSlack", "Total Slack", K::Tenths},
    {"FixedCost", "Fixed Cost", K::Money},
    {"FixedCostAccrual", "Fixed Cost Accrual", K::Accrual},
    {"PercentComplete", "% Complete", K::Percent},
    {"PercentWorkComplete", "% Work Complete", K::Percent},
    {"Cost", "Cost", K::Money},
    {"OvertimeCost", "Overtime Cost", K::Money},
    {"OvertimeWork", "Overtime Work", K::Span},
    {"ActualStart", "Actual Start", K::DateTime},
    {"ActualFinish", "Actual Finish", K::DateTime},
    {"ActualDuration", "Actual Duration", K::Span},
    {"ActualCost", "Actual Cost", K::Money},
    {"ActualOvertimeCost", "Actual Overtime Cost", K::Money},
    {"ActualWork", "Actual Work", K::Span},
    {"ActualOvertimeWork", "Actual Overtime Work", K::Span},
    {"RegularWork", "Regular Work", K::Span},
    {"RemainingDuration", "Remaining Duration", K::Span},
    {"RemainingCost", "Remaining Cost", K::Money},
    {"RemainingWork", "Remaining Work", K::Span},
    {"RemainingOvertimeCost", "Remaining Overtime Cost", K::Money},
    {"RemainingOvertimeWork", "Remaining Overtime Work", K::Span},
    {"ConstraintType", "Constraint Type", K::Constraint},
    {"ConstraintDate", "Constraint Date", K::DateTime},
    {"Deadline", "Deadline", K::DateTime},
    {"LevelingDelay", "Leveling Delay", K::Tenths},
    {"LevelingDelayFormat", "Leveling Delay", K::SpanFormat},
    {"Hyperlink", "Hyperlink", K::Text},
    {"HyperlinkAddress", "Hyperlink Address", K::Text},
    {"HyperlinkSubAddress", "Hyperlink SubAddress", K::Text},
    {"HideBar", "Hide Bar", K::YesNo},
    {"Rollup", "Rollup", K::YesNo},
};

// Two elements may share a field: "Baseline Duration" gives both the length and the format it is
// shown in.
constexpr XmlElement kTaskBaseline[] = {
    {"Start", "Baseline Start", K::DateTime},       {"Finish", "Baseline Finish", K::DateTime},
    {"Duration", "Baseline Duration", K::Span},     {"DurationFormat", "Baseline Duration", K::SpanFormat},
    {"Work", "Baseline Work", K::Span},             {"Cost", "Baseline Cost", K::Money},
};

// The rate fields are read twice, once as a number and once for the unit at the end of their text.
// A new row must go where the schema places its element, as nothing sorts the table later.
constexpr XmlElement kResource[] = {
    {"UID", "Unique ID", K::Integer}, {"ID", "ID", K::Integer}, {"Name", "Resource Name", K::Text},
    {"Initials", "Initials", K::Text},
    {"Code", "Code", K::Text},
    {"Group", "Group", K::Text},
    {"EmailAddress", "Email Address", K::Text},
    {"Hyperlink", "Hyperlink", K::Text},
    {"HyperlinkAddress", "Hyperlink Address", K::Text},
    {"HyperlinkSubAddress", "Hyperlink SubAddress", K::Text},
    {"MaxUnits", "Max Units", K::Fraction},
    {"OverAllocated", "Overallocated", K::YesNo},
    {"AvailableFrom", "Available From", K::DateTime},
    {"AvailableTo", "Available To", K::DateTime},
    {"CanLevel", "Can Level", K::YesNo},
    {"AccrueAt", "Accrue At", K::Accrual},
    {"Work", "Work", K::Span},
    {"RegularWork", "Regular Work", K::Span},
    {"OvertimeWork", "Overtime Work", K::Span},
    {"ActualWork", "Actual Work", K::Span},
    {"RemainingWork", "Remaining Work", K::Span},
    {"ActualOvertimeWork", "Actual Overtime Work", K::Span},
    {"RemainingOvertimeWork", "Remaining Overtime Work", K::Span},
    {"PercentWorkComplete", "% Work Complete", K::Percent},
    {"StandardRate", "Standard Rate", K::Decimal},
    {"StandardRateFormat", "Standard Rate", K::RateFormat},
    {"Cost", "Cost", K::Money},
    {"OvertimeRate", "Overtime Rate", K::Decimal},
    {"OvertimeRateFormat", "Overtime Rate", K::RateFormat},
    {"OvertimeCost", "Overtime Cost", K::Money},
    {"CostPerUse", "Cost Per Use", K::Money},
    {"ActualCost", "Actual Cost", K::Money},
    {"ActualOvertimeCost", "Actual Overtime Cost", K::Money},
    {"RemainingCost", "Remaining Cost", K::Money},
    {"RemainingOvertimeCost", "Remaining Overtime Cost", K::Money},
};

constexpr XmlElement kResourceBaseline[] = {{"Work", "Baseline Work", K::Span}, {"Cost", "Baseline Cost", K::Money}};

// After UID, TaskUID and ResourceUID, which the writer gives.
constexpr XmlElement kAssignment[] = {
    {"PercentWorkComplete", "% Work Complete", K::Percent}, {"ActualCost", "Actual Cost", K::Money},
    {"ActualFinish", "Actual Finish", K::DateTime},
    {"ActualOvertimeCost", "Actual Overtime Cost", K::Money},
    {"ActualOvertimeWork", "Actual Overtime Work", K::Span},
    {"ActualStart", "Actual Start", K::DateTime},
    {"ActualWork", "Actual Work", K::Span},
    {"Confirmed", "Confirmed", K::YesNo},
    {"Cost", "Cost", K::Money},
    {"Delay", "Delay", K::Tenths},
    {"Finish", "Finish", K::DateTime},
    {"Hyperlink", "Hyperlink", K::Text},
    {"HyperlinkAddress", "Hyperlink Address", K::Text},
    {"HyperlinkSubAddress", "Hyperlink SubAddress", K::Text},
    {"LevelingDelay", "Leveling Delay", K::Tenths},
    {"LevelingDelayFormat", "Leveling Delay", K::SpanFormat},
    {"Overallocated", "Overallocated", K::YesNo},
    {"OvertimeCost", "Overtime Cost", K::Money},
    {"OvertimeWork", "Overtime Work", K::Span},
    {"RegularWork", "Regular Work", K::Span},
    {"RemainingCost", "Remaining Cost", K::Money},
    {"RemainingOvertimeCost", "Remaining Overtime Cost", K::Money},
    {"RemainingOvertimeWork", "Remaining Overtime Work", K::Span},
    {"RemainingWork", "Remaining Work", K::Span},
    {"Start", "Start", K::DateTime},
    {"Units", "Units", K::Fraction},
    {"Work", "Work", K::Span},
    {"WorkContour", "Work Contour", K::Contour},
};

// A single row, so an assignment's baseline carries its work and nothing else.
constexpr XmlElement kAssignmentBaseline[] = {{"Work", "Baseline Work", K::Span}};

// A word as a cell's text spells it, and the number the schema has for it. Numbers must not be
// negative, because WriteWord takes a negative one as no match.
struct Word {
    const char *text;
    int number;
};
constexpr Word kTaskTypes[] = {{"Fixed Units", 0}, {"Fixed Duration", 1}, {"Fixed Work", 2}};
constexpr Word kConstraints[] = {{"As Soon As Possible", 0},    {"As Late As Possible", 1},
                                 {"Must Start On", 2},          {"Must Finish On", 3},
                                 {"Start No Earlier Than", 4},  {"Start No Later Than", 5},
                                 {"Finish No Earlier Than", 6}, {"Finish No Later Than", 7}};
// Counted from 1, unlike the task types, constraints and contours, which start at 0.
constexpr Word kAccruals[] = {{"Start", 1}, {"End", 2}, {"Prorated", 3}};
constexpr Word kContours[] = {{"Flat", 0},       {"Back Loaded", 1}, {"Front Loaded", 2},
                              {"Double Peak", 3}, {"Early Peak", 4},  {"Late Peak", 5},
                              {"Bell", 6},        {"Turtle", 7},      {"Contoured", 8}};
// The slash is part of each text because RateFormatOf cuts the cell's text from its last slash on.
// Long and short spellings lead to the same number, as "/hr" and "/h" both give 2.
constexpr Word kRateUnits[] = {{"/min", 1}, {"/hr", 2}, {"/day", 3}, {"/wk", 4}, {"/mon", 5}, {"/yr", 7},
                               {"/m", 1},   {"/h", 2},  {"/d", 3},   {"/w", 4},  {"/mo", 5},  {"/y", 7}};

// N is deduced from the table, so rows can be added without keeping a count. The match is exact
// and case-sensitive, and -1 means the text is not listed.
template <std::size_t N>
int WordNumber(const Word (&words)[N], std::string_view text) {
    for (const Word &w : words)
        if (text == w.text) return w.number;
    return -1;
}

// The last slash is the one that counts, so an earlier one in the text does no harm: "$20.00/hr"
// is cut to "/hr" and gives 2. A text without a slash gives -1, and then no format is written.
int RateFormatOf(std::string_view text) {
    const std::size_t slash = text.rfind('/');
    if (slash == std::string_view::npos) return -1;
    return WordNumber(kRateUnits, text.substr(slash));
}

// Tests the size of a value, not whether it has a fraction. Below 9e15 a double still holds whole
// numbers exactly (the limit is 2^53, about 9.007e15), and std::llround cannot overflow.
bool Whole(double value) { return std::isfinite(value) && std::fabs(value) < 9e15; }

void WriteWord(XmlOut &out, const char *element, int number) {
    if (number >= 0) out.Number(element, number);
}

}  // namespace

// The spans point at constant tables of static storage, so callers may keep them for as long as
// the program runs.
std::span<const XmlElement> TaskElements() { return kTask; }
std::span<const XmlElement> TaskBaseline() { return kTaskBaseline; }
std::span<const XmlElement> ResourceElements() { return kResource; }
std::span<const XmlElement> ResourceBaseline() { return kResourceBaseline; }
std::span<const XmlElement> AssignmentElements() { return kAssignment; }
std::span<const XmlElement> AssignmentBaseline() { return kAssignmentBaseline; }

// The result has one entry for each element, in the table's order. Elements that share a field get
// the same column, as Duration, DurationFormat and Estimated of a task do.
std::vector<std::size_t> FindFields(std::span<const XmlElement> elements, const std::vector<mpphost::Field> &fields) {
    std::vector<std::size_t> at(elements.size(), kNoField);
    for (std::size_t e = 0; e < elements.size(); ++e)
        for (std::size_t f = 0; f < fields.size(); ++f)
            if (fields[f].name == elements[e].field) {
                // The first field of a name wins when a section repeats it.
                at[e] = f;
                break;
            }
    return at;
}

// The estimate bit is taken off for the test only and comes back in the result, so an estimated
// format in days is returned unchanged. The range test relies on the constants from minutes to
// elapsed months having no unlisted value between them.
int SchemaDurationFormat(int format) {
    const int unit = format & ~MPP_DURATION_ESTIMATED;
    const bool listed = (unit >= MPP_DURATION_MINUTES && unit <= MPP_DURATION_ELAPSED_MONTHS) ||
                        unit == MPP_DURATION_PERCENT || unit == MPP_DURATION_ELAPSED_PERCENT;
    return listed ? format : 0;
}

int DurationFormatOf(const mpphost::Cell &cell) {
    const int unit = cell.handed.durationFormat & ~MPP_DURATION_ESTIMATED;
    // Without a unit there is no format, even when the text ends in "?", so the mark alone never
    // makes one.
    if (unit == MPP_DURATION_NONE) return 0;
    // Either sign of an estimate is enough: the bit in the format or the "?" in a text such as "1
    // day?".
    const bool estimated = (cell.handed.durationFormat & MPP_DURATION_ESTIMATED) != 0 ||
                           (!cell.text.empty() && cell.text.back() == '?');
    return SchemaDurationFormat(unit | (estimated ? MPP_DURATION_ESTIMATED : 0));
}

void WriteElement(XmlOut &out, const XmlElement &element, const mpphost::Cell &cell) {
    const char *name = element.element;
    // From here on `number` guards each numeric case: a cell with no value, or one that is
    // infinite, NaN or too large, writes no element.
    const bool number = cell.value && Whole(*cell.value);
    const double value = number ? *cell.value : 0;
    switch (element.kind) {
    case K::Integer: if (number) out.Number(name, std::llround(value)); break;
    case K::Text: if (!cell.text.empty()) out.Text(name, cell.text, 512); break;
    case K::DateTime:
        if (const ShortText date = XmlDateTimeText(cell.date); !date.Empty()) out.Plain(name, date.View());
        break;
    case K::Span: if (number) out.Plain(name, IsoDurationText(value).View()); break;
    case K::SpanFormat:
        if (const int format = DurationFormatOf(cell); format != 0) out.Number(name, format);
        break;
    case K::Estimated:
        // The flag is written as 0 or 1 whenever the cell has text. The "?" is tested again
        // because DurationFormatOf returns 0 for a cell without a unit, which would hide the
        // estimate.
        if (!cell.text.empty()) out.Flag(name, (DurationFormatOf(cell) & MPP_DURATION_ESTIMATED) != 0 || cell.text.back() == '?');
        break;
    // The cell counts currency units and the element hundredths of one, kept to two decimals:
    // 12.34567 becomes 123456.7, is rounded to 123457 and written as 1234.57.
    case K::Money: if (number) out.Decimal(name, std::round(value * 10000) / 100); break;
    case K::Decimal: if (number) out.Decimal(name, value); break;
    case K::Percent: if (number) out.Number(name, std::llround(value)); break;
    // The cell holds a percentage, so 50 is written as 0.5.
    case K::Fraction: if (number) out.Decimal(name, value / 100); break;
    // Any text other than "Yes" and "No" gives -1, and WriteWord then writes nothing; an unknown
    // answer is not turned into a 0.
    case K::YesNo: WriteWord(out, name, cell.text == "Yes" ? 1 : cell.text == "No" ? 0 : -1); break;
    case K::TaskType: WriteWord(out, name, WordNumber(kTaskTypes, cell.text)); break;
    case K::Constraint: WriteWord(out, name, WordNumber(kConstraints, cell.text)); break;
    case K::Accrual: WriteWord(out, name, WordNumber(kAccruals, cell.text)); break;
    // The cell counts hours, and an hour is 600 tenths of a minute, so 2.5 becomes 1500. The
    // tighter limit keeps the product below 6e11.
    case K::Tenths: if (number && std::fabs(value) < 1e9) out.Number(name, std::llround(value * 600)); break;
    case K::RateFormat: WriteWord(out, name, RateFormatOf(cell.text)); break;
    case K::Contour: WriteWord(out, name, WordNumber(kContours, cell.text)); break;
    }
}

void WriteElements(XmlOut &out, std::span<const XmlElement> elements, const std::vector<std::size_t> &at,
                   const mpphost::Record &record) {
    // A record may have fewer cells than the section has fields. kNoField is the largest
    // std::size_t, so the comparison with the record's size also skips elements whose field is
    // absent.
    for (std::size_t e = 0; e < elements.size() && e < at.size(); ++e)
        if (at[e] < record.size()) WriteElement(out, elements[e], record[at[e]]);
}

bool AnyHeld(const std::vector<std::size_t> &at, const mpphost::Record &record) {
    for (const std::size_t i : at) {
        if (i >= record.size()) continue;
        const mpphost::Cell &cell = record[i];
        // Text does not count, because a cell that shows "0 hrs" has text but a value of 0. A date
        // counts whenever it is there.
        if (!cell.date.empty() || (cell.value && *cell.value != 0)) return true;
    }
    return false;
}

}  // namespace mppdump
