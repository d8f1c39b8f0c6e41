#include "document/field_types.h"

#include <algorithm>
#include <iterator>

namespace mpphost {
namespace {

struct KindWords {
    int kind;
    uint32_t words[5];
    const char *name;
};

// The type words of each declaration kind; kinds 2 and 6 have one form per
// file version.
constexpr KindWords kKinds[] = {
    {0, {4, 1, 24, 2, 1}, "number"},
    {1, {14, 6, 10567936, 1673, 1}, "date"},
    {2, {14, 0, 184, 2, 1}, "work"},
    {2, {4, 0, 184, 2, 1}, "work"},
    {3, {4, 0, 0, 0, 1}, "number"},
    {4, {13, 0, 0, 0, 1}, "integer"},
    {5, {0, 0, 0, 0, 1}, "text"},
    {6, {14, 2, 168, 0, 1}, "percent"},
    {6, {14, 2, 24, 0, 1}, "percent"},
    {7, {4, 1, 8, 2, 1}, "rate"},
    {8, {3, 0, 8, 2, 1}, "duration"},
    {9, {14, 0, 200, 0, 1}, "hours"},
    {10, {0, 1, 24, 2, 1}, "number"},
    {11, {13, 0, 184, 0, 1}, "hours"},
    {12, {4, 2, 168, 2, 1}, "percent"},
};

}  // namespace

FieldType TypeOfWords(const uint32_t (&words)[5]) {
    for (const KindWords &k : kKinds)
        if (std::equal(std::begin(words), std::end(words), std::begin(k.words)))
            return {k.kind, k.name};
    // The project section's fields carry no type words: they hold text.
    if (std::all_of(std::begin(words), std::end(words), [](uint32_t w) { return w == 0; }))
        return {-1, "text"};
    return {-1, "unknown"};
}

}  // namespace mpphost
