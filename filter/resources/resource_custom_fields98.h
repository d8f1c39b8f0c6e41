// The items of a Project 98 resource's custom-field block: the group, code
// and e-mail texts, custom texts, dates, numbers, durations and costs, the
// object count and the hyperlink.
#pragma once

#include <cstdint>

#include "input/char_stream.h"
#include "input/record_view.h"
#include "resources/resource_record.h"

namespace mpp {

// Decodes one item into the resource; texts are read from `variableData`.
void DecodeResourceCustomField98(ResourceRecord &resource, CharStream &variableData,
                                 uint32_t fieldId, const RecordView &item);

}  // namespace mpp
