/*
 * mppfilter: records the filter passes over, an extension.
 * <mppfilter/mppfilter.h> includes it.
 *
 * A host that supplies output slot MPP_SO_PASSED_OVER receives one
 * MppPassedOver for each record of the file that the filter does not
 * deliver because what the file says of it cannot be right: an ID no task
 * or resource of the file can have, an index entry whose key another entry holds, or
 * one whose record lies past the end of its stream or between its records.
 * The calls come inside the section of the record's entity, between its
 * records, before the section ends; each record is named once a document.
 * A host that does not supply the slot receives the same calls as without
 * it. What the structure points to is valid during the call only.
 */
#ifndef MPPFILTER_MPPFILTER_NOTICES_H
#define MPPFILTER_MPPFILTER_NOTICES_H

#include <stdint.h>

#include "mppfilter/mppfilter.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { MPP_SO_PASSED_OVER = 114 };

/* The entity a record passed over belongs to. */
enum {
    MPP_ENTITY_TASK = 0,
    MPP_ENTITY_RESOURCE = 1,
    MPP_ENTITY_ASSIGNMENT = 2
};

/* Why the record is passed over. */
enum {
    /* Project 98: the record's ID is beyond the number of records the
     * task or resource stream holds, or a task's is 0 (they are numbered
     * from 1), and no task or resource can have it. */
    MPP_PASSED_ID_OUT_OF_RANGE = 1,
    /* Project 98: an earlier record holds the same ID. */
    MPP_PASSED_ID_REPEATED = 2,
    /* Project 2000: an index entry's record has the key (the ID the index is
     * sorted by) of an earlier entry's record. */
    MPP_PASSED_KEY_REPEATED = 3,
    /* Project 2000: an index entry's record starts past the end of the
     * data stream; its id is 0. */
    MPP_PASSED_RECORD_PAST_END = 4,
    /* Project 2000: an assignment index entry's record starts where no
     * record of the data stream can (they stand 142 bytes apart); its id
     * is 0. */
    MPP_PASSED_RECORD_OFF_GRID = 5
};

typedef struct MppPassedOver {
    uint32_t size;      /* sizeof(MppPassedOver); later members follow */
    uint16_t entity;    /* MPP_ENTITY_... */
    uint16_t reason;    /* MPP_PASSED_... */
    /* The stream that holds the record: storage and stream names from the
     * root, joined by '/' ("   1/TBkndTask/FixFix   0", "   19/TBkndTask/FixedData");
     * UTF-8, NUL-terminated. */
    const char *stream;
    uint32_t position;  /* where the record starts in that stream */
    uint32_t id;        /* the ID or key the record holds */
} MppPassedOver;
typedef void (*MppSOPassedOverFn)(const MppPassedOver *, MppUserWord, MppUserWord);

#ifdef __cplusplus
}
#endif

#endif /* MPPFILTER_MPPFILTER_NOTICES_H */
