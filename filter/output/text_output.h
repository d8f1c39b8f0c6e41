// Writing text into the open cell, one character at a time.
#pragma once

#include "interface/text_record.h"
#include "mppfilter/mppfilter.h"

namespace mpp {

// Each byte of a NUL-terminated 8-bit literal, taken as unsigned.
void PutOutText(MppProc &proc, const char *text);
// A document text, up to its count or its first 0 character; the record's
// cursor and count are used up as the characters go.
void PutOutString(MppProc &proc, TextRecord &text);
// The same characters, leaving the record as it is, for a text that a
// later cell shows again.
void PutOutStringKept(MppProc &proc, const TextRecord &text);

}  // namespace mpp
