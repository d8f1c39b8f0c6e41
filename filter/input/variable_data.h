// Values stored apart from the fixed records: Project 98 chains of 36-byte
// blocks in "FixDeferFix   0", Project 2000 length-prefixed runs.
#pragma once

#include <cstdint>
#include <vector>

#include "input/char_stream.h"
#include "interface/text_record.h"

namespace mpp {

// A Project 98 chained text at `offset`; the record keeps what it held when
// the chain is unusable (offset or length outside the stream, length 0 or
// all ones).
void GetTextString(CharStream &stream, TextRecord &text, uint32_t offset);

// A Project 98 chained value as bytes; empty when the chain is unusable.
std::vector<uint8_t> GetTextBuffer(CharStream &stream, uint32_t offset);

// A Project 2000 text: from `offset` (0xFFFFFFFF: the current position),
// `length` bytes, or, for length 0, as many as the u32 found there says.
// A length beyond the stream leaves the record as it was.
void GetTextString2000(CharStream &stream, TextRecord &text, uint32_t offset, uint32_t length);

}  // namespace mpp
