#include "format/project_props.h"

namespace mpp {
namespace {

constexpr uint32_t kProjectKey = 0x02400000;
constexpr uint32_t kEntryHead = 12;

// The project's keys, low words of 0x0240xxxx.
enum Key : uint16_t {
    kStartKey = 0x0002,              // moments {u16 time, u16 day}
    kFinishKey = 0x0003,
    kScheduleFromStartKey = 0x0004,  // u16, 1 from the start
    kCreationKey = 0x0006,
    kLastSavedKey = 0x0007,
    kCalendarNameKey = 0x000E,       // UTF-16 text
    kCurrencySymbolKey = 0x0010,     // UTF-16 text
    kCurrencyDigitsKey = 0x0012,     // u16
    kDurationFormatKey = 0x0015,     // u16
    kWorkUnitKey = 0x0016,           // u16
    kDefaultStartKey = 0x001C,       // u16 tenths of a minute
    kMinutesPerDayKey = 0x001D,      // u32
    kMinutesPerWeekKey = 0x001E,     // u32
    kDefaultFinishKey = 0x0021,      // u16 tenths of a minute
    kDaysPerMonthKey = 0x138F,       // u16, Project 2000 and later saves
};
// The longest text entry read: a calendar's name or a currency symbol.
constexpr uint32_t kMaxTextBytes = 512;
constexpr uint16_t kMaxDigits = 10;

// Where the value of the first entry of `key` whose size lies in
// [minSize, maxSize] starts, with that size; false when the stream holds
// none. An entry is known by its size word right before the key, and its
// value must lie inside the stream.
bool FindEntryAt(const RecordView &bytes, uint16_t key, uint32_t minSize, uint32_t maxSize,
                 uint32_t &valueAt, uint32_t &size) {
    const uint32_t wanted = kProjectKey | key;
    const uint64_t length = bytes.Size();
    for (uint64_t at = 4; at + 8 + minSize <= length; ++at) {
        const auto place = static_cast<uint32_t>(at);
        if (bytes.U32(place) != wanted) continue;
        const uint32_t claimed = bytes.U32(place - 4);
        if (claimed < minSize || claimed > maxSize || at + 8 + claimed > length) continue;
        valueAt = place + 8;
        size = claimed;
        return true;
    }
    return false;
}

// The value of the first entry of `key` whose size is `size` (2 or 4),
// widened.
bool FindEntry(const RecordView &bytes, uint16_t key, uint32_t size, uint32_t &value) {
    uint32_t at = 0, found = 0;
    if (!FindEntryAt(bytes, key, size, size, at, found)) return false;
    value = size == 2 ? bytes.U16(at) : bytes.U32(at);
    return true;
}

uint16_t TimeOf(const RecordView &bytes, uint16_t key) {
    uint32_t point = 0;
    if (!FindEntry(bytes, key, 4, point)) return kNoTimeWord;
    return static_cast<uint16_t>(point & 0xFFFF);
}

uint32_t PointOf(const RecordView &bytes, uint16_t key) {
    uint32_t point = kNoPoint;
    FindEntry(bytes, key, 4, point);
    return point;
}

uint16_t WordTime(const RecordView &bytes, uint16_t key) {
    uint32_t word = kNoTimeWord;
    FindEntry(bytes, key, 2, word);
    return static_cast<uint16_t>(word);
}

int32_t WordOrNone(const RecordView &bytes, uint16_t key, uint32_t limit) {
    uint32_t word = 0;
    if (!FindEntry(bytes, key, 2, word) || word > limit) return -1;
    return static_cast<int32_t>(word);
}

// A UTF-16 text entry up to its first NUL.
std::u16string TextOf(const RecordView &bytes, uint16_t key) {
    std::u16string text;
    uint32_t at = 0, size = 0;
    if (!FindEntryAt(bytes, key, 2, kMaxTextBytes, at, size)) return text;
    for (uint32_t i = 0; i + 2 <= size; i += 2) {
        const uint16_t character = bytes.U16(at + i);
        if (character == 0) break;
        text.push_back(static_cast<char16_t>(character));
    }
    return text;
}

}  // namespace

ProjectProps ReadProjectProps(CharStream *props) {
    ProjectProps read;
    if (props == nullptr) return read;
    const RecordView bytes = props->Whole();
    if (bytes.Size() < kEntryHead) return read;
    FindEntry(bytes, kMinutesPerDayKey, 4, read.minutesPerDay);
    FindEntry(bytes, kMinutesPerWeekKey, 4, read.minutesPerWeek);
    FindEntry(bytes, kDaysPerMonthKey, 2, read.daysPerMonth);
    FindEntry(bytes, kDurationFormatKey, 2, read.durationFormat);
    FindEntry(bytes, kWorkUnitKey, 2, read.workUnit);
    read.startTime = TimeOf(bytes, kStartKey);
    read.finishTime = TimeOf(bytes, kFinishKey);
    read.start = PointOf(bytes, kStartKey);
    read.finish = PointOf(bytes, kFinishKey);
    read.creation = PointOf(bytes, kCreationKey);
    read.lastSaved = PointOf(bytes, kLastSavedKey);
    read.defaultStartTime = WordTime(bytes, kDefaultStartKey);
    read.defaultFinishTime = WordTime(bytes, kDefaultFinishKey);
    read.scheduleFromStart = WordOrNone(bytes, kScheduleFromStartKey, 1);
    read.currencyDigits = WordOrNone(bytes, kCurrencyDigitsKey, kMaxDigits);
    read.currencySymbol = TextOf(bytes, kCurrencySymbolKey);
    read.calendarName = TextOf(bytes, kCalendarNameKey);
    return read;
}

}  // namespace mpp
