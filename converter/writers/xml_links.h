// A task's predecessor links as its "Unique ID Predecessors" text holds
// them ("3FS+1 day,5SS", "2FF-50%"): each predecessor's unique ID, the
// link's type (FS when none is named) and its lag.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace mppdump {

// How long the program's units of work time are, in minutes.
struct WorkTime {
    double minutesPerDay = 480, minutesPerWeek = 2400, daysPerMonth = 20;
};

struct PredecessorLink {
    int64_t predecessorUid = 0;
    int type = 1;            // the XML's numbers: 0 FF, 1 FS, 2 SF, 3 SS
    int64_t lagTenths = 0;   // tenths of a minute; tenths of a percent for a percent lag
    int lagFormat = 7;       // the unit the lag is shown in (MPP_DURATION_...)
};

// At most this many links are read from one task's text.
inline constexpr std::size_t kMaxLinks = 4096;

// The links of `text`; a part that is not a link is left out.
std::vector<PredecessorLink> ReadLinks(std::string_view text, const WorkTime &time);

}  // namespace mppdump
