// The host's output routines and the calls on them, one typed function per
// slot the filter uses. A slot still holding the do-nothing routine is not
// called. Everything that writes the document takes a HostOutput, and
// nothing else of the instance.
#pragma once

#include <cstdint>

#include "mppfilter/mppfilter.h"

namespace mpp {

struct HostOutput {
    // Indexed by output slot id 1..118; entry 0 is never used.
    MppOutputRoutine routines[MPP_SO_SLOT_COUNT + 1];
    MppUserWord user1 = 0;
    MppUserWord user2 = 0;
};

// The routine every unset slot holds.
MppOutputRoutine DummyRoutine();
void ResetOutputSlots(HostOutput &out);

void SOAppendChar(HostOutput &out, uint16_t character);
void SOEndCell(HostOutput &out);
int16_t SOSignalBreak(HostOutput &out, uint16_t kind);
void SOBeginValueCell(HostOutput &out, const void *value);
void SOBeginFieldList(HostOutput &out);
void SODefineField(HostOutput &out, const void *fieldRecord);
void SOEndFieldList(HostOutput &out);
void SOStartSection(HostOutput &out);
void SOSetSectionName(HostOutput &out, const char *name);
void SOBeginProperty(HostOutput &out, uint32_t propertyId, const uint32_t *propertyIdAddress);
void SOEndProperty(HostOutput &out);
void SOSetPropertyCharSet(HostOutput &out, uint32_t charSet);
void SOPutStringById(HostOutput &out, uint32_t stringId);
void SOSetAttribute(HostOutput &out, uint32_t code, uint32_t a, uint32_t b, uint32_t c);
void SOBeginTextCell(HostOutput &out);
void SOSetDocumentCharSet(HostOutput &out, uint32_t charSet);

// Tells the host the call cannot go on, then ends the call: should the
// host's routine return, the call is ended here by unwinding to the entry
// point, which returns to the host.
[[noreturn]] void SOAbort(HostOutput &out, uint16_t code);

// Thrown by SOAbort when the host's abort routine returns.
struct CallAborted {};

}  // namespace mpp
