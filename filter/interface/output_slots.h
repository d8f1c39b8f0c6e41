// Calls on the host's output routines, one typed function per slot the
// filter uses. A slot still holding the do-nothing routine is not called.
#pragma once

#include <cstdint>

#include "mppfilter/mppfilter.h"

namespace mpp {

// The routine every unset slot holds.
MppOutputRoutine DummyRoutine();
void ResetOutputSlots(MppProc &proc);

void SOAppendChar(MppProc &proc, uint16_t character);
void SOEndCell(MppProc &proc);
int16_t SOSignalBreak(MppProc &proc, uint16_t kind);
void SOBeginValueCell(MppProc &proc, const void *value);
void SOBeginFieldList(MppProc &proc);
void SODefineField(MppProc &proc, const void *fieldRecord);
void SOEndFieldList(MppProc &proc);
void SOStartSection(MppProc &proc);
void SOSetSectionName(MppProc &proc, const char *name);
void SOBeginProperty(MppProc &proc, uint32_t propertyId, const uint32_t *propertyIdAddress);
void SOEndProperty(MppProc &proc);
void SOSetPropertyCharSet(MppProc &proc, uint32_t charSet);
void SOPutStringById(MppProc &proc, uint32_t stringId);
void SOSetAttribute(MppProc &proc, uint32_t code, uint32_t a, uint32_t b, uint32_t c);
void SOBeginTextCell(MppProc &proc);
void SOSetDocumentCharSet(MppProc &proc, uint32_t charSet);

// Tells the host the call cannot go on, then ends the call: should the
// host's routine return, the call is ended here by unwinding to the entry
// point, which returns to the host.
[[noreturn]] void SOAbort(MppProc &proc, uint16_t code);

// Thrown by SOAbort when the host's abort routine returns.
struct CallAborted {};

}  // namespace mpp
