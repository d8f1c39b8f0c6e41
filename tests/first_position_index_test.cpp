// The Project 98 readers' index of the first record of each ID.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "format/first_position_index.h"

namespace {

// Fills an index with pairs of ID and position in stream order, closes it with Finish and looks
// IDs up in several orders. The first position added for an ID must win, and an ID never added
// must give no position.
TEST(FirstPositionIndex, EachIdFindsItsFirstRecordInStreamOrder) {
    struct Case {
        const char *name;
        std::vector<std::pair<uint32_t, uint32_t>> added;  // ID, position, in stream order
        std::vector<std::pair<uint32_t, std::optional<uint32_t>>> found;
    };
    // In the third case ID 2 is added at 100 and again at 300, so 100 is expected. 0 and
    // 0xFFFFFFFF are ordinary IDs there, so neither can serve as a mark for "none".
    const Case cases[] = {
        {"none", {}, {{0, std::nullopt}, {1, std::nullopt}}},
        {"ascending, a repeat", {{1, 10}, {1, 20}, {2, 30}}, {{1, 10}, {2, 30}, {3, std::nullopt}}},
        {"out of order, repeats",
         {{2, 100}, {1, 200}, {2, 300}, {0xFFFFFFFF, 400}, {1, 500}, {0, 600}},
         {{0, 600}, {1, 200}, {2, 100}, {3, std::nullopt}, {0xFFFFFFFF, 400}}},
        {"descending", {{3, 1}, {2, 2}, {1, 3}}, {{1, 3}, {2, 2}, {3, 1}, {4, std::nullopt}}},
        {"gaps", {{1, 5}, {3, 6}, {4, 7}, {9, 8}},
         {{1, 5}, {2, std::nullopt}, {3, 6}, {4, 7}, {5, std::nullopt}, {9, 8}, {10, std::nullopt}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mpp::FirstPositionIndex index;
        for (const auto &[id, position] : c.added) index.Add(id, position);
        // Comes after the last Add and before the first Find.
        index.Finish();
        // In the order given, each twice, backwards, and in the order given again.
        for (const auto &[id, position] : c.found) {
            EXPECT_EQ(index.Find(id), position) << id;
            EXPECT_EQ(index.Find(id), position) << id << " again";
        }
        // Lookups going back and then forward again must give the same answers, so a result may
        // not depend on which ID was asked for before.
        for (auto it = c.found.rbegin(); it != c.found.rend(); ++it)
            EXPECT_EQ(index.Find(it->first), it->second) << it->first << " backwards";
        for (const auto &[id, position] : c.found)
            EXPECT_EQ(index.Find(id), position) << id << " once more";
    }
}

}  // namespace
