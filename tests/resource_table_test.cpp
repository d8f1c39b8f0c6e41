// The filter's table of the resources read, found by unique ID with their
// names, and the texts it keeps side by side in blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/kept_texts.h"
#include "resources/resource_table.h"

namespace {

TEST(ResourceTable, GrowsByTenKeepsTheFirstOfAUniqueIdAndNeverHoldsZero) {
    mpp::ResourceTable table;
    EXPECT_EQ(mpp::FindInResourceTable(table, 0), nullptr);
    mpp::ResourceRecord r;
    for (uint32_t i = 1; i <= 10; ++i) {
        r.uniqueId = i;
        r.id = 100 + i;
        mpp::AddToResourceTable(table, r);
    }
    EXPECT_EQ(table.capacity, 10u);
    EXPECT_EQ(mpp::FindInResourceTable(table, 0), nullptr) << "no spare entry when full";
    r.uniqueId = 11;
    mpp::AddToResourceTable(table, r);
    EXPECT_EQ(table.capacity, 20u);
    ASSERT_NE(mpp::FindInResourceTable(table, 0), nullptr);
    EXPECT_EQ(mpp::FindInResourceTable(table, 0)->id, 0u);
    r.uniqueId = 3;
    r.id = 999;
    mpp::AddToResourceTable(table, r);
    EXPECT_EQ(mpp::FindInResourceTable(table, 3)->id, 103u) << "the first one stays";
    EXPECT_EQ(mpp::FindInResourceTable(table, 42), nullptr);
    EXPECT_EQ(table.entries.size(), 11u);
}

TEST(ResourceTable, NameCopiesEndInAZero) {
    mpp::ResourceTable table;
    mpp::ResourceRecord r;
    r.uniqueId = 1;
    r.name.allocation = std::make_unique<uint16_t[]>(5);
    for (int i = 0; i < 5; ++i) r.name.allocation[i] = static_cast<uint16_t>('a' + i);
    r.name.count = 5;
    mpp::AddToResourceTable(table, r);
    r.uniqueId = 2;
    mpp::FreeString(r.name);
    mpp::AddToResourceTable(table, r);
    const auto name = mpp::ResourceTableText(table, mpp::FindInResourceTable(table, 1)->name);
    EXPECT_EQ(std::vector<uint16_t>(name.begin(), name.end()), (std::vector<uint16_t>{'a', 'b', 'c', 'd', 'e', 0}));
    EXPECT_TRUE(mpp::ResourceTableText(table, mpp::FindInResourceTable(table, 2)->name).empty());
}

// Texts kept side by side, in blocks that fill and give way to new ones:
// each read back as it was kept, with its 0, however many came before it
// and however long it is (longer than a block, empty).
TEST(KeptTexts, EachTextComesBackAsKept) {
    mpp::KeptTexts texts;
    std::vector<std::pair<mpp::KeptText, std::vector<uint16_t>>> kept;
    for (std::size_t i = 0; i < 3000; ++i) {
        // 0 to 96 characters, and now and then one of 40,000 (more than a
        // block holds).
        const std::size_t size = i % 701 == 5 ? 40000 : (i * 37) % 97;
        std::vector<uint16_t> text(size);
        for (std::size_t c = 0; c < size; ++c) text[c] = static_cast<uint16_t>(1 + (i + c) % 60000);
        kept.emplace_back(texts.Keep(text), text);
    }
    for (const auto &[place, text] : kept) {
        const auto back = texts.Text(place);
        ASSERT_EQ(back.size(), text.size() + 1);
        ASSERT_TRUE(std::equal(text.begin(), text.end(), back.begin()));
        ASSERT_EQ(back.back(), 0);
    }
    EXPECT_TRUE(texts.Text(mpp::KeptText{}).empty()) << "no text";
    EXPECT_TRUE(texts.Text(mpp::KeptText{1000, 0, 3}).empty()) << "a block that is not there";
    EXPECT_TRUE(texts.Text(mpp::KeptText{0, 32760, 100}).empty()) << "past its block's end";
}

}  // namespace
