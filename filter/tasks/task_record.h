// The current task record: one task as a reader decodes it and the task
// output renders it.
#pragma once

#include <cstdint>

#include "interface/text_record.h"

namespace mpp {

// A time-of-day word and a day word; a day of 0 or 65535 means no date.
struct DateMember {
    uint16_t time = 0;
    uint16_t day = 0;
};

// Twelve bytes whose first eight hold the value: in Project 98 records an
// unsigned 64-bit amount (native order; its first four bytes are the
// 32-bit amount), in Project 2000 records the eight stored bytes of a
// little-endian double.
struct ValueArea {
    uint8_t bytes[12] = {};
};

void SetAmount(ValueArea &area, uint64_t amount);
uint64_t Amount(const ValueArea &area);

struct TaskRecord {
    uint32_t taskId = 0;
    uint32_t uniqueId = 0;
    TextRecord name;
    uint32_t outlineLevel = 0;
    char outlineNumber[34] = {};
    uint8_t blankRow = 0;
    uint32_t highlightName = 0;
    uint8_t queryMark = 0;

    DateMember date2, date3, date12, date13, date15, date16, date22, date23, date24, date25,
        date55, date57, date70, date71;

    uint32_t duration1 = 0;
    uint16_t durationUnit1 = 0;
    uint32_t duration18 = 0;
    uint16_t durationUnit18 = 0;
    uint32_t duration19 = 0;
    uint32_t duration20 = 0;
    uint32_t ratio8 = 0;
    uint32_t ratio9 = 0;
    uint32_t delay28 = 0;
    uint16_t delayUnit28 = 0;
    uint32_t hours26 = 0;
    uint32_t hours27 = 0;

    ValueArea work5, work29, work30, work31, work32, work33, work34, work35, work36;
    ValueArea cost6, cost37, cost38, cost39, cost40, cost41, cost42, cost43, cost45;

    uint16_t choice7 = 0;
    uint16_t choice54 = 0;
    uint16_t choice76 = 0;
    uint16_t choice44 = 0;
    uint8_t yesNo58 = 0, yesNo59 = 0, yesNo60 = 0, yesNo61 = 0, yesNo62 = 0, yesNo64 = 0,
            yesNo65 = 0, yesNo69 = 0, yesNo73 = 0, yesNo74 = 0;
    uint32_t flagWord = 0;
    uint32_t customFlags = 0;
    uint32_t predecessorUid = 0;
    uint32_t successorUid = 0;
    uint32_t count66 = 0;

    TextRecord text56, codeText, subprojectText, hyperlinkText, hyperlinkAddress,
        hyperlinkSubAddress, notes;

    ValueArea customCost[10];
    uint16_t customDateDay[10] = {};
    uint16_t customDateTime[10] = {};
    uint32_t customDuration[10] = {};
    uint16_t customDurationUnit[10] = {};
    uint16_t pairSecondDate[10] = {};
    ValueArea customNumber[20];
    uint16_t pairFirstDate[10] = {};
    TextRecord customText[30];
};

// Releases every text the record holds.
void ReleaseTaskTexts(TaskRecord &task);

}  // namespace mpp
