// The descriptions of the fields of a filter that does not describe them
// (MPP_SO_DESCRIBE_FIELD): what the host knows of the filter's field
// tables, by the field's declaration words, its place in its section and
// the file's version. The assembler fills a field that came without a
// description from here; a filter that describes its fields makes it
// unneeded, and it goes with the last such filter.
#pragma once

#include <cstdint>

#include "document/document.h"
#include "mppfilter/mppfilter.h"

namespace mpphost {

// The description of field `field` of `section` (Tasks, Resources or
// Assignments) declared with `words`; false, with `description` as it was,
// for a field of another section, which the filter does not describe.
bool LegacyDescription(SectionKind section, uint16_t field, uint16_t fileType, const uint32_t (&words)[5],
                       MppFieldDescription &description);

// The declaration kind 0..12 whose type words these are, -1 for none.
int KindOfWords(const uint32_t (&words)[5]);

// What the address of the field's value cells points to (MPP_VALUE_...):
// MPP_VALUE_U32 for a field that holds no other form.
uint16_t FormOf(SectionKind section, uint16_t field, uint16_t fileType);

}  // namespace mpphost
