// UTGetString: the English texts of the string ids the filter asks for.
// Field names follow the names the scheduling program gives the columns
// that show the same values; one id names the same column in every
// section that uses it.
#include "strings/string_table.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>

namespace mpphost {
namespace {

// Turns a string id into an English text, taken from a compile-time table sorted by id or from a
// run-time map of replacements. LookupString asks the map first, then searches the table by
// halving, and gives an empty view when neither holds the id. StringOverride objects put texts
// into that map and take them out on destruction. UTGetString is the C entry point: it copies what
// LookupString finds, cut to the caller's buffer, and closes it with a NUL. The map is shared by
// the whole process without a lock, so overrides must not change while another thread looks up a
// string.
struct StringEntry {
    // Unique and ascending but not consecutive: 79610 has no row, and 79836 follows 79760. A row's
    // position therefore cannot be computed from its id by subtraction.
    uint32_t id;
    // Views a string literal, so it stays valid for the whole run. Texts may repeat under
    // different ids ("ID" is both 79547 and 79744), so a text does not identify its row.
    std::string_view text;
};

// Sorted by id.
constexpr StringEntry kStrings[] = {
    // Task fields 0-56; shared with resources and assignments where the ids match.
    {79536, "Task Name"},
    {79537, "Duration"},
    {79538, "Start"},
    {79539, "Finish"},
    {79540, "Unique ID Predecessors"},
    {79541, "Work"},
    {79542, "Cost"},
    {79543, "Priority"},
    {79544, "% Complete"},
    {79545, "% Work Complete"},
    {79546, "Unique ID"},
    {79547, "ID"},
    {79548, "Baseline Start"},
    {79549, "Actual Start"},
    {79550, "Start Variance"},
    {79551, "Baseline Finish"},
    {79552, "Actual Finish"},
    {79553, "Finish Variance"},
    {79554, "Baseline Duration"},
    {79555, "Actual Duration"},
    {79556, "Remaining Duration"},
    {79557, "Duration Variance"},
    {79558, "Early Start"},
    {79559, "Early Finish"},
    {79560, "Late Start"},
    {79561, "Late Finish"},
    {79562, "Free Slack"},
    {79563, "Total Slack"},
    {79564, "Leveling Delay"},
    {79565, "Baseline Work"},
    {79566, "Actual Work"},
    {79567, "Remaining Work"},
    {79568, "Overtime Work"},
    {79569, "Actual Overtime Work"},
    {79570, "Remaining Overtime Work"},
    {79571, "Regular Work"},
    {79572, "Work Variance"},
    {79573, "Fixed Cost"},
    {79574, "Baseline Cost"},
    {79575, "Actual Cost"},
    {79576, "Remaining Cost"},
    {79577, "Overtime Cost"},
    {79578, "Actual Overtime Cost"},
    {79579, "Remaining Overtime Cost"},
    {79580, "Fixed Cost Accrual"},
    {79581, "Cost Variance"},
    {79582, "Cost Rate Table"},
    {79583, "Hyperlink Href"},
    {79584, "Hyperlink"},
    {79585, "Hyperlink Address"},
    {79586, "Hyperlink SubAddress"},
    {79587, "Assignment"},
    {79588, "Delay"},
    {79589, "Units"},
    {79590, "Constraint Type"},
    {79591, "Constraint Date"},
    {79592, "Contact"},
    // Task fields 58-74.
    {79593, "Critical"},
    {79594, "Effort Driven"},
    {79595, "Confirmed"},
    {79596, "Marked"},
    {79597, "Milestone"},
    {79598, "Overallocated"},
    {79599, "Recurring"},
    {79600, "Rollup"},
    {79601, "Objects"},
    {79602, "Outline Level"},
    {79603, "Outline Number"},
    {79604, "Summary"},
    {79605, "Resume"},
    {79606, "Stop"},
    {79607, "Subproject File"},
    {79608, "Hide Bar"},
    {79609, "Update Needed"},
    // Task fields 76-78.
    {79611, "Type"},
    {79612, "Work Contour"},
    {79613, "WBS"},
    // Custom fields, the last 120 of every section.
    {79614, "Cost1"},
    {79615, "Cost2"},
    {79616, "Cost3"},
    {79617, "Cost4"},
    {79618, "Cost5"},
    {79619, "Cost6"},
    {79620, "Cost7"},
    {79621, "Cost8"},
    {79622, "Cost9"},
    {79623, "Cost10"},
    {79624, "Date1"},
    {79625, "Date2"},
    {79626, "Date3"},
    {79627, "Date4"},
    {79628, "Date5"},
    {79629, "Date6"},
    {79630, "Date7"},
    {79631, "Date8"},
    {79632, "Date9"},
    {79633, "Date10"},
    {79634, "Duration1"},
    {79635, "Duration2"},
    {79636, "Duration3"},
    {79637, "Duration4"},
    {79638, "Duration5"},
    {79639, "Duration6"},
    {79640, "Duration7"},
    {79641, "Duration8"},
    {79642, "Duration9"},
    {79643, "Duration10"},
    {79644, "Finish1"},
    {79645, "Finish2"},
    {79646, "Finish3"},
    {79647, "Finish4"},
    {79648, "Finish5"},
    {79649, "Finish6"},
    {79650, "Finish7"},
    {79651, "Finish8"},
    {79652, "Finish9"},
    {79653, "Finish10"},
    {79654, "Flag1"},
    {79655, "Flag2"},
    {79656, "Flag3"},
    {79657, "Flag4"},
    {79658, "Flag5"},
    {79659, "Flag6"},
    {79660, "Flag7"},
    {79661, "Flag8"},
    {79662, "Flag9"},
    {79663, "Flag10"},
    {79664, "Flag11"},
    {79665, "Flag12"},
    {79666, "Flag13"},
    {79667, "Flag14"},
    {79668, "Flag15"},
    {79669, "Flag16"},
    {79670, "Flag17"},
    {79671, "Flag18"},
    {79672, "Flag19"},
    {79673, "Flag20"},
    {79674, "Number1"},
    {79675, "Number2"},
    {79676, "Number3"},
    {79677, "Number4"},
    {79678, "Number5"},
    {79679, "Number6"},
    {79680, "Number7"},
    {79681, "Number8"},
    {79682, "Number9"},
    {79683, "Number10"},
    {79684, "Number11"},
    {79685, "Number12"},
    {79686, "Number13"},
    {79687, "Number14"},
    {79688, "Number15"},
    {79689, "Number16"},
    {79690, "Number17"},
    {79691, "Number18"},
    {79692, "Number19"},
    {79693, "Number20"},
    {79694, "Start1"},
    {79695, "Start2"},
    {79696, "Start3"},
    {79697, "Start4"},
    {79698, "Start5"},
    {79699, "Start6"},
    {79700, "Start7"},
    {79701, "Start8"},
    {79702, "Start9"},
    {79703, "Start10"},
    {79704, "Text1"},
    {79705, "Text2"},
    {79706, "Text3"},
    {79707, "Text4"},
    {79708, "Text5"},
    {79709, "Text6"},
    {79710, "Text7"},
    {79711, "Text8"},
    {79712, "Text9"},
    {79713, "Text10"},
    {79714, "Text11"},
    {79715, "Text12"},
    {79716, "Text13"},
    {79717, "Text14"},
    {79718, "Text15"},
    {79719, "Text16"},
    {79720, "Text17"},
    {79721, "Text18"},
    {79722, "Text19"},
    {79723, "Text20"},
    {79724, "Text21"},
    {79725, "Text22"},
    {79726, "Text23"},
    {79727, "Text24"},
    {79728, "Text25"},
    {79729, "Text26"},
    {79730, "Text27"},
    {79731, "Text28"},
    {79732, "Text29"},
    {79733, "Text30"},
    // Resource fields 0-9.
    {79734, "Resource Name"},
    {79735, "Initials"},
    {79736, "Group"},
    {79737, "Max Units"},
    {79738, "Standard Rate"},
    {79739, "Overtime Rate"},
    {79740, "Cost Per Use"},
    {79741, "Accrue At"},
    {79742, "Base Calendar"},
    {79743, "Code"},
    // Resource, assignment and later task fields with ids of their own.
    {79744, "ID"},
    {79745, "Email Address"},
    {79746, "Available From"},
    {79747, "Available To"},
    {79748, "Workgroup"},
    {79749, "Deadline"},
    {79750, "Resource ID"},
    {79751, "Resource Group"},
    {79752, "Confirmed"},
    {79753, "Peak"},
    {79754, "Resource Initials"},
    {79755, "Can Level"},
    {79756, "Unique ID Successors"},
    // Section names.
    {79757, "Project"},
    {79758, "Tasks"},
    {79759, "Resources"},
    {79760, "Assignments"},
    // Value table 3: constraint type (its last row opens value table 4).
    {79836, "As Soon As Possible"},
    {79837, "As Late As Possible"},
    {79838, "Must Start On"},
    {79839, "Must Finish On"},
    {79840, "Start No Earlier Than"},
    {79841, "Start No Later Than"},
    {79842, "Finish No Earlier Than"},
    {79843, "Finish No Later Than"},
    // Value table 5: resource workgroup.
    {79844, "Default"},
    {79845, "None"},
    {79846, "E-mail"},
    {79847, "Web"},
    {79848, "E-mail and Web"},
    // Value table 2: task priority.
    {79849, "Lowest"},
    {79850, "Very Low"},
    {79851, "Lower"},
    {79852, "Low"},
    {79853, "Medium"},
    {79854, "High"},
    {79855, "Higher"},
    {79856, "Very High"},
    {79857, "Highest"},
    {79858, "Do Not Level"},
    // Value table 1: task type.
    {79859, "Fixed Units"},
    {79860, "Fixed Duration"},
    {79861, "Fixed Work"},
    // Value table 4, rows 1-3: resource cost accrual.
    {79862, "Start"},
    {79863, "End"},
    {79864, "Prorated"},
    // Value table 6: assignment work contour.
    {79865, "Flat"},
    {79866, "Back Loaded"},
    {79867, "Front Loaded"},
    {79868, "Double Peak"},
    {79869, "Early Peak"},
    {79870, "Late Peak"},
    {79871, "Bell"},
    {79872, "Turtle"},
};

// Compares each row with the one before it. Using >= rejects equal ids as well as descending ones,
// since a search would reach only the first of two rows with the same id.
constexpr bool Sorted() {
    for (std::size_t i = 1; i < std::size(kStrings); ++i)
        if (kStrings[i - 1].id >= kStrings[i].id) return false;
    return true;
}
// Stops the build when a row is added out of place or an id is used twice. Without it, the binary
// search in LookupString could miss existing ids and return empty texts with no other sign.
static_assert(Sorted(), "the string table is kept sorted by id");

}  // namespace

// Builds the map on the first call, so a StringOverride with static storage in another source file
// finds it ready whatever the initialization order. Such an object also finishes construction
// after the map does, so it is destroyed before the map and its destructor still has a map to
// erase from.
std::map<uint32_t, std::string> &Overrides() {
    static std::map<uint32_t, std::string> overrides;
    return overrides;
}

// The map takes the text and the object keeps only the id, which is all the destructor needs.
StringOverride::StringOverride(uint32_t id, std::string text) : id_(id) {
    // Inserts or replaces: there is one text per id, and an earlier override's text for the same
    // id is not kept. An id absent from the table becomes known this way too.
    Overrides()[id] = std::move(text);
}

// Lookups fall back to the table's text from here on. Views of the override's text end with the
// map entry.
StringOverride::~StringOverride() { Overrides().erase(id_); }

// Returns a view, not a copy. A table text lives forever, but an override's text lasts only until
// it is replaced or its StringOverride is destroyed, so a caller that keeps it longer must copy
// it.
std::string_view LookupString(uint32_t id) {
    // Asked first so that an override hides the table's row. An override with an empty text counts
    // as found and gives an empty result, not the table's text.
    if (auto found = Overrides().find(id); found != Overrides().end()) return found->second;
    // Finds the first row whose id is not below the wanted one, which need not be an exact match.
    const auto *found =
        std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                         [](const StringEntry &e, uint32_t key) { return e.id < key; });
    // The end test must come first, because the end pointer cannot be read. Id 79610 stops at the
    // row for 79611 and fails the comparison; id 80000 runs to the end. Both give an empty view.
    if (found == std::end(kStrings) || found->id != id) return {};
    return found->text;
}

}  // namespace mpphost

// Defined outside the namespace with C linkage, so that it carries the plain symbol name
// mppfilter.h declares for the host to provide.
extern "C" void UTGetString(uint32_t id, char *buffer, uint32_t size, uint32_t /*reserved*/) {
    // A size of 0 has to leave here: below, size - 1u would wrap to 4294967295 and the whole text
    // would be copied into a buffer with no room.
    if (buffer == nullptr || size == 0) return;
    const std::string_view text = mpphost::LookupString(id);
    // Keeps one byte for the NUL. "Duration" with a size of 5 gives n = 4 and the text "Dura"; a
    // size of 1 leaves only the NUL.
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1u);
    // An unknown id gives a view whose data pointer is null, which memcpy must not receive even
    // for zero bytes.
    if (n != 0) std::memcpy(buffer, text.data(), n);
    // Within bounds because n is at most size - 1. It is written for unknown ids too, so the
    // caller reads an empty text and not what the buffer held before.
    buffer[n] = '\0';
}
