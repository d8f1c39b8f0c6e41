#include "output/duration_format.h"

#include "output/host_output.h"
#include "output/text_output.h"

namespace mpp {
namespace {

static_assert(MPP_TIME_UNIT_COUNT == 4, "a word for each TimeUnit");

std::array<UnitWords, MPP_TIME_UNIT_COUNT> MakeWords() {
    std::array<UnitWords, MPP_TIME_UNIT_COUNT> all;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string word = MPP_TIME_UNITS[i].word;
        std::string capital = word;
        if (!capital.empty() && capital[0] >= 'a' && capital[0] <= 'z')
            capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
        all[i] = {" " + word, " e" + word, " " + word + "?", " " + capital};
    }
    return all;
}

void ValueWithSuffix(HostOutput &out, float value, const std::string &suffix) {
    SOBeginValueCell(out, &value);
    PutOutText(out, suffix.c_str());
}

TimeUnit DelayUnitOf(uint16_t unit) {
    switch (unit) {
        case 5:
        case 6: return TimeUnit::Hours;
        case 7:
        case 8: return TimeUnit::Days;
        case 10: return TimeUnit::Weeks;
        default: return TimeUnit::Minutes;
    }
}

// Working hours of a point: 8 a day, with the two days that end each
// seven-day week counting as the start of the next working day.
float PointHours(uint16_t day, uint16_t time, float &weeks) {
    float hours = 8.0f * day + static_cast<float>(time / 600);
    // The week number lets VarianceHours take out 16 weekend hours per week crossed. At time 0,
    // days 7, 8 and 9 all give 72 hours: 56 + 16, 64 + 8 and 72.
    weeks = static_cast<float>(day / 7);
    if (day % 7 == 0) hours += 16;
    if (day % 7 == 1) hours += 8;
    return hours;
}

}  // namespace

const std::array<UnitWords, MPP_TIME_UNIT_COUNT> kUnitWords = MakeWords();

double TenthsOf(TimeUnit unit) { return MPP_TIME_UNITS[static_cast<std::size_t>(unit)].tenthsOfMinute; }

void PutOutDuration(HostOutput &out, uint16_t unit, uint32_t amount, bool estimated) {
    const UnitWords &hours = WordsOf(TimeUnit::Hours);
    if (amount == 0) {
        SOBeginTextCell(out);
        PutOutText(out, "0");
        PutOutText(out, hours.plain.c_str());
        return;
    }
    if (unit == 3)
        return ValueWithSuffix(out, static_cast<float>(amount / TenthsOf(TimeUnit::Minutes)),
                               WordsOf(TimeUnit::Minutes).capitalised);
    ValueWithSuffix(out, static_cast<float>(amount / TenthsOf(TimeUnit::Hours)),
                    estimated ? hours.estimated : hours.plain);
}

void PutOutDelay(HostOutput &out, uint8_t plain, uint32_t amount, uint16_t unit) {
    const TimeUnit u = DelayUnitOf(unit);
    const UnitWords &words = WordsOf(u);
    ValueWithSuffix(out, static_cast<float>(amount / TenthsOf(u)), plain != 0 ? words.plain : words.elapsed);
}

float VarianceHours(uint16_t day1, uint16_t time1, uint16_t day2, uint16_t time2) {
    if (day1 == day2 && time1 == time2) return 0;
    // A day of 0 or 0xFFFF at either point gives no variance instead of a meaningless large one.
    if (day1 == 0 || day1 == 0xFFFF || day2 == 0 || day2 == 0xFFFF) return 0;
    float weeks1 = 0, weeks2 = 0;
    const float h1 = PointHours(day1, time1, weeks1);
    const float h2 = PointHours(day2, time2, weeks2);
    // From day 5 to day 9 at time 0: 72 - 40 = 32, less 16 for one week crossed, leaves 16 hours,
    // two working days.
    return (h1 - h2) - 16.0f * (weeks1 - weeks2);
}

void PutOutVariance(HostOutput &out, uint16_t day1, uint16_t time1, uint16_t day2, uint16_t time2) {
    ValueWithSuffix(out, VarianceHours(day1, time1, day2, time2), WordsOf(TimeUnit::Hours).plain);
}

}  // namespace mpp
