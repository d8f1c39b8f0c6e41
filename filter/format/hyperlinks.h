// Hyperlinks as both versions store them: three texts, the text shown, the
// address and the sub-address. Every text gets a buffer of its own, sized
// for it; a byte count that is odd gives the whole characters it holds.
#pragma once

#include <cstdint>

#include "input/char_stream.h"
#include "input/record_view.h"
#include "input/text_record.h"

namespace mpp {

struct HyperlinkTexts {
    TextRecord &text;
    TextRecord &address;
    TextRecord &subAddress;
};

// Project 98: the hyperlink record a custom-field item refers to (its
// first four bytes, complemented), in the entity's variable data. After a
// 12-byte header, sub-items {u32 byte count, u32 kind, 4 bytes} with their
// characters: kind 0 the text, 1 the address, 2 the sub-address.
void ReadHyperlink98(CharStream &variableData, const RecordView &item, HyperlinkTexts texts);

// Project 2000: the item at `q` of "Var2Data": three counted texts, the
// first count at q + 16 and its text at q + 28; each later count where the
// previous text ended (or where its count ended, when it had none), its
// text 8 bytes after the count.
void ReadHyperlink2000(CharStream &data, uint32_t q, HyperlinkTexts texts);

}  // namespace mpp
