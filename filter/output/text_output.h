// Writing text into the open cell, one character at a time.
#pragma once

#include "interface/text_record.h"
#include "mppfilter/mppfilter.h"

namespace mpp {

// Each byte of a NUL-terminated 8-bit literal, taken as unsigned.
void PutOutText(MppProc &proc, const char *text);
// A document text, up to its count or its first 0 character.
void PutOutString(MppProc &proc, TextRecord &text);

}  // namespace mpp
