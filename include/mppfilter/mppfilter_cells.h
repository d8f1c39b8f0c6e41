/*
 * mppfilter: what the cells of a record hold, and the extensions that say
 * how the scheduling program shows them. Included by <mppfilter/mppfilter.h>,
 * which declares MppUserWord.
 */
#ifndef MPPFILTER_MPPFILTER_CELLS_H
#define MPPFILTER_MPPFILTER_CELLS_H

#include <stdint.h>

#include "mppfilter/mppfilter.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Fields and cells ------------------------------------------------- */

/*
 * SODefineField hands an MppFieldRecord: the field's name (its localised
 * text through UTGetString, cut to 39 bytes) and the five type words of its
 * declaration kind. The Project section's fields carry a name only.
 *
 * A record is a run of cells, one per declared field, in field order:
 *   - a text cell: SOBeginTextCell, its characters (SOAppendChar), SOEndCell;
 *   - a value cell: SOBeginValueCell with the address of the field's value,
 *     the characters shown after the value (its unit: " hrs", "/hr"), then
 *     SOEndCell. The address is valid during the call only; what it holds
 *     is the field's value form (MppFieldDescription below).
 * A cell whose text is "NA" in a field described MPP_FIELD_NA_MEANS_EMPTY,
 * or in a field whose quantity is not text, holds no value.
 */
typedef struct MppFieldRecord {
    uint32_t size;      /* sizeof(MppFieldRecord): 68 */
    uint32_t ten;       /* 10 */
    char name[40];      /* NUL-terminated */
    uint32_t words[5];  /* the type words of the declaration kind */
} MppFieldRecord;

/*
 * Field descriptions, an extension: a host that supplies output slot
 * MPP_SO_DESCRIBE_FIELD receives, right after each SODefineField of the
 * Tasks, Resources and Assignments sections, what the field's cells hold.
 * A host that does not supply it receives the same calls as without it.
 */
enum { MPP_SO_DESCRIBE_FIELD = 110 };

/* What a field's cells hold. */
enum {
    MPP_QUANTITY_TEXT = 0,     /* text only */
    MPP_QUANTITY_DATE = 1,     /* a day */
    MPP_QUANTITY_DURATION = 2, /* a span of time: durations, delays, variances, slack */
    MPP_QUANTITY_WORK = 3,     /* work */
    MPP_QUANTITY_COST = 4,     /* an amount of money */
    MPP_QUANTITY_PERCENT = 5,  /* a percentage */
    MPP_QUANTITY_RATE = 6,     /* money per hour */
    MPP_QUANTITY_NUMBER = 7,   /* a plain number */
    MPP_QUANTITY_INTEGER = 8   /* a whole number */
};

/* What the address of a value cell points to. */
enum {
    MPP_VALUE_NONE = 0,       /* the field has text cells only */
    MPP_VALUE_U32 = 1,        /* a 32-bit unsigned integer, native order */
    MPP_VALUE_S32 = 2,        /* a 32-bit two's complement integer, native order */
    MPP_VALUE_S64 = 3,        /* a 64-bit two's complement integer, native order */
    MPP_VALUE_LE_DOUBLE = 4,  /* eight bytes of a little-endian IEEE double */
    MPP_VALUE_DOUBLE = 5,     /* an IEEE double, native order */
    MPP_VALUE_FLOAT = 6,      /* an IEEE single, native order */
    MPP_VALUE_DAY = 7         /* a 32-bit day number, native order (see the date base) */
};

/* Flags of a description. */
enum {
    MPP_FIELD_NA_MEANS_EMPTY = 1,  /* the text "NA" says the value does not apply */
    MPP_FIELD_TASK_NAME = 2,       /* the task's name, set in by its outline level */
    MPP_FIELD_OUTLINE_LEVEL = 4,   /* the task's outline level */
    MPP_FIELD_OUTLINE_NUMBER = 8,  /* the task's outline number ("1.2.3") */
    MPP_FIELD_UNIT_IN_TEXT = 16,   /* the value is in the time unit its words name */
    MPP_FIELD_TIME_OF_DAY = 32,    /* its dates have a time of day (see MPP_SO_SHOWN_FORM) */
    MPP_FIELD_YES_NO = 64          /* a flag: its cells read "Yes" or "No" (or are empty) */
};

typedef struct MppFieldDescription {
    uint32_t size;       /* sizeof(MppFieldDescription); later members follow */
    uint16_t quantity;   /* MPP_QUANTITY_... */
    uint16_t valueForm;  /* MPP_VALUE_... */
    uint32_t flags;      /* MPP_FIELD_... */
    uint32_t reserved;   /* 0 */
    /* How many of the value cell's numbers make one unit of the quantity:
     * hours for durations and work, currency units for costs and rates,
     * percent for percentages (60000 for work kept in thousandths of a
     * minute). 0 where the words after the value name its unit
     * (MPP_FIELD_UNIT_IN_TEXT) and for texts and dates. */
    double perUnit;
} MppFieldDescription;

typedef void (*MppSODescribeFieldFn)(const MppFieldDescription *, MppUserWord, MppUserWord);

/*
 * Shown forms, an extension: a host that supplies output slot
 * MPP_SO_SHOWN_FORM receives, inside each cell of a date or a duration
 * (after the cell's SOBegin...Cell, before its SOEndCell), how the
 * scheduling program shows it: a date's time of day, a duration's format.
 * The cell's other calls are the same with the slot as without it.
 */
enum { MPP_SO_SHOWN_FORM = 111 };
/* The program's duration formats, by its own numbers. */
enum {
    MPP_DURATION_NONE = 0, /* not a duration, or no format kept */
    MPP_DURATION_MINUTES = 3,
    MPP_DURATION_ELAPSED_MINUTES = 4,
    MPP_DURATION_HOURS = 5,
    MPP_DURATION_ELAPSED_HOURS = 6,
    MPP_DURATION_DAYS = 7,
    MPP_DURATION_ELAPSED_DAYS = 8,
    MPP_DURATION_WEEKS = 9,
    MPP_DURATION_ELAPSED_WEEKS = 10,
    MPP_DURATION_MONTHS = 11,
    MPP_DURATION_ELAPSED_MONTHS = 12,
    MPP_DURATION_PERCENT = 19,         /* a lag: a percentage of the predecessor's duration */
    MPP_DURATION_ELAPSED_PERCENT = 20,
    MPP_DURATION_ESTIMATED = 32        /* added to a format: the duration is an estimate */
};
enum { MPP_NO_TIME = 0xFFFF };
typedef struct MppShownForm {
    uint32_t size;           /* sizeof(MppShownForm); later members follow */
    uint16_t minuteOfDay;    /* a date: minutes after midnight, 0-1439; MPP_NO_TIME otherwise */
    uint16_t durationFormat; /* a duration: MPP_DURATION_..., MPP_DURATION_NONE otherwise */
    /* A duration: the minutes one unit of its format counts (480 for a day
     * of eight hours, 1440 for an elapsed day); 0 otherwise. */
    double minutesPerUnit;
} MppShownForm;
typedef void (*MppSOShownFormFn)(const MppShownForm *, MppUserWord, MppUserWord);
/*
 * Time units. The words after a duration's value name its unit: a space,
 * "e" for elapsed time, the unit's word (in any case), and "?" when the
 * duration is an estimate (" hrs", " edays", " Mins", " hrs?"). Each unit
 * is counted in tenths of a minute.
 */
typedef struct MppTimeUnit {
    const char *word;
    uint32_t tenthsOfMinute;
} MppTimeUnit;
static const MppTimeUnit MPP_TIME_UNITS[] = {
    {"mins", 10}, {"hrs", 600}, {"days", 14400}, {"wks", 100800}};
enum { MPP_TIME_UNIT_COUNT = 4 };

/* The date base: after the field list of Tasks, Resources and Assignments,
 * SOSetAttribute(MPP_ATTRIBUTE_DATE_BASE, base, 0, 0). An MPP_VALUE_DAY of
 * day number n is the day of Julian day number base + n. */
enum { MPP_ATTRIBUTE_DATE_BASE = 84 };

/*
 * Task names. A task's name is set in by MPP_NAME_INDENT spaces for each
 * outline level below the first, up to level MPP_NAME_INDENTED_LEVELS; a
 * Project 98 task's name starts with its outline number and a space.
 */
enum { MPP_NAME_INDENT = 4, MPP_NAME_INDENTED_LEVELS = 20 };

#ifdef __cplusplus
}
#endif

#endif /* MPPFILTER_MPPFILTER_CELLS_H */
