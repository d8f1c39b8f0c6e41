// The custom fields every entity has: ten costs, dates, durations (with
// their units), finishes and starts, twenty numbers and thirty texts.
#pragma once

#include <cstdint>

#include "format/stored_values.h"
#include "input/text_record.h"

namespace mpp {

struct CustomValues {
    ValueArea cost[10];
    DateMember date[10];
    uint32_t duration[10] = {};
    uint16_t durationUnit[10] = {};
    DateMember finish[10];
    ValueArea number[20];
    DateMember start[10];
    TextRecord text[30];
};

}  // namespace mpp
