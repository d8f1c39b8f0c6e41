// The link lists and the variable-data index answer for any task, asked in
// any order: the place the last answer ended is tried first, and an answer
// found there must be the one the search gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "format/stable_key_sort.h"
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

// Indexes are sorted by key keeping each key's entries in stream order:
// the same order as a stable comparison sort gives, for keys in order,
// in runs that wrap, reversed, repeated, and differing in any byte.
TEST(OrderedLookups, IndexesSortByKeyAsAStableSortDoes) {
    struct Entry {
        uint32_t key;
        uint32_t position;
    };
    const auto run = [](uint32_t first, uint32_t count, uint32_t step) {
        std::vector<uint32_t> keys;
        for (uint32_t i = 0; i < count; ++i) keys.push_back(first + i * step);
        return keys;
    };
    std::vector<std::vector<uint32_t>> keySets = {
        {},
        {7},
        run(1, 300, 1),
        {5, 5, 5, 1, 1, 5},
        {0x0102, 0x0201, 0x0101, 0x0202, 0x0102, 0x0001, 0xFFFF, 0x0100},
        {0x00FF0000, 0x0000FF00, 0x01000001, 0x000000FF, 0xFFFFFFFF, 0x0000FF00, 0},
    };
    std::vector<uint32_t> wrapped = run(65000, 536, 1);  // 16-bit keys after 65,535 entities
    for (uint32_t &key : wrapped) key &= 0xFFFF;
    keySets.push_back(wrapped);
    std::vector<uint32_t> reversed = run(1, 700, 3);
    std::reverse(reversed.begin(), reversed.end());
    keySets.push_back(reversed);
    std::vector<uint32_t> scattered;
    for (uint32_t i = 0; i < 1000; ++i) scattered.push_back((i * 2654435761u) % 97 * 0x01010101u);
    keySets.push_back(scattered);

    for (const std::vector<uint32_t> &keys : keySets) {
        std::vector<Entry> entries;
        for (uint32_t i = 0; i < keys.size(); ++i) entries.push_back({keys[i], i});
        std::vector<Entry> expected = entries;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Entry &a, const Entry &b) { return a.key < b.key; });
        mpp::StableSortByKey(entries, [](const Entry &e) { return e.key; });
        ASSERT_EQ(entries.size(), expected.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].key, expected[i].key) << "entry " << i << " of " << keys.size();
            EXPECT_EQ(entries[i].position, expected[i].position) << "entry " << i << " of " << keys.size();
        }
        // The variable-data index sorts by keys of 16 bits.
        std::vector<std::pair<uint16_t, uint32_t>> narrow;
        for (const Entry &e : entries) narrow.push_back({static_cast<uint16_t>(e.key), e.position});
        std::sort(narrow.begin(), narrow.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
        auto narrowExpected = narrow;
        std::stable_sort(narrowExpected.begin(), narrowExpected.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        mpp::StableSortByKey(narrow, [](const std::pair<uint16_t, uint32_t> &e) { return e.first; });
        EXPECT_EQ(narrow, narrowExpected);
    }
}

}  // namespace
