// Writing text into the open cell, one character at a time.
#pragma once

#include "input/text_record.h"
#include "output/host_output.h"

namespace mpp {

// Each byte of a NUL-terminated 8-bit literal, taken as unsigned. Inline:
// the cells' literals ("No", " hrs") are short and many.
inline void PutOutText(HostOutput &out, const char *text) {
    const MppSOAppendCharFn append = AppendCharRoutine(out);
    if (text == nullptr || append == nullptr) return;
    for (const char *c = text; *c != '\0'; ++c)
        append(static_cast<unsigned char>(*c), out.user1, out.user2);
}
// A document text, up to its count or its first 0 character; the record's
// cursor and count are used up as the characters go.
void PutOutString(HostOutput &out, TextRecord &text);
// The same characters, leaving the record as it is, for a text that a
// later cell shows again.
void PutOutStringKept(HostOutput &out, const TextRecord &text);

}  // namespace mpp
