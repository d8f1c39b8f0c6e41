/*
 * Copies a text into its own buffer; the target is released first, so the two records must be
 * different objects.
 */
#include "input/text_record.h"

namespace mpp {

void CopyText(const TextRecord &text, TextRecord &copy) {
    FreeString(copy);
    if (!text.allocation) return;
    copy.allocation = std::make_unique<uint16_t[]>(text.count > 0 ? text.count : 1);
    for (uint32_t i = 0; i < text.count; ++i) copy.allocation[i] = text.allocation[i];
    copy.cursor = 0;
    copy.count = text.count;
}

}  // namespace mpp
