// One task as the readers of both versions leave it and the task output
// writes it. Everything that depends on the version is decided by the
// reader and said by the record itself: how the name is shown, how links
// are held, whether the row is blank.
#pragma once

#include <cstdint>
#include <vector>

#include "format/custom_values.h"
#include "format/stored_values.h"
#include "input/text_record.h"
#include "tasks/task_links.h"

namespace mpp {

// A stored duration format (without the estimate) as the record keeps it:
// one of the program's own (3 … 12, 19, 20), else 0, a duration that keeps
// no format (the program writes 21 for one) and shows the project's.
inline uint16_t KeptDurationFormat(uint16_t format) {
    const bool known = (format >= 3 && format <= 12) || format == 19 || format == 20;
    return known ? format : uint16_t{0};
}

// How the name cell shows the name.
enum class NameStyle : uint8_t {
    OutlineNumberFirst,  // the outline number and a space before the name
    Attributed,          // the highlight attribute set around the name
};

// One direction of a task's links: every link, with the other task's unique
// ID, the type and the lag, shown as text.
struct TaskLinks {
    bool fileHasLinks = false;  // without: the cell shows " "
    std::span<const LinkItem> items;  // empty when the task has none
};

// Fields whose meaning the scheduling program's own exports have not yet
// settled keep the name of the column they fill, prefixed with shownAs.
struct TaskRecord {
    uint32_t id = 0;
    uint32_t uniqueId = 0;
    TextRecord name;
    NameStyle nameStyle = NameStyle::OutlineNumberFirst;
    bool nameHighlighted = false;
    uint32_t outlineLevel = 0;
    char outlineNumber[34] = {};
    // A row the index marks as blank or lacks: sent as empty cells.
    bool blankRow = false;
    bool durationEstimated = false;
    // The duration cells show hours whatever durationUnit holds (Project
    // 2000, whose format tells only a host that takes shown forms).
    bool durationValuesInHours = false;

    DateMember start, finish, baselineStart, actualStart, baselineFinish, actualFinish, earlyStart,
        earlyFinish, lateStart, lateFinish, constraintDate, shownAsDeadline, shownAsResume,
        shownAsStop;

    // Durations in tenths of a minute, with the unit they are shown in.
    uint32_t duration = 0;
    uint16_t durationUnit = 0;
    uint32_t baselineDuration = 0;
    uint16_t baselineDurationUnit = 0;
    uint32_t actualDuration = 0;
    uint32_t remainingDuration = 0;
    uint32_t levelingDelay = 0;
    uint16_t levelingDelayUnit = 0;
    uint32_t freeSlack = 0;
    uint32_t totalSlack = 0;
    bool totalSlackStored = true;  // false: the record holds no total slack
    bool writtenByLaterProgram = false;  // Project 2010 or 2013 wrote the entry: Critical is empty
    // Hundredths of a percent (Project 98) or whole percent (Project 2000).
    uint32_t percentComplete = 0;
    uint32_t percentWorkComplete = 0;

    ValueArea work, baselineWork, actualWork, remainingWork, overtimeWork, actualOvertimeWork,
        remainingOvertimeWork, regularWork, workVariance;
    ValueArea cost, fixedCost, baselineCost, actualCost, remainingCost, overtimeCost,
        actualOvertimeCost, remainingOvertimeCost, costVariance;

    uint16_t priority = 0;        // a row of the priority names
    uint16_t constraintType = 0;  // a row of the constraint names
    uint16_t type = 0;            // a row of the task type names
    uint16_t fixedCostAccrual = 0;
    bool shownAsCritical = false, shownAsEffortDriven = false, shownAsConfirmed = false,
         shownAsMarked = false, shownAsMilestone = false, shownAsRecurring = false,
         shownAsRollup = false, shownAsSummary = false, shownAsHideBar = false,
         shownAsUpdateNeeded = false;
    uint32_t recordFlags = 0;     // bit 19 is shown as Overallocated
    uint32_t customFlagBits = 0;  // Flag1..Flag20 in bits 1..20
    TaskLinks predecessors, successors;
    uint32_t objects = 0;

    TextRecord contact, wbsCode, subprojectFile, hyperlinkText, hyperlinkAddress,
        hyperlinkSubAddress, notes;

    CustomValues custom;
};

// Makes new again what a reading for the task table alone writes (the
// walk of the index, the table's fields of the fixed record, the flags a
// Project 98 record keeps, the overallocation item): in a record that was
// new before such readings, every other member is still as new.
inline void RenewTableFields(TaskRecord &t) {
    t.id = 0;
    t.uniqueId = 0;
    t.nameStyle = NameStyle::OutlineNumberFirst;
    t.nameHighlighted = false;
    t.outlineLevel = 0;
    t.blankRow = false;
    t.durationEstimated = false;
    t.baselineStart = {};
    t.baselineFinish = {};
    t.priority = 0;
    t.shownAsCritical = t.shownAsEffortDriven = t.shownAsConfirmed = t.shownAsMarked =
        t.shownAsMilestone = t.shownAsRecurring = t.shownAsRollup = t.shownAsSummary =
            t.shownAsHideBar = false;
    t.recordFlags = 0;
    t.customFlagBits = 0;
    t.writtenByLaterProgram = false;
}

}  // namespace mpp
