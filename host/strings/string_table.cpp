// UTGetString: the localised texts the filter asks for by numeric id.
#include "strings/string_table.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace mpphost {
namespace {

struct StringEntry {
    uint32_t id;
    std::string_view text;
};

// Sorted by id.
constexpr StringEntry kStrings[] = {
    {79757, "Project"},
    {79758, "Tasks"},
    {79759, "Resources"},
    {79760, "Assignments"},
};

}  // namespace

std::string_view LookupString(uint32_t id) {
    const auto *found = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                         [](const StringEntry &e, uint32_t key) { return e.id < key; });
    if (found == std::end(kStrings) || found->id != id) return {};
    return found->text;
}

}  // namespace mpphost

extern "C" void UTGetString(uint32_t id, char *buffer, uint32_t size, uint32_t /*reserved*/) {
    if (buffer == nullptr || size == 0) return;
    const std::string_view text = mpphost::LookupString(id);
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1u);
    if (n != 0) std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}
