/*
 * mppfilter: the project's settings and its calendars, an extension.
 * <mppfilter/mppfilter.h> includes it.
 *
 * A host that supplies output slot MPP_SO_PROJECT_SETTINGS receives, right
 * after the Project section's record, one MppProjectSettings; a host that
 * supplies MPP_SO_CALENDAR receives then each calendar of the file, the
 * base calendars first, one MppCalendar a call. Both come before the Tasks
 * section starts. A host that supplies neither receives the same calls as
 * without them. Everything they point to is valid during the call only.
 */
#ifndef MPPFILTER_MPPFILTER_PROJECT_H
#define MPPFILTER_MPPFILTER_PROJECT_H

#include <stdint.h>

#include "mppfilter/mppfilter.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { MPP_SO_PROJECT_SETTINGS = 112, MPP_SO_CALENDAR = 113 };

/* A moment: a Julian day number (0: none) and minutes after midnight
 * (MPP_NO_TIME: the day alone). */
typedef struct MppMoment {
    int32_t julianDay;
    uint16_t minuteOfDay;
    uint16_t reserved; /* 0 */
} MppMoment;

/* What the file keeps of the project's settings; a member the file does
 * not keep is 0 (numbers), MPP_NO_TIME (times), -1 (yes/no) or empty
 * (texts). */
typedef struct MppProjectSettings {
    uint32_t size;                   /* sizeof(MppProjectSettings); later members follow */
    uint32_t minutesPerDay;
    uint32_t minutesPerWeek;
    uint32_t daysPerMonth;
    uint16_t defaultStartMinute;     /* the default start time, minutes after midnight */
    uint16_t defaultFinishMinute;
    uint16_t durationFormat;         /* the format durations are entered in: MPP_DURATION_... */
    uint16_t workFormat;             /* the format work is shown in: MPP_DURATION_... */
    int16_t scheduleFromStart;       /* 1 from the start, 0 from the finish */
    int16_t currencyDigits;          /* decimals of an amount of money; -1 not kept */
    char currencySymbol[8];          /* UTF-8, NUL-terminated */
    MppMoment start, finish;         /* the project's */
    MppMoment creation, lastSaved;
    uint32_t calendarUniqueId;       /* the project's calendar; 0xFFFFFFFF not kept */
} MppProjectSettings;
typedef void (*MppSOProjectSettingsFn)(const MppProjectSettings *, MppUserWord, MppUserWord);

/* A span of working time in a day, minutes after midnight; `to` may be
 * 1440, the day's end. */
typedef struct MppWorkingSpan {
    uint16_t from, to;
} MppWorkingSpan;

enum { MPP_CALENDAR_SPANS = 5 };

/* A day of a calendar's week, or the days of an exception. */
enum {
    MPP_DAY_AS_BASE = 0,     /* a resource calendar's day as its base calendar's */
    MPP_DAY_NONWORKING = 1,
    MPP_DAY_WORKING = 2      /* working in its spans */
};
typedef struct MppCalendarDay {
    uint16_t kind;           /* MPP_DAY_... */
    uint16_t spanCount;      /* 0 .. MPP_CALENDAR_SPANS */
    MppWorkingSpan spans[MPP_CALENDAR_SPANS];
} MppCalendarDay;

typedef struct MppCalendarException {
    int32_t fromJulianDay, toJulianDay; /* both days included */
    MppCalendarDay day;
} MppCalendarException;

typedef struct MppCalendar {
    uint32_t size;               /* sizeof(MppCalendar); later members follow */
    uint32_t uniqueId;
    uint32_t baseUniqueId;       /* 0xFFFFFFFF: a base calendar */
    uint32_t resourceUniqueId;   /* the resource whose calendar it is; 0xFFFFFFFF none */
    const char *name;            /* UTF-8, NUL-terminated; a resource calendar's may be empty */
    MppCalendarDay week[7];      /* Sunday first */
    uint32_t exceptionCount;
    const MppCalendarException *exceptions;
} MppCalendar;
typedef void (*MppSOCalendarFn)(const MppCalendar *, MppUserWord, MppUserWord);

#ifdef __cplusplus
}
#endif

#endif /* MPPFILTER_MPPFILTER_PROJECT_H */
