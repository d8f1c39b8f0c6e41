#include "format/project_props.h"

namespace mpp {
namespace {

constexpr uint32_t kProjectKey = 0x02400000;
// The project's start and finish: {u16 time, u16 day}.
constexpr uint16_t kStartKey = 0x0002;
constexpr uint16_t kFinishKey = 0x0003;
constexpr uint16_t kMinutesPerDayKey = 0x001D;   // u32
constexpr uint16_t kMinutesPerWeekKey = 0x001E;  // u32
constexpr uint16_t kDaysPerMonthKey = 0x138F;    // u16, Project 2000 and later saves
// u16 duration format; the work format (u16) follows at 0x0016.
constexpr uint16_t kDurationFormatKey = 0x0015;
constexpr uint32_t kEntryHead = 12;

// The value of the first entry of `key` whose size is `size`, widened; 0
// when the stream holds none. An entry is known by its size word right
// before the key, and its value must lie inside the stream.
bool FindEntry(const RecordView &bytes, uint16_t key, uint32_t size, uint32_t &value) {
    const uint32_t wanted = kProjectKey | key;
    const uint64_t length = bytes.Size();
    for (uint64_t at = 4; at + 8 + size <= length; ++at) {
        const auto place = static_cast<uint32_t>(at);
        if (bytes.U32(place) != wanted || bytes.U32(place - 4) != size) continue;
        value = size == 2 ? bytes.U16(place + 8) : bytes.U32(place + 8);
        return true;
    }
    return false;
}

uint16_t TimeOf(const RecordView &bytes, uint16_t key) {
    uint32_t point = 0;
    if (!FindEntry(bytes, key, 4, point)) return kNoTimeWord;
    return static_cast<uint16_t>(point & 0xFFFF);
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
    read.startTime = TimeOf(bytes, kStartKey);
    read.finishTime = TimeOf(bytes, kFinishKey);
    return read;
}

}  // namespace mpp
