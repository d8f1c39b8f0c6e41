#include "output/text_output.h"

#include "output/host_output.h"

namespace mpp {

void PutOutText(HostOutput &out, const char *text) {
    if (text == nullptr) return;
    for (const char *c = text; *c != '\0'; ++c) SOAppendChar(out, static_cast<unsigned char>(*c));
}

void PutOutStringKept(HostOutput &out, const TextRecord &text) {
    if (!text.allocation) return;
    for (uint32_t i = 0; i < text.count && text.allocation[i] != 0; ++i)
        SOAppendChar(out, text.allocation[i]);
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
