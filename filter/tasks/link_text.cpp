#include "tasks/link_text.h"

#include <charconv>
#include <cmath>

#include "output/shown_forms.h"
#include "output/text_output.h"

namespace mpp {
namespace {

void PutOutNumber(HostOutput &out, uint32_t value) {
    char digits[16];
    *std::to_chars(digits, digits + sizeof digits - 1, value).ptr = '\0';
    PutOutText(out, digits);
}

void PutOutType(HostOutput &out, uint16_t type) {
    static constexpr const char *kNames[] = {"FF", "FS", "SF", "SS"};
    // A type of 4 or more adds no letters; the link's number still stands.
    if (type < 4) PutOutText(out, kNames[type]);
}

// The words of a lag's format, singular and plural, as the program writes
// them after the amount.
struct LagWords {
    uint16_t format;
    const char *one;
    const char *many;
};
constexpr LagWords kLagWords[] = {
    {MPP_DURATION_MINUTES, " min", " mins"},         {MPP_DURATION_ELAPSED_MINUTES, " emin", " emins"},
    {MPP_DURATION_HOURS, " hr", " hrs"},             {MPP_DURATION_ELAPSED_HOURS, " ehr", " ehrs"},
    {MPP_DURATION_DAYS, " day", " days"},            {MPP_DURATION_ELAPSED_DAYS, " eday", " edays"},
    {MPP_DURATION_WEEKS, " wk", " wks"},             {MPP_DURATION_ELAPSED_WEEKS, " ewk", " ewks"},
    {MPP_DURATION_MONTHS, " mon", " mons"},          {MPP_DURATION_ELAPSED_MONTHS, " emon", " emons"},
};

// The amount with at most two decimals, none for a whole number.
void PutOutAmount(HostOutput &out, double amount) {
    const double hundredths = std::round(amount * 100);
    if (!(hundredths < 4e9)) {  // beyond what a lag can hold, or not a number
        PutOutText(out, "0");
        return;
    }
    const auto whole = static_cast<uint32_t>(hundredths / 100);
    const auto fraction = static_cast<uint32_t>(hundredths - whole * 100.0);
    PutOutNumber(out, whole);
    if (fraction == 0) return;
    SOAppendChar(out, '.');
    SOAppendChar(out, static_cast<uint16_t>('0' + fraction / 10));
    if (fraction % 10 != 0) SOAppendChar(out, static_cast<uint16_t>('0' + fraction % 10));
}

// The lag (tenths of a minute) in the format stored with it, counted with
// the project's working time: "1 day", "2.5 wks", "50%". An estimate's
// format is shown as its plain one; a format the program does not have
// shows hours.
void PutOutLag(HostOutput &out, uint32_t magnitude, uint16_t stored) {
    const uint16_t format =
        stored >= MPP_DURATION_ESTIMATED ? static_cast<uint16_t>(stored - MPP_DURATION_ESTIMATED) : stored;
    if (format == MPP_DURATION_PERCENT || format == MPP_DURATION_ELAPSED_PERCENT) {
        PutOutAmount(out, magnitude / 10.0);  // tenths of a percent, as the lag's tenths of a minute
        PutOutText(out, format == MPP_DURATION_PERCENT ? "%" : "e%");
        return;
    }
    const LagWords *words = &kLagWords[2];  // hours
    for (const LagWords &entry : kLagWords)
        if (entry.format == format) words = &entry;
    const double perUnit = MinutesPerUnit(words->format, out.workingTime);
    const double amount = static_cast<double>(magnitude) / 10 / perUnit;
    PutOutAmount(out, amount);
    PutOutText(out, std::round(amount * 100) == 100 ? words->one : words->many);
}

}  // namespace

// "3", "3SS", "3FS+1 day": the other task, the link's type unless it is
// finish-to-start without a lag, and the lag.
void PutOutLinks(HostOutput &out, std::span<const LinkItem> items) {
    constexpr uint16_t kFinishToStart = 1;
    bool first = true;
    for (const LinkItem &item : items) {
        if (item.type == kHiddenLink) continue;
        if (!first) SOAppendChar(out, ',');
        first = false;
        PutOutNumber(out, item.uniqueId);
        if (item.type != kFinishToStart || item.lag != 0) PutOutType(out, item.type);
        if (item.lag != 0) {
            SOAppendChar(out, item.lag > 0 ? '+' : '-');
            const uint32_t magnitude = item.lag > 0 ? static_cast<uint32_t>(item.lag)
                                                    : 0u - static_cast<uint32_t>(item.lag);
            PutOutLag(out, magnitude, item.lagUnit);
        }
    }
}

}  // namespace mpp
