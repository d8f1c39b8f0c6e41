// One assignment as the readers of both versions leave it and the
// assignment output writes it: the assignment's own values, and what its
// row shows of its task and its resource, joined from their tables.
#pragma once

#include <cstdint>

#include "format/custom_values.h"
#include "format/stored_values.h"
#include "input/text_record.h"

namespace mpp {

// Fields whose meaning the scheduling program's own exports have not yet
// settled keep the name of the column they fill, prefixed with shownAs.
struct AssignmentRecord {
    uint32_t uniqueId = 0;
    uint32_t taskUniqueId = 0;
    uint32_t resourceUniqueId = 0;
    // Both the task and the resource are in their tables: only then does
    // the assignment have a row.
    bool joined = false;

    // From the task table.
    uint32_t taskId = 0;
    TextRecord taskName;  // absent: the cell shows " "
    uint32_t taskPriority = 0;
    bool priorityShownAsNumber = false;  // else as the priority's name
    // From the resource table.
    uint32_t resourceId = 0;
    TextRecord resourceName, resourceGroup, resourceInitials;

    DateMember start, finish, baselineStart, baselineFinish, shownAsActualStart,
        shownAsActualFinish;
    // The baseline days the cells show: the assignment's own (Project 98)
    // or its task's (Project 2000); the variances use the assignment's own.
    uint16_t baselineStartShown = 0, baselineFinishShown = 0;

    // Amounts as the version stores them (see ValueArea); Project 2000
    // files show the resource's overtime figures in the overtime cells.
    ValueArea units, work, actualWork, remainingWork, baselineWork, regularWork, overtimeWork,
        actualOvertimeWork, remainingOvertimeWork;
    ValueArea cost, actualCost, remainingCost, baselineCost, overtimeCost, actualOvertimeCost,
        remainingOvertimeCost;
    // Hundredths of a percent (Project 98) or whole percent (Project 2000).
    uint32_t percentWorkComplete = 0;
    // Differences, two's complement when negative.
    uint32_t workVariance = 0;
    uint32_t costVariance = 0;

    uint16_t rateTable = 0;  // A … E
    uint32_t delay = 0;
    uint32_t levelingDelay = 0;
    uint16_t delayUnit = 0;
    uint32_t workContour = 0;  // a row of the work contour names
    bool shownAsConfirmed = false;
    uint32_t overallocationFlags = 0;  // bit 19 is shown as Overallocated
    // Flag1..9 in bits 13..21 and Flag10 in bit 12 of the first word,
    // Flag11..20 in bits 0..9 of the second.
    uint32_t customFlagsA = 0, customFlagsB = 0;

    TextRecord hyperlinkText, hyperlinkAddress, hyperlinkSubAddress;
    CustomValues custom;
};

}  // namespace mpp
