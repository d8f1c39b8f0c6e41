#include "tasks/link_text.h"

#include <charconv>

#include "output/duration_format.h"
#include "output/text_output.h"

namespace mpp {
namespace {

void PutOutNumber(HostOutput &out, uint32_t value) {
    char digits[16];
    *std::to_chars(digits, digits + sizeof digits - 1, value).ptr = '\0';
    PutOutText(out, digits);
}

void PutOutType(HostOutput &out, uint16_t type) {
    static constexpr const char *kNames[] = {"FF", "FS", "SF", "SS"};
    if (type < 4) PutOutText(out, kNames[type]);
}

void PutOutLag(HostOutput &out, uint32_t magnitude, uint16_t unit) {
    switch (unit) {
        case 3:
            PutOutNumber(out, magnitude / static_cast<uint32_t>(TenthsOf(TimeUnit::Minutes)));
            PutOutText(out, WordsOf(TimeUnit::Minutes).plain.c_str());
            break;
        case 5:
        case 7:
        case 9:
            PutOutNumber(out, magnitude / static_cast<uint32_t>(TenthsOf(TimeUnit::Hours)));
            PutOutText(out, WordsOf(TimeUnit::Hours).plain.c_str());
            break;
        case 19:
            PutOutNumber(out, magnitude);
            PutOutText(out, "%");
            break;
        default:
            PutOutNumber(out, magnitude);
            PutOutText(out, " default");
            break;
    }
}

}  // namespace

void PutOutLinks(HostOutput &out, std::span<const LinkItem> items) {
    for (std::size_t k = 0; k < items.size(); ++k) {
        const LinkItem &item = items[k];
        if (item.type == kHiddenLink) continue;
        PutOutNumber(out, item.uniqueId);
        PutOutType(out, item.type);
        if (item.lag != 0) {
            SOAppendChar(out, item.lag > 0 ? '+' : '-');
            const uint32_t magnitude = item.lag > 0 ? static_cast<uint32_t>(item.lag)
                                                    : 0u - static_cast<uint32_t>(item.lag);
            PutOutLag(out, magnitude, item.lagUnit);
        }
        if (k + 1 < items.size()) SOAppendChar(out, ',');
    }
}

}  // namespace mpp
