// The entry points that set up an instance, exchange its save block and
// read the document's sections through the pump.
#include <cstring>
#include <new>

#include "data/mpp_init.h"
#include "data/overlay_id.h"
#include "interface/firewall.h"
#include "interface/instance.h"
#include "pump/section_pump.h"
#include "output/host_output.h"
#include "mppfilter/mppfilter.h"

using namespace mpp;

namespace {

constexpr char kBuildDate[] = "Jan 27 2004";
constexpr char kBuildTime[] = "05:17:58";

// Copies the value bytewise because the host's pointer is untyped and need not be aligned. The
// template argument sets how many bytes are written, so callers name it rather than let a literal
// decide.
template <typename T>
void Store(void *out, T value) {
    std::memcpy(out, &value, sizeof value);
}

}  // namespace

extern "C" {

// Fills the host's table up to the version it states, so the table must have room for every slot
// written here. Version 25, for instance, gets VwDoSpecial and null in slots 19 to 21, while slots
// 22 to 31 stay untouched.
MPP_EXPORT void VwGetRtns(MppRoutine *table, uint16_t version) {
    if (table == nullptr) return;
    // The table has one pointer type for all routines, so a caller must cast a slot back to that
    // routine's real signature first.
    auto entry = [](auto function) { return reinterpret_cast<MppRoutine>(function); };
    table[MPP_RTN_STREAM_OPEN] = entry(&VwStreamOpen);
    table[MPP_RTN_STREAM_SECTION] = entry(&VwStreamSection);
    table[MPP_RTN_STREAM_READ] = entry(&VwStreamRead);
    table[MPP_RTN_STREAM_TELL] = entry(&VwStreamTell);
    table[MPP_RTN_STREAM_SEEK] = entry(&VwStreamSeek);
    table[MPP_RTN_GET_INFO] = entry(&VwGetInfo);
    table[MPP_RTN_GET_DATA] = entry(&VwGetData);
    table[MPP_RTN_SET_DATA] = entry(&VwSetData);
    table[MPP_RTN_LOCAL_UP] = entry(&VwLocalUp);
    table[MPP_RTN_LOCAL_DOWN] = entry(&VwLocalDown);
    table[MPP_RTN_ALLOC_PROC] = entry(&VwAllocProc);
    table[MPP_RTN_FREE_PROC] = entry(&VwFreeProc);
    table[MPP_RTN_SET_USER] = entry(&VwSetUser);
    table[MPP_RTN_SET_SO_RTN] = entry(&VwSetSoRtn);
    table[MPP_RTN_STREAM_CLOSE] = entry(&VwStreamClose);
    table[15] = nullptr;
    table[16] = nullptr;
    table[MPP_RTN_STREAM_READ_RECORD] = entry(&VwStreamReadRecord);
    if (version >= 19) table[MPP_RTN_DO_SPECIAL] = entry(&VwDoSpecial);
    if (version >= 22)
        for (int slot = 19; slot <= 21; ++slot) table[slot] = nullptr;
    if (version >= 29)
        for (int slot = 22; slot <= 31; ++slot) table[slot] = nullptr;
}

// Returns 1 when a value was written and 0 for a null out or an unknown id, which leaves the
// buffer as it was. The amount written depends on the id: four bytes for ids 7, 12 and 13, the
// string's length for 8 and 9, two bytes for the rest.
MPP_EXPORT uint16_t VwGetInfo(void *out, uint16_t id, void * /*reserved*/) {
    if (out == nullptr) return 0;
    switch (id) {
        case 1: Store<uint16_t>(out, sizeof(SaveBlock)); break;
        case 2: Store<uint16_t>(out, 6384); break;
        case 3: Store<uint16_t>(out, sizeof(MppInitBlock)); break;
        case 4: Store<uint16_t>(out, 400); break;
        case 5: Store<uint16_t>(out, 440); break;
        case 6: Store<uint16_t>(out, 2); break;
        case 7: {
            const uint16_t types[2] = {MppOverlayId[0].fileType, MppOverlayId[1].fileType};
            std::memcpy(out, types, sizeof types);
            break;
        }
        // sizeof counts the closing zero, so this writes 12 bytes and id 9 writes 9.
        case 8: std::memcpy(out, kBuildDate, sizeof kBuildDate); break;
        case 9: std::memcpy(out, kBuildTime, sizeof kBuildTime); break;
        case 10: Store<uint16_t>(out, 0); break;
        case 11: Store<uint16_t>(out, 0); break;
        case 12: Store<uint32_t>(out, 0x12345678u); break;
        case 13: Store<uint32_t>(out, 0); break;
        default: return 0;
    }
    return 1;
}

MPP_EXPORT MppProc *VwAllocProc(void) {
    // The nothrow form turns a failed allocation into a null return, as this routine does not run
    // under Guarded.
    MppProc *proc = new (std::nothrow) MppProc;
    if (proc != nullptr) ResetOutputSlots(proc->output);
    return proc;
}

MPP_EXPORT MppProc *VwFreeProc(MppProc *proc) {
    delete proc;
    return proc;
}

// Besides echoing the value, this resets the instance's output slots, so VwSetSoRtn has to be
// called after it.
MPP_EXPORT uint32_t VwLocalUp(uint32_t value, uint32_t *word, MppProc *proc) {
    if (word != nullptr) *word = value;
    if (proc != nullptr) ResetOutputSlots(proc->output);
    return value;
}

MPP_EXPORT uint32_t VwLocalDown(uint32_t value, uint32_t *word) {
    if (word != nullptr) *word = value;
    return value;
}

MPP_EXPORT int16_t VwSetSoRtn(int16_t id, MppOutputRoutine routine, MppProc *proc) {
    // The id comes back whether or not there was an instance to store the routine in.
    if (proc != nullptr) SetOutputSlot(proc->output, id, routine);
    return id;
}

MPP_EXPORT void VwSetUser(MppUserWord user1, MppUserWord user2, MppProc *proc) {
    if (proc == nullptr) return;
    proc->output.user1 = user1;
    proc->output.user2 = user2;
}

// The tasks passed over are entered first: the block taken holds the
// outline counters as they stand after them, and a block handed back
// sets the reading among tasks whose entries are all made.
MPP_EXPORT void *VwGetData(void *buffer, MppProc *proc) {
    if (buffer != nullptr && proc != nullptr) {
        Guarded(proc, [&] { CompleteTaskTable(proc->doc); });
        // Guarded also returns normally when its body was cut short, so the block is copied in
        // either case. The buffer must hold the whole save block.
        std::memcpy(buffer, &proc->doc.save, sizeof proc->doc.save);
    }
    return buffer;
}

MPP_EXPORT void *VwSetData(void *buffer, MppProc *proc) {
    if (buffer != nullptr && proc != nullptr) {
        Guarded(proc, [&] { CompleteTaskTable(proc->doc); });
        std::memcpy(&proc->doc.save, buffer, sizeof proc->doc.save);
        // The check runs on the copied block and gets the current lengths of the task and resource
        // lists, the task one read after the table was completed above.
        CheckSaveBlock(proc->doc.save,
                       static_cast<uint32_t>(proc->doc.tasks.list.elements.size()),
                       static_cast<uint32_t>(proc->doc.resources.list.elements.size()));
    }
    return buffer;
}

// Returns 0 also without an instance or when Guarded stopped an exception; sections and records
// reach the host through the output routines.
MPP_EXPORT int16_t VwStreamSection(void * /*file*/, MppProc *proc) {
    if (proc != nullptr) Guarded(proc, [&] { StreamSection(proc->doc, proc->output); });
    return 0;
}

MPP_EXPORT int16_t VwStreamRead(void * /*file*/, MppProc *proc) {
    if (proc != nullptr) Guarded(proc, [&] { StreamRead(proc->doc, proc->output); });
    return 0;
}

// VwGetRtns hands out the first four of these stubs, so a host that calls those slots finds a
// routine there.
MPP_EXPORT int32_t VwStreamTell(void * /*file*/, MppProc * /*proc*/) { return 0; }
MPP_EXPORT int32_t VwStreamSeek(void * /*file*/, MppProc * /*proc*/) { return 0; }
MPP_EXPORT void VwStreamReadRecord(void * /*file*/, MppProc * /*proc*/) {}
MPP_EXPORT void VwDoSpecial(void * /*file*/, MppProc * /*proc*/) {}
MPP_EXPORT void VwGetSectionDataFunc(void * /*a*/, void * /*b*/) {}
MPP_EXPORT void VwSetSectionDataFunc(void * /*a*/, void * /*b*/) {}

}  // extern "C"
