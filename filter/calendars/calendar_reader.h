// Every calendar of a file: its unique ID, its name, its base calendar,
// the resource whose calendar it is, the days of its week and its
// exceptions. Base calendars come first, each group in the file's order.
//
// Project 98: the 36-byte records of "TBkndCal/FixFix   0" from offset
// 108: u32 unique ID, u32 base calendar (0xFFFFFFFF: a base calendar), u32
// resource (0xFFFFFFFF: none), the name's reference at 20 and the working
// times' reference at 32 into "FixDeferFix   0" (stored complemented). The
// working times' reference names a 12-byte chained value whose third word
// is the complemented reference of the block of working times
// (calendars/calendar_days.h).
//
// Project 2000: "FixedMeta" lists, in 10-byte entries from offset 16, the
// position of each calendar's record in "FixedData" (at 4) and the members
// the record holds (the u16 at 8; an entry without the base calendar's,
// 0x0002, is an empty calendar and passed over). The record: u32 unique ID,
// u32 base calendar, u32 resource, as above (a base of 0, as later
// programs write it, also marks a base calendar); the leading reserved
// records carry negative IDs. "VarMeta" keys the calendar's items by its unique ID: type
// 0x0100 its name, type 0x0300 its block of working times, each a u32 byte
// length and the bytes in "Var2Data".
//
// A calendar that keeps no working times has the program's standard week
// (a base calendar) or its base calendar's days (a resource calendar). A
// resource calendar is sent without a name: the program names it after its
// resource.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calendars/calendar_days.h"
#include "format/compound_file.h"

namespace mpp {

inline constexpr uint32_t kNoCalendar = 0xFFFFFFFF;
// No file keeps more calendars than this; the rest are passed over.
inline constexpr uint32_t kMostCalendars = 65536;

struct FileCalendar {
    uint32_t uniqueId = 0;
    uint32_t baseUniqueId = kNoCalendar;
    uint32_t resourceUniqueId = kNoCalendar;
    std::string name;  // UTF-8
    CalendarTimes times;
    bool IsBase() const { return baseUniqueId == kNoCalendar; }
};

std::vector<FileCalendar> ReadFileCalendars98(DocumentObjects &objects);
std::vector<FileCalendar> ReadFileCalendars2000(DocumentObjects &objects);

// UTF-8 of UTF-16 characters, up to the first 0; an unpaired surrogate
// becomes U+FFFD.
std::string Utf8Of(const std::vector<uint16_t> &characters);

}  // namespace mpp
