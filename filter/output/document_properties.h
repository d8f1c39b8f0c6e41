// The document properties: the text properties of the two property sets,
// delivered with their character set, and the project record's texts.
#pragma once

#include <cstdint>

#include "input/char_stream.h"
#include "mppfilter/mppfilter.h"

namespace mpp {

inline constexpr uint32_t kCodePageProperty = 0xFFFFFFFF;

// The character-set word of a code page.
uint32_t CharacterSetWord(uint32_t codePage);
bool IsLeadByte(uint32_t characterSetWord, uint8_t byte);

void SetupDocumentProperties(MppProc &proc);
// Delivers the property at `valueOffset` under `code` (or, for
// kCodePageProperty, takes the code page). The stream position is kept.
void ProcessDocumentProperty(MppProc &proc, CharStream &stream, uint32_t code,
                             uint64_t valueOffset);

}  // namespace mpp
