// Writing text into the open cell, one character at a time.
#pragma once

#include "input/text_record.h"
#include "output/host_output.h"

namespace mpp {

// Each byte of a NUL-terminated 8-bit literal, taken as unsigned.
void PutOutText(HostOutput &out, const char *text);
// A document text, up to its count or its first 0 character; the record's
// cursor and count are used up as the characters go.
void PutOutString(HostOutput &out, TextRecord &text);
// The same characters, leaving the record as it is, for a text that a
// later cell shows again.
void PutOutStringKept(HostOutput &out, const TextRecord &text);

}  // namespace mpp
