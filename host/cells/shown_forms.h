// A date and a duration as the scheduling program shows them, from the
// shown form the filter handed with the cell (MPP_SO_SHOWN_FORM): a date
// with its time of day, a duration in the unit of its format.
#pragma once

#include <cstdint>
#include <string>

#include "cells/cell.h"

namespace mpphost {

// The format of a handed duration that names a unit of time
// (MPP_DURATION_MINUTES ... MPP_DURATION_ELAPSED_MONTHS) with a usable
// count of minutes per unit; MPP_DURATION_NONE otherwise.
uint16_t TimeFormatOf(const HandedCell &handed);

// Keeps the shown form in the handed part of its cell; a minute past the
// day is no time.
void KeepShownForm(HandedCell &handed, const MppShownForm &form);
// Whether a cell shown from this time, format and minutes per unit was
// shown from the shown form it is handed (the minutes compared bit for bit).
bool SameShownForm(uint16_t minuteOfDay, uint16_t durationFormat, double minutesPerUnit, const HandedCell &handed);

// "days", "elapsed weeks" ...: the unit a duration of `format` is shown in,
// "" for none.
const char *NameOfShownUnit(uint16_t format);

// Appends "HH:MM" of a time of day, after `separator`; nothing for
// MPP_NO_TIME or a minute past the day.
void AppendTimeOfDay(std::string &out, char separator, uint16_t minuteOfDay);
// A date the program wrote as text (the project's "Wed 29/10/14"), with
// " HH:MM" after it, unless its text ends with a time already.
void AppendTimeToDateText(std::string &text, uint16_t minuteOfDay);

// Shows a duration cell whose value (in hours) is set in the format its
// handed part names: "2 days", "1 wk", "0.5 days", "3 edays", "1 day?".
// False, the cell as it is, when the handed part names none.
bool ShowInFormat(Cell &cell);

}  // namespace mpphost
