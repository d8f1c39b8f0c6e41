// One resource as the readers of both versions leave it and the resource
// output writes it.
#pragma once

#include <cstdint>

#include "format/custom_values.h"
#include "format/stored_values.h"
#include "input/text_record.h"

namespace mpp {

// Fields whose meaning the scheduling program's own exports have not yet
// settled keep the name of the column they fill, prefixed with shownAs.
struct ResourceRecord {
    uint32_t id = 0;
    uint32_t uniqueId = 0;
    // A row the index lacks: sent as empty cells.
    bool blankRow = false;

    TextRecord name, initials, group, code, emailAddress, hyperlinkText, hyperlinkAddress,
        hyperlinkSubAddress;
    // The name of the base calendar of the resource's own calendar
    // (`calendarNumber`), which the readers look up; "NA" is shown where the
    // file gives no calendar to look in.
    TextRecord baseCalendarName;
    bool baseCalendarNotAvailable = false;
    uint32_t calendarNumber = 0;

    uint8_t accrueAt = 0;   // a row of the cost accrual names
    uint8_t workgroup = 0;  // a row of the workgroup names
    bool canLevel = false;
    bool overallocated = false;
    uint32_t customFlagBits = 0;  // Flag1..10 in bits 6..15, Flag11..20 in bits 21..30

    DateMember availableFrom, availableTo;
    // Rates: the stored little-endian doubles of both versions.
    ValueArea standardRate, overtimeRate;
    uint16_t standardRateUnit = 0, overtimeRateUnit = 0;
    // Amounts as the version stores them (see ValueArea).
    ValueArea maxUnits, work, actualWork, baselineWork, overtimeWork, remainingWork, regularWork,
        actualOvertimeWork, remainingOvertimeWork;
    ValueArea costPerUse, cost, actualCost, baselineCost, remainingCost, overtimeCost,
        actualOvertimeCost, remainingOvertimeCost;
    ValueArea tableValue;  // kept for the assignments, never shown
    // Hundredths of a percent (Project 98) or whole percent (Project 2000).
    uint32_t percentWorkComplete = 0;
    // Differences the Project 2000 reader computes (0 in Project 98 files),
    // two's complement when negative.
    uint32_t workVariance = 0;
    uint32_t costVariance = 0;
    uint32_t objects = 0;

    CustomValues custom;
};

}  // namespace mpp
