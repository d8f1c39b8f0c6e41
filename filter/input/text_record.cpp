#include "input/text_record.h"

namespace mpp {

void FreeString(TextRecord &text) {
    if (!text.allocation) return;
    text.allocation.reset();
    text.count = 0;
}

}  // namespace mpp
