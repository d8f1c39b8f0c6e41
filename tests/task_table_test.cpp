// The filter's table of the tasks read: found by unique ID, the first of a
// unique ID kept, each with its name, in any order they come.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "tasks/task_table.h"

namespace {

TEST(TaskTable, GrowsByTenKeepsTheFirstOfAUniqueIdAndNeverHoldsZero) {
    mpp::TaskTable table;
    EXPECT_EQ(mpp::FindInTaskTable(table, 0), nullptr);
    mpp::TaskRecord task;
    for (uint32_t i = 1; i <= 10; ++i) {
        task.uniqueId = i;
        task.id = 100 + i;
        mpp::AddToTaskTable(table, task);
    }
    EXPECT_EQ(table.capacity, 10u);
    EXPECT_EQ(mpp::FindInTaskTable(table, 0), nullptr) << "no spare entry when full";
    task.uniqueId = 11;
    mpp::AddToTaskTable(table, task);
    EXPECT_EQ(table.capacity, 20u);
    ASSERT_NE(mpp::FindInTaskTable(table, 0), nullptr);
    EXPECT_EQ(mpp::FindInTaskTable(table, 0)->id, 0u);
    task.uniqueId = 3;
    task.id = 999;
    mpp::AddToTaskTable(table, task);
    EXPECT_EQ(mpp::FindInTaskTable(table, 3)->id, 103u);
    task.uniqueId = 0;
    mpp::AddToTaskTable(table, task);
    EXPECT_EQ(table.entries.size(), 11u);
    EXPECT_EQ(mpp::FindInTaskTable(table, 77), nullptr);
}

// Tasks out of unique-ID order switch the table from its binary search to
// an index: the first of a unique ID still wins, before and after, and
// every task is found with its own name, however many blocks the names take.
TEST(TaskTable, FindsEveryTaskInAnyOrderWithItsName) {
    struct Case {
        const char *order;
        std::vector<uint32_t> ids;
    };
    std::vector<uint32_t> many;
    for (uint32_t i = 0; i < 3000; ++i) many.push_back(i % 2 == 0 ? 5000 - i : 5000 + i);
    const Case cases[] = {
        {"ascending", {2, 3, 5, 8, 13}},
        {"descending", {13, 8, 5, 3, 2}},
        {"repeats after the switch", {1, 2, 9, 4, 9, 10, 10, 4, 11, 2}},
        {"alternating, names over several blocks", many},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        mpp::TaskTable table;
        std::vector<uint32_t> firstOf;  // unique IDs in the order first added
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            mpp::TaskRecord task;
            task.uniqueId = c.ids[i];
            task.id = static_cast<uint32_t>(i + 1);
            // A name of the unique ID's digits, repeated: 20 to 80 characters.
            std::u16string name;
            const std::string digits = std::to_string(c.ids[i]);
            while (name.size() < 20 + c.ids[i] % 61)
                for (char d : digits) name += static_cast<char16_t>(d);
            task.name.allocation = std::make_unique<uint16_t[]>(name.size());
            std::copy(name.begin(), name.end(), task.name.allocation.get());
            task.name.count = static_cast<uint32_t>(name.size());
            mpp::AddToTaskTable(table, task);
            if (std::find(firstOf.begin(), firstOf.end(), c.ids[i]) == firstOf.end())
                firstOf.push_back(c.ids[i]);
        }
        EXPECT_EQ(table.entries.size(), firstOf.size());
        for (uint32_t id : firstOf) {
            const mpp::TaskTableEntry *entry = mpp::FindInTaskTable(table, id);
            ASSERT_NE(entry, nullptr) << id;
            const std::size_t first =
                std::find(c.ids.begin(), c.ids.end(), id) - c.ids.begin();
            EXPECT_EQ(entry->id, first + 1) << "the first task of unique ID " << id;
            const std::span<const uint16_t> name = mpp::TaskTableName(table, *entry);
            ASSERT_FALSE(name.empty());
            EXPECT_EQ(name.back(), 0);
            const std::string digits = std::to_string(id);
            EXPECT_EQ(name.size(), 20 + id % 61 + (digits.size() - (20 + id % 61) % digits.size()) % digits.size() + 1);
            for (std::size_t k = 0; k + 1 < name.size(); ++k)
                ASSERT_EQ(name[k], digits[k % digits.size()]) << id;
        }
        EXPECT_EQ(mpp::FindInTaskTable(table, 4999 * 3), nullptr);
    }
}

}  // namespace
