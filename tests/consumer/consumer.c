/*
 * A program built against an installed mppfilter, as a host author would
 * build one: it links libmppfilter, takes the routine table, asks the filter
 * what it reads, and opens a document whose root holds nothing, which the
 * filter must refuse after asking for the Project 2000 storage.
 *
 * It prints the file the filter was loaded from, so that the test can tell
 * the installed library from the one in the build tree, and "ok" when every
 * answer was the one the header promises; anything else exits 1.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include <mppfilter/mppfilter.h>

/* The filter asks its host for texts by id; this program is the host, and
 * knows none. */
void UTGetString(uint32_t id, char *buffer, uint32_t size, uint32_t reserved) {
    (void)id;
    (void)reserved;
    if (size > 0) buffer[0] = '\0';
}

static int failures = 0;

static void Check(int holds, const char *what) {
    if (!holds) {
        fprintf(stderr, "consumer: %s\n", what);
        ++failures;
    }
}

/* The document's root: a storage in which every open fails. It notes what
 * the filter asked for. */
static char asked[256];
static uint32_t askedKind = 0;
static MppHandle askedParent = NULL;

static int32_t RootQuery(MppHandle self, uint32_t code, void *reserved) {
    (void)self;
    (void)reserved;
    return code == MPP_QUERY_IS_STORAGE ? 0 : -1;
}

static int32_t OpenNothing(MppHandle *opened, uint32_t kind, const MppNameRecord *name,
                           uint32_t flags) {
    (void)flags;
    *opened = NULL;
    if (asked[0] == '\0') {
        memcpy(asked, name->name, sizeof asked);
        asked[sizeof asked - 1] = '\0';
        askedKind = kind;
        askedParent = name->parent;
    }
    return -1;
}

int main(void) {
    MppRoutine table[MPP_RTN_TABLE_SIZE];
    memset(table, 0, sizeof table);
    VwGetRtns(table, 29);
    Check(table[MPP_RTN_GET_INFO] == (MppRoutine)VwGetInfo,
          "the routine table's GetInfo is not the linked VwGetInfo");
    Check(table[MPP_RTN_STREAM_OPEN] == (MppRoutine)VwStreamOpen,
          "the routine table's StreamOpen is not the linked VwStreamOpen");

    /* Where the linked filter lies. The entry point's address is copied
     * into an object pointer, which ISO C has no cast for. */
    MppRoutine entry = (MppRoutine)VwGetRtns;
    void *address = NULL;
    memcpy(&address, &entry, sizeof address);
    Dl_info info;
    memset(&info, 0, sizeof info);
    Check(dladdr(address, &info) != 0 && info.dli_fname != NULL,
          "dladdr does not know VwGetRtns");
    printf("library %s\n", info.dli_fname != NULL ? info.dli_fname : "?");

    uint16_t count = 0;
    Check(VwGetInfo(&count, 6, NULL) == 1 && count == 2, "VwGetInfo 6 is not two file types");
    uint16_t types[2] = {0, 0};
    Check(VwGetInfo(types, 7, NULL) == 1 && types[0] == MPP_FILE_TYPE_PROJECT98 &&
              types[1] == MPP_FILE_TYPE_PROJECT2000,
          "VwGetInfo 7 is not the file types of Project 98 and Project 2000");
    printf("file types %u %u\n", (unsigned)types[0], (unsigned)types[1]);
    uint16_t saveBlock = 0;
    Check(VwGetInfo(&saveBlock, 1, NULL) == 1 && saveBlock == MPP_SAVE_BLOCK_SIZE,
          "VwGetInfo 1 is not MPP_SAVE_BLOCK_SIZE");

    struct MppHandleRecord root;
    memset(&root, 0, sizeof root);
    root.query = RootQuery;
    root.open = OpenNothing;
    MppProc *proc = VwAllocProc();
    Check(proc != NULL, "VwAllocProc gave no instance");
    if (proc == NULL) return 1;
    MppFilterData data;
    memset(&data, 0, sizeof data);
    const int32_t opened = VwStreamOpen(&root, MPP_FILE_TYPE_PROJECT2000, NULL, &data, proc);
    Check(opened == MPP_ERR_NOT_PROJECT, "an empty root was not refused as no project");
    Check(strcmp(asked, "   19") == 0 && askedKind == MPP_OBJECT_STORAGE && askedParent == &root,
          "the filter did not ask the root for the Project 2000 storage");
    Check(data.filterCode == MPP_FILTER_CODE && data.filterFlags == MPP_FILTER_FLAGS,
          "the filter data record holds another code or flags");
    data.displayName[MPP_DISPLAY_NAME_SIZE - 1] = '\0';
    Check(data.displayName[0] != '\0', "the filter data record has no display name");
    printf("display name %s\n", data.displayName);
    VwStreamClose(&root, proc);
    VwFreeProc(proc);

    if (failures != 0) return 1;
    printf("ok\n");
    return 0;
}
