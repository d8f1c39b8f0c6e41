/*
 * Sends a text record's characters to the host, either using the record up or leaving it whole.
 */
#include "output/text_output.h"

#include "output/host_output.h"

namespace mpp {

void PutOutStringKept(HostOutput &out, const TextRecord &text) {
    const MppSOAppendCharFn append = AppendCharRoutine(out);
    if (!text.allocation || append == nullptr) return;
    const uint16_t *characters = text.allocation.get();
    const uint32_t count = text.count;
    const MppUserWord user1 = out.user1, user2 = out.user2;
    for (uint32_t i = 0; i < count && characters[i] != 0; ++i) append(characters[i], user1, user2);
}

// Count falls as the cursor rises: three characters with no 0 among them leave cursor 3 and count
// 0, so a second call writes nothing.
void PutOutString(HostOutput &out, TextRecord &text) {
    if (!text.allocation || text.count == 0) return;
    text.cursor = 0;
    while (text.count > 0 && text.allocation[text.cursor] != 0) {
        SOAppendChar(out, text.allocation[text.cursor]);
        ++text.cursor;
        --text.count;
    }
}

}  // namespace mpp
