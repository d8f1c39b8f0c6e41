// Values stored apart from the fixed records: Project 98 chains of 36-byte
// blocks in "FixDeferFix   0", Project 2000 length-prefixed runs.
#pragma once

#include <cstdint>
#include <vector>

#include "input/char_stream.h"
#include "input/text_record.h"

namespace mpp {

// A Project 98 chained text at `offset`; the record keeps what it held when
// the chain is unusable (offset or length outside the stream, length 0 or
// all ones).
void ReadChainedText(CharStream &stream, TextRecord &text, uint32_t offset);

// The characters of a Project 98 chained text into `characters`, which stay
// as they were when the chain is unusable: false then.
bool ReadChainedCharacters(CharStream &stream, std::vector<uint16_t> &characters, uint32_t offset);

// A Project 98 chained value as bytes; empty when the chain is unusable.
std::vector<uint8_t> ReadChainedValue(CharStream &stream, uint32_t offset);

// A Project 2000 text of `length` bytes at `offset` (an odd last byte is
// not read). A text longer than what the stream holds from there leaves
// the record as it was. Returns the position after the characters read,
// or `offset` when none were.
uint32_t ReadText2000(CharStream &stream, TextRecord &text, uint32_t offset, uint32_t length);

// A Project 2000 counted text: its byte count as a u32 at `offset`, then
// the text.
void ReadCountedText2000(CharStream &stream, TextRecord &text, uint32_t offset);

// The characters of a Project 2000 counted text into `characters`, which
// stay as they were when the stream does not hold them all: false then.
bool ReadCountedCharacters2000(CharStream &stream, std::vector<uint16_t> &characters, uint32_t offset);

// Where the stream stands after a u32 is read at `position`: four bytes on,
// but never past the end of the stream.
uint32_t AfterWord32(CharStream &stream, uint32_t position);

}  // namespace mpp
