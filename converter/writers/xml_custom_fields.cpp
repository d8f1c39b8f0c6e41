/*
 * Turns an owner and a field name into a numeric ID: the name is split into a family prefix and a
 * number, and that pair is looked up in a constant table of runs. A run covers consecutive numbers
 * with one formula, so a family takes several runs where its IDs jump. A name that no run covers
 * yields ID 0.
 */
#include "writers/xml_custom_fields.h"

#include <charconv>
#include <iterator>

namespace mppdump {
namespace {

// Numbers first..last of a family, at offset + (n - first) * step from the
// owner's base.
struct Run {
    CustomOwner owner;
    CustomFamily family;
    int first, last;
    uint32_t offset, step;
};

constexpr uint32_t kTaskBase = 188743680, kResourceBase = 205520896, kAssignmentBase = 255852544;

using O = CustomOwner;
using F = CustomFamily;
// Task Text, Start and Finish 1-5 interleave, hence step 3: Text1 is 51, Start1 52, Finish1 53,
// Text2 54. For resources and assignments Flag10 has its own run because its offset lies just
// before Flag1's. Assignments have runs for Text and Flag alone. Runs of one owner and family must
// not overlap, as the first match wins.
constexpr Run kRuns[] = {
    {O::Task, F::Text, 1, 5, 51, 3},       {O::Task, F::Text, 6, 10, 66, 1},      {O::Task, F::Text, 11, 30, 317, 1},
    {O::Task, F::Start, 1, 5, 52, 3},      {O::Task, F::Start, 6, 10, 282, 1},    {O::Task, F::Finish, 1, 5, 53, 3},
    {O::Task, F::Finish, 6, 10, 287, 1},   {O::Task, F::Flag, 1, 10, 72, 1},      {O::Task, F::Flag, 11, 20, 292, 1},
    {O::Task, F::Number, 1, 5, 87, 1},     {O::Task, F::Number, 6, 20, 302, 1},   {O::Task, F::Duration, 1, 3, 103, 1},
    {O::Task, F::Duration, 4, 10, 275, 1}, {O::Task, F::Cost, 1, 3, 106, 1},      {O::Task, F::Cost, 4, 10, 258, 1},
    {O::Task, F::Date, 1, 10, 265, 1},
    {O::Resource, F::Text, 1, 2, 8, 1},        {O::Resource, F::Text, 3, 5, 30, 1},
    {O::Resource, F::Text, 6, 10, 97, 1},      {O::Resource, F::Text, 11, 30, 225, 1},
    {O::Resource, F::Start, 1, 5, 102, 1},     {O::Resource, F::Start, 6, 10, 220, 1},
    {O::Resource, F::Finish, 1, 5, 107, 1},    {O::Resource, F::Finish, 6, 10, 190, 1},
    {O::Resource, F::Number, 1, 5, 112, 1},    {O::Resource, F::Number, 6, 20, 205, 1},
    {O::Resource, F::Duration, 1, 3, 117, 1},  {O::Resource, F::Duration, 4, 10, 183, 1},
    {O::Resource, F::Cost, 1, 3, 123, 1},      {O::Resource, F::Cost, 4, 10, 166, 1},
    {O::Resource, F::Date, 1, 10, 173, 1},     {O::Resource, F::Flag, 1, 9, 127, 1},
    {O::Resource, F::Flag, 10, 10, 126, 1},    {O::Resource, F::Flag, 11, 20, 195, 1},
    {O::Assignment, F::Text, 1, 10, 88, 1},    {O::Assignment, F::Text, 11, 30, 218, 1},
    {O::Assignment, F::Flag, 1, 9, 123, 1},    {O::Assignment, F::Flag, 10, 10, 122, 1},
    {O::Assignment, F::Flag, 11, 20, 188, 1},
};

struct FamilyName {
    const char *prefix;
    CustomFamily family;
};
// No prefix here begins another, so a name fits one family at most and the order does not matter.
constexpr FamilyName kFamilies[] = {{"Text", F::Text},     {"Number", F::Number}, {"Flag", F::Flag},
                                    {"Cost", F::Cost},     {"Date", F::Date},     {"Start", F::Start},
                                    {"Finish", F::Finish}, {"Duration", F::Duration}};

uint32_t BaseOf(CustomOwner owner) {
    if (owner == O::Task) return kTaskBase;
    return owner == O::Resource ? kResourceBase : kAssignmentBase;
}

}  // namespace

CustomField FindCustomField(CustomOwner owner, std::string_view name) {
    for (const FamilyName &f : kFamilies) {
        const std::string_view prefix = f.prefix;
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
        const std::string_view digits = name.substr(prefix.size());
        // The size check above guarantees a first digit. One spelling per field is accepted:
        // "Text01" is refused.
        if (digits.size() > 2 || digits[0] == '0') continue;
        int number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error != std::errc() || end != digits.data() + digits.size()) continue;
        // Task "Text12" falls in the run 11-30: 188743680 + 317 + (12 - 11) * 1 = 188743998.
        for (const Run &run : kRuns)
            if (run.owner == owner && run.family == f.family && number >= run.first && number <= run.last)
                return {BaseOf(owner) + run.offset + static_cast<uint32_t>(number - run.first) * run.step, f.family};
    }
    // The family still reads Text here, so only a zero fieldId tells that nothing was found.
    return {};
}

}  // namespace mppdump
