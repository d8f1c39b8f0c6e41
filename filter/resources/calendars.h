// The names of resources' base calendars. A resource names its own
// calendar by number; what is shown is the name of the calendar that one is
// based on. Project 98 keeps calendar records with their base calendar's
// number; Project 2000 keeps, in each calendar's record, the key under
// which the base calendar's name is stored.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "format/compound_file.h"
#include "input/text_record.h"

namespace mpp {

// Project 98: one entry per record of "TBkndCal/FixFix   0".
struct Calendar98 {
    uint32_t number = 0;
    uint32_t baseNumber = 0;
    uint32_t third = 0;
    uint16_t keptWord = 0;
    TextRecord name;
};

struct CalendarTable98 {
    bool exists = false;  // a record was read
    std::vector<Calendar98> entries;
    uint32_t capacity = 0;  // grows by 10, as entries are allocated
    std::unordered_map<uint32_t, std::size_t> firstByNumber;
};

// Reads every calendar record, from offset 108 to the end of the stream.
void ReadCalendars98(CalendarTable98 &table, CharStream &fixed, CharStream *variable);

// The name of the base calendar of calendar `calendarNumber`, or null when
// the calendar, its base calendar or the name is missing.
const TextRecord *BaseCalendarName98(const CalendarTable98 &table, uint32_t calendarNumber);

// Project 2000: the calendar index and the names, each found once.
struct CalendarNames2000 {
    bool built = false;
    std::unordered_map<uint32_t, uint32_t> nameKeyByNumber;  // the first usable entry
    std::unordered_map<uint16_t, uint32_t> namePositionByKey;  // the first name item
};

// Reads the name of the base calendar of calendar `calendarNumber` into
// `name`; leaves it absent when any part is missing.
void ReadBaseCalendarName2000(CalendarNames2000 &names, DocumentObjects &objects,
                              uint32_t calendarNumber, TextRecord &name);

}  // namespace mpp
