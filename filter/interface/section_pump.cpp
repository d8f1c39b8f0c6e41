// The section pump. Sections are not delivered yet: the first read signals
// the end of the document.
#include "interface/firewall.h"
#include "interface/instance.h"
#include "interface/output_slots.h"

using namespace mpp;

extern "C" {

MPP_EXPORT int16_t VwStreamSection(void * /*file*/, MppProc *proc) {
    (void)proc;
    return 0;
}

MPP_EXPORT int16_t VwStreamRead(void * /*file*/, MppProc *proc) {
    if (proc == nullptr) return 0;
    Guarded(proc, [&] { SOSignalBreak(*proc, MPP_BREAK_DOCUMENT); });
    return 0;
}

}  // extern "C"
