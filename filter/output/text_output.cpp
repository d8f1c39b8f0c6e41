#include "output/text_output.h"

#include "output/host_output.h"

namespace mpp {

void PutOutStringKept(HostOutput &out, const TextRecord &text) {
    const MppSOAppendCharFn append = AppendCharRoutine(out);
    if (!text.allocation || append == nullptr) return;
    for (uint32_t i = 0; i < text.count && text.allocation[i] != 0; ++i)
        append(text.allocation[i], out.user1, out.user2);
}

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
