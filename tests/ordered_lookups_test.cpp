// The link lists and the variable-data index answer for any task, asked in
// any order: the place the last answer ended is tried first, and an answer
// found there must be the one the search gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "format/var_meta_index.h"
#include "input/host_io.h"
#include "le_bytes.h"
#include "tasks/task_links.h"
#include "test_support.h"

namespace {

// Orders in which a reader may ask: ascending as tasks are read, again
// from the start (a save block going back), descending, repeats and keys
// that are not there.
std::vector<std::vector<uint32_t>> AskingOrders() {
    return {
        {1, 2, 3, 4, 5, 6, 7, 8},
        {1, 2, 3, 1, 2, 3, 8, 7},
        {8, 7, 6, 5, 4, 3, 2, 1},
        {5, 5, 0, 9, 2, 2, 100, 1, 6},
    };
}

TEST(OrderedLookups, LinksOfEveryTaskWhateverTheOrderAsked) {
    // Task 3 has no links, task 5 three (in the order added), task 100 is none.
    const std::vector<std::pair<uint32_t, uint32_t>> added = {
        {2, 20}, {5, 51}, {1, 10}, {5, 52}, {4, 40}, {6, 60}, {5, 53}, {7, 70}, {8, 80}, {2, 21}};
    mpp::LinksByTask links;
    std::map<uint32_t, std::vector<uint32_t>> expected;
    for (const auto &[task, other] : added) {
        links.Add(task, {other, 1, 7, 0, 0});
        expected[task].push_back(other);
    }
    links.Finish();
    for (const std::vector<uint32_t> &order : AskingOrders()) {
        for (uint32_t task : order) {
            std::vector<uint32_t> found;
            for (const mpp::LinkItem &item : links.Of(task)) found.push_back(item.uniqueId);
            EXPECT_EQ(found, expected[task]) << "task " << task;
        }
    }
}

TEST(OrderedLookups, VariableDataOfEveryKeyWhateverTheOrderAsked) {
    // Entries {key, type, position} from offset 24, keys out of order and
    // repeated, as a file may keep them.
    const std::vector<std::pair<uint16_t, uint32_t>> entries = {
        {2, 200}, {1, 100}, {2, 201}, {5, 500}, {4, 400}, {1, 101}, {6, 600}, {8, 800}, {7, 700}};
    mppfixtures::LeBytes meta;
    for (int i = 0; i < 24; ++i) meta.U8(0);
    std::map<uint16_t, std::vector<uint32_t>> expected;
    for (const auto &[key, position] : entries) {
        meta.U16(key).U16(0x0B00).U32(position);
        expected[key].push_back(position);
    }
    mpphost::TreeEntry root = mpphost::TreeEntry::Root();
    root.AddStream("VarMeta", meta.Take());
    auto handles = mpptest::Handles(std::move(root));
    mpp::CharStreamPtr stream =
        mpp::VwBlockToChar(mpp::HostOpen(handles->Root(), MPP_OBJECT_STREAM, "VarMeta"));
    mpp::VarMetaIndex index;
    index.Build(*stream);
    for (const std::vector<uint32_t> &order : AskingOrders()) {
        for (uint32_t key : order) {
            std::vector<uint32_t> found;
            index.ForEachEntry(static_cast<uint16_t>(key), [&](uint16_t, uint32_t q) { found.push_back(q); });
            EXPECT_EQ(found, expected[static_cast<uint16_t>(key)]) << "key " << key;
        }
    }
    mpp::HostClose(mpp::VwCharToBlock(std::move(stream)));
}

}  // namespace
