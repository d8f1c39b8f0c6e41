#include "output/text_output.h"

#include "interface/output_slots.h"

namespace mpp {

void PutOutText(MppProc &proc, const char *text) {
    if (text == nullptr) return;
    for (const char *c = text; *c != '\0'; ++c) SOAppendChar(proc, static_cast<unsigned char>(*c));
}

void PutOutStringKept(MppProc &proc, const TextRecord &text) {
    if (!text.allocation) return;
    for (uint32_t i = 0; i < text.count && text.allocation[i] != 0; ++i)
        SOAppendChar(proc, text.allocation[i]);
}

void PutOutString(MppProc &proc, TextRecord &text) {
    if (!text.allocation || text.count == 0) return;
    text.cursor = 0;
    while (text.count > 0 && text.allocation[text.cursor] != 0) {
        SOAppendChar(proc, text.allocation[text.cursor]);
        ++text.cursor;
        --text.count;
    }
}

}  // namespace mpp
