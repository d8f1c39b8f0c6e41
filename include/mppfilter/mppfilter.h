/*
 * mppfilter: input filter for Microsoft Project 98 and Project 2000 schedules.
 *
 * This header is the whole contract between a host engine and the filter.
 * It is self-contained C; nothing in it depends on how the filter is built.
 *
 * Order of calls a host makes:
 *   1. VwGetRtns(table, version)        receive the routine table; every
 *                                       further call goes through it.
 *   2. VwGetInfo(out, id, 0)            as often as the host likes.
 *   3. VwAllocProc()                    one instance record per document.
 *   4. VwLocalUp(value, &word, proc)    every output slot becomes a no-op.
 *   5. VwSetSoRtn(id, routine, proc)    once per output routine supplied.
 *   6. VwSetUser(user1, user2, proc)    the two words passed back to every
 *                                       output routine.
 *   7. VwStreamOpen(root, type, 0, &filterData, proc)
 *   8. VwStreamSection / VwStreamRead   alternately, until the filter has
 *                                       signalled the end of the document
 *                                       through output slot 5, kind 2.
 *   9. VwStreamClose(root, proc)
 *  10. VwLocalDown(value, &word), VwFreeProc(proc)
 * VwGetData / VwSetData may be called between document calls to save and
 * restore the reading position (an MPP_SAVE_BLOCK_SIZE byte block).
 *
 * Porting notes. The design dates from a 32-bit machine; here every entry
 * of the routine table, every handle, both user words and the parent in a
 * name record are pointer-sized. The save block holds no pointer: positions
 * in it are indices that the filter checks when a block is handed back.
 */
#ifndef MPPFILTER_MPPFILTER_H
#define MPPFILTER_MPPFILTER_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(MPPFILTER_BUILDING)
#define MPP_EXPORT __attribute__((visibility("default")))
#else
#define MPP_EXPORT
#endif

/* ---- File types ------------------------------------------------------- */

enum {
    MPP_FILE_TYPE_PROJECT98 = 1223,   /* root holds storage "   1"  */
    MPP_FILE_TYPE_PROJECT2000 = 1224, /* root holds storage "   19" */
    MPP_FILTER_CODE = 122,
    MPP_FILTER_FLAGS = 0x14B00000,
    MPP_DISPLAY_NAME_SIZE = 41
};

/* Display names of the two file types. */
#define MPP_DISPLAY_NAME_PROJECT98 "Microsoft Project98"
#define MPP_DISPLAY_NAME_PROJECT2000 "Microsoft Project 2000"

/* ---- Result codes ----------------------------------------------------- */

enum {
    MPP_OK = 0,
    MPP_ERR_PROTECTED = -4,   /* a password-protected Project 2000 document */
    MPP_ERR_NOT_PROJECT = -5  /* the root lacks the announced version's storage */
};
#define MPP_NO_RECORD 0xFFFFFFFFu

/* ---- Host file and storage handles ------------------------------------ */

/*
 * A handle points to a host record whose leading words are routine pointers
 * (seven positions). Every routine but `open` takes the handle itself first;
 * all return 0 for success.
 */
typedef struct MppHandleRecord MppHandleRecord;
typedef MppHandleRecord *MppHandle;

/* Name record passed to `open`: the parent and the object's 8-bit name,
 * NUL-terminated, the rest zero. */
typedef struct MppNameRecord {
    MppHandle parent;
    char name[256];
} MppNameRecord;

enum {
    MPP_OBJECT_STREAM = 11,
    MPP_OBJECT_STORAGE = 12,
    MPP_QUERY_IS_STORAGE = 4,
    MPP_SEEK_SET = 0,
    MPP_SEEK_CUR = 1, /* used by the filter internally, never sent to a host */
    MPP_SEEK_END = 2
};

typedef int32_t (*MppHandleCloseFn)(MppHandle self);
typedef int32_t (*MppHandleReadFn)(MppHandle self, void *buffer, uint32_t count,
                                   uint32_t *bytesRead);
/* Mode MPP_SEEK_SET: offset from the start. Mode MPP_SEEK_END: offset is a
 * signed 32-bit displacement from the end. */
typedef int32_t (*MppHandleSeekFn)(MppHandle self, uint16_t mode, uint32_t offset);
typedef int32_t (*MppHandleTellFn)(MppHandle self, uint32_t *position);
typedef int32_t (*MppHandleQueryFn)(MppHandle self, uint32_t code, void *reserved);
/* `open` is taken from the parent's record; the parent arrives in the name
 * record. `flags` is always 1. */
typedef int32_t (*MppHandleOpenFn)(MppHandle *newHandle, uint32_t kind,
                                   const MppNameRecord *name, uint32_t flags);

enum {
    MPP_HANDLE_CLOSE = 0,
    MPP_HANDLE_READ = 1,
    MPP_HANDLE_UNUSED = 2,
    MPP_HANDLE_SEEK = 3,
    MPP_HANDLE_TELL = 4,
    MPP_HANDLE_QUERY = 5,
    MPP_HANDLE_OPEN = 6,
    MPP_HANDLE_POSITIONS = 7
};

struct MppHandleRecord {
    MppHandleCloseFn close;  /* position 0 */
    MppHandleReadFn read;    /* position 1 */
    void *unused;            /* position 2 */
    MppHandleSeekFn seek;    /* position 3 */
    MppHandleTellFn tell;    /* position 4 */
    MppHandleQueryFn query;  /* position 5 */
    MppHandleOpenFn open;    /* position 6 */
    /* the host's own data may follow */
};

/* ---- Filter data record, filled by VwStreamOpen ----------------------- */

typedef struct MppFilterData {
    uint32_t filterCode;                      /* MPP_FILTER_CODE */
    uint32_t filterFlags;                     /* MPP_FILTER_FLAGS */
    char displayName[MPP_DISPLAY_NAME_SIZE];  /* "Microsoft Project98" */
} MppFilterData;

/* ---- Output routines -------------------------------------------------- */

/* Output slot ids. Every output routine receives the two user words last. */
enum {
    MPP_SO_APPEND_CHAR = 1,
    MPP_SO_END_CELL = 2,
    MPP_SO_SIGNAL_BREAK = 5,
    MPP_SO_BEGIN_VALUE_CELL = 9,
    MPP_SO_BEGIN_FIELD_LIST = 13,
    MPP_SO_DEFINE_FIELD = 15,
    MPP_SO_END_FIELD_LIST = 17,
    MPP_SO_START_SECTION = 18,
    MPP_SO_SET_SECTION_NAME = 19,
    MPP_SO_ABORT = 20,
    MPP_SO_BEGIN_PROPERTY = 49,
    MPP_SO_END_PROPERTY = 50,
    MPP_SO_SET_PROPERTY_CHARSET = 90,
    MPP_SO_PUT_STRING_BY_ID = 97,
    MPP_SO_SET_ATTRIBUTE = 99,
    MPP_SO_BEGIN_TEXT_CELL = 103,
    MPP_SO_SET_DOCUMENT_CHARSET = 105,
    MPP_SO_SLOT_COUNT = 118 /* valid ids are 1 .. MPP_SO_SLOT_COUNT */
};

/* Kinds of MPP_SO_SIGNAL_BREAK. */
enum {
    MPP_BREAK_DOCUMENT = 2,
    MPP_BREAK_SECTION = 3,
    MPP_BREAK_RECORD = 5,
    MPP_BREAK_RETURN_TO_HOST = 1 /* result asking VwStreamRead to return */
};

enum { MPP_ABORT_NO_MEMORY = 30, MPP_ABORT_NO_MEMORY_CALENDARS = 1 };

typedef uintptr_t MppUserWord;

/* Generic slot type; the host casts each routine to its slot's type. */
typedef void (*MppOutputRoutine)(void);

typedef void (*MppSOAppendCharFn)(uint16_t character, MppUserWord, MppUserWord);
typedef void (*MppSOEndCellFn)(uint16_t code, MppUserWord, MppUserWord);
typedef int16_t (*MppSOSignalBreakFn)(uint16_t kind, uint16_t zero, MppUserWord,
                                      MppUserWord);
typedef void (*MppSOBeginValueCellFn)(const void *value, MppUserWord, MppUserWord);
typedef void (*MppSOBeginFieldListFn)(MppUserWord, MppUserWord);
typedef void (*MppSODefineFieldFn)(const void *fieldRecord, MppUserWord, MppUserWord);
typedef void (*MppSOEndFieldListFn)(MppUserWord, MppUserWord);
typedef void (*MppSOStartSectionFn)(uint16_t kind, uint16_t a, uint32_t b, MppUserWord,
                                    MppUserWord);
typedef void (*MppSOSetSectionNameFn)(const char *name, MppUserWord, MppUserWord);
/* Must not return into the filter; should it return, the filter ends the
 * current call by itself. */
typedef void (*MppSOAbortFn)(uint16_t code, MppUserWord, MppUserWord);
typedef void (*MppSOBeginPropertyFn)(uint32_t kind, uint32_t propertyId,
                                     const uint32_t *propertyIdAddress, MppUserWord,
                                     MppUserWord);
typedef void (*MppSOEndPropertyFn)(uint32_t kind, int32_t minusOne, MppUserWord,
                                   MppUserWord);
typedef void (*MppSOSetPropertyCharSetFn)(uint32_t charSet, MppUserWord, MppUserWord);
typedef void (*MppSOPutStringByIdFn)(uint32_t stringId, MppUserWord, MppUserWord);
typedef void (*MppSOSetAttributeFn)(uint32_t code, uint32_t a, uint32_t b, uint32_t c,
                                    MppUserWord, MppUserWord);
typedef void (*MppSOBeginTextCellFn)(MppUserWord, MppUserWord);
typedef void (*MppSOSetDocumentCharSetFn)(uint32_t charSet, uint32_t a, uint32_t b,
                                          MppUserWord, MppUserWord);

#include "mppfilter/mppfilter_cells.h"
#include "mppfilter/mppfilter_project.h"
#include "mppfilter/mppfilter_notices.h"

/* ---- Routine table ---------------------------------------------------- */

typedef void (*MppRoutine)(void);

enum {
    MPP_RTN_STREAM_OPEN = 0,
    MPP_RTN_STREAM_SECTION = 1,
    MPP_RTN_STREAM_READ = 2,
    MPP_RTN_STREAM_TELL = 3,
    MPP_RTN_STREAM_SEEK = 4,
    MPP_RTN_GET_INFO = 5,
    MPP_RTN_GET_DATA = 6,
    MPP_RTN_SET_DATA = 7,
    MPP_RTN_LOCAL_UP = 8,
    MPP_RTN_LOCAL_DOWN = 9,
    MPP_RTN_ALLOC_PROC = 10,
    MPP_RTN_FREE_PROC = 11,
    MPP_RTN_SET_USER = 12,
    MPP_RTN_SET_SO_RTN = 13,
    MPP_RTN_STREAM_CLOSE = 14,
    MPP_RTN_STREAM_READ_RECORD = 17,
    MPP_RTN_DO_SPECIAL = 18, /* host interface version 19 or higher */
    MPP_RTN_TABLE_SIZE = 32  /* slots 19-21 from version 22, 22-31 from 29 */
};

typedef struct MppProc MppProc; /* the instance record, opaque to hosts */

enum { MPP_SAVE_BLOCK_SIZE = 88 };

typedef int32_t (*MppVwStreamOpenFn)(MppHandle root, uint16_t fileType, void *reserved,
                                     MppFilterData *filterData, MppProc *proc);
typedef int16_t (*MppVwStreamSectionFn)(void *file, MppProc *proc);
typedef int16_t (*MppVwStreamReadFn)(void *file, MppProc *proc);
typedef int32_t (*MppVwStreamTellFn)(void *file, MppProc *proc);
typedef int32_t (*MppVwStreamSeekFn)(void *file, MppProc *proc);
typedef uint16_t (*MppVwGetInfoFn)(void *out, uint16_t id, void *reserved);
typedef void *(*MppVwGetDataFn)(void *buffer, MppProc *proc);
typedef void *(*MppVwSetDataFn)(void *buffer, MppProc *proc);
typedef uint32_t (*MppVwLocalUpFn)(uint32_t value, uint32_t *word, MppProc *proc);
typedef uint32_t (*MppVwLocalDownFn)(uint32_t value, uint32_t *word);
typedef MppProc *(*MppVwAllocProcFn)(void);
typedef MppProc *(*MppVwFreeProcFn)(MppProc *proc);
typedef void (*MppVwSetUserFn)(MppUserWord user1, MppUserWord user2, MppProc *proc);
typedef int16_t (*MppVwSetSoRtnFn)(int16_t id, MppOutputRoutine routine, MppProc *proc);
typedef void (*MppVwStreamCloseFn)(MppHandle root, MppProc *proc);
typedef void (*MppVwStreamReadRecordFn)(void *file, MppProc *proc);
typedef void (*MppVwDoSpecialFn)(void *file, MppProc *proc);

/* ---- VwGetInfo ids ---------------------------------------------------- */
/* 1 save block size (u16), 2 instance size before the output table (u16),
 * 3 size of the constant block (u16), 4 and 5 (u16), 6 number of file types
 * (u16), 7 the file type ids (u16[2]), 8 build date and 9 build time (text,
 * at most 12 bytes with the NUL), 10 and 11 (u16), 12 and 13 (u32). */
enum { MPP_INFO_FIRST = 1, MPP_INFO_LAST = 13 };

/* ---- Entry points ----------------------------------------------------- */

MPP_EXPORT void VwGetRtns(MppRoutine *table, uint16_t version);
MPP_EXPORT uint16_t VwGetInfo(void *out, uint16_t id, void *reserved);
MPP_EXPORT MppProc *VwAllocProc(void);
MPP_EXPORT MppProc *VwFreeProc(MppProc *proc);
MPP_EXPORT uint32_t VwLocalUp(uint32_t value, uint32_t *word, MppProc *proc);
MPP_EXPORT uint32_t VwLocalDown(uint32_t value, uint32_t *word);
MPP_EXPORT int16_t VwSetSoRtn(int16_t id, MppOutputRoutine routine, MppProc *proc);
MPP_EXPORT void VwSetUser(MppUserWord user1, MppUserWord user2, MppProc *proc);
MPP_EXPORT void *VwGetData(void *buffer, MppProc *proc);
MPP_EXPORT void *VwSetData(void *buffer, MppProc *proc);
MPP_EXPORT int32_t VwStreamTell(void *file, MppProc *proc);
MPP_EXPORT int32_t VwStreamSeek(void *file, MppProc *proc);
MPP_EXPORT void VwStreamReadRecord(void *file, MppProc *proc);
MPP_EXPORT void VwDoSpecial(void *file, MppProc *proc);
MPP_EXPORT void VwGetSectionDataFunc(void *a, void *b);
MPP_EXPORT void VwSetSectionDataFunc(void *a, void *b);
MPP_EXPORT int32_t VwStreamOpen(MppHandle root, uint16_t fileType, void *reserved,
                                MppFilterData *filterData, MppProc *proc);
MPP_EXPORT void VwStreamClose(MppHandle root, MppProc *proc);
MPP_EXPORT int16_t VwStreamSection(void *file, MppProc *proc);
MPP_EXPORT int16_t VwStreamRead(void *file, MppProc *proc);

/* ---- Provided by the host --------------------------------------------- */

/* Writes the localised text of string `id` into `buffer` (at most `size`
 * bytes with the NUL). An unknown id gives an empty text. */
void UTGetString(uint32_t id, char *buffer, uint32_t size, uint32_t reserved);

#ifdef __cplusplus
}
#endif

#endif /* MPPFILTER_MPPFILTER_H */
