/*
 * Builds the shown form of a time or a duration and hands it to the host. Both Show functions
 * return early when the host has no routine for it, and each fills the half of the form it does
 * not use with its "none" value.
 */
#include "output/shown_forms.h"

namespace mpp {

namespace {

constexpr uint16_t kTenthsPerDay = 24 * 60 * 10;

}  // namespace

void ShowTimeOfDay(HostOutput &out, uint16_t timeWord) {
    if (out.shownForm == nullptr) return;
    MppShownForm form{};
    form.size = sizeof form;
    // Tenths are cut off: 4805 gives minute 480, which is 08:00. From 14400 up the word is no time
    // of day.
    form.minuteOfDay = timeWord < kTenthsPerDay ? static_cast<uint16_t>(timeWord / 10) : uint16_t{MPP_NO_TIME};
    form.durationFormat = MPP_DURATION_NONE;
    SOShownForm(out, form);
}

double MinutesPerUnit(uint16_t format, const WorkingTime &time) {
    switch (format) {
        case MPP_DURATION_MINUTES:
        case MPP_DURATION_ELAPSED_MINUTES: return 1;
        case MPP_DURATION_HOURS:
        case MPP_DURATION_ELAPSED_HOURS: return 60;
        case MPP_DURATION_DAYS: return time.minutesPerDay;
        case MPP_DURATION_ELAPSED_DAYS: return 24 * 60;
        case MPP_DURATION_WEEKS: return time.minutesPerWeek;
        case MPP_DURATION_ELAPSED_WEEKS: return 7 * 24 * 60;
        // Widened before multiplying, so large settings cannot wrap in 32 bits; the defaults give
        // 20 * 480 = 9600.
        case MPP_DURATION_MONTHS: return static_cast<double>(time.daysPerMonth) * time.minutesPerDay;
        case MPP_DURATION_ELAPSED_MONTHS: return 30 * 24 * 60;
        default: return 0;
    }
}

void ShowDurationFormat(HostOutput &out, uint16_t format, bool estimated) {
    if (out.shownForm == nullptr) return;
    if (format == MPP_DURATION_NONE) format = out.workingTime.durationFormat;
    const double minutes = MinutesPerUnit(format, out.workingTime);
    // Also stops a unit whose working time is 0, not just an unknown format.
    if (minutes <= 0) return;
    MppShownForm form{};
    form.size = sizeof form;
    form.minuteOfDay = MPP_NO_TIME;
    form.durationFormat = static_cast<uint16_t>(format + (estimated ? MPP_DURATION_ESTIMATED : 0));
    form.minutesPerUnit = minutes;
    SOShownForm(out, form);
}

}  // namespace mpp
