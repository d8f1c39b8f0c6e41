// Documents whose streams have been scrambled: every one must be read to
// its end without a crash, a hang or a read outside a buffer.
#include <gtest/gtest.h>

#include <random>

#include "collected_document.h"
#include "mppfilter/mppfilter.h"
#include "index_streams.h"
#include "project2000_builder.h"
#include "project98_builder.h"
#include "assignment2000_builder.h"
#include "assignment98_builder.h"
#include "assignment98_items.h"
#include "project_tree.h"
#include "resource2000_builder.h"
#include "resource2000_items.h"
#include "resource98_builder.h"
#include "resource98_items.h"

namespace {

using mppfixtures::SetStream;
using mppfixtures::Version;

// Three resources (the third with unique ID 4), three assignments, four
// tasks (the last with ID 6), links and a sub-project, every kind of
// variable-data item among them.
void AddEntities2000(mpphost::TreeEntry &tree) {
    // The unique IDs run 1, 2, 4, so an ID is not simply the resource's place plus one.
    std::vector<mppfixtures::Resource2000> resources(3);
    for (uint32_t i = 0; i < 3; ++i) {
        resources[i].uniqueId = resources[i].resourceId = i == 2 ? 4 : i + 1;
        resources[i].name = u"Resource";
        resources[i].calendarNumber = 3;
        resources[i].items = {
            mppfixtures::TextItem(mppfixtures::ResourceTextType2000(1), u"text"),
            mppfixtures::EightByteItem(mppfixtures::ResourceCostType2000(1), 2.5),
            mppfixtures::ResourceHyperlinkItem2000(u"t", u"a", u"s")};
    }
    std::vector<mppfixtures::Assignment2000> assignments(3);
    for (uint32_t i = 0; i < 3; ++i) {
        assignments[i].uniqueId = i + 1;
        assignments[i].taskUniqueId = i + 1;
        // Assignments 1 and 2 share resource 1 and the third goes to resource 4, which leaves
        // resource 2 without one. The task with ID 6 has none either.
        assignments[i].resourceUniqueId = i == 2 ? 4 : 1;
        assignments[i].work = 480000;
        assignments[i].items = {mppfixtures::AssignmentHyperlinkItem2000(u"t", u"a", u"s")};
    }
    mppfixtures::SetAssignments2000(tree, mppfixtures::BuildAssignments2000(assignments));
    // Each resource above names calendar 3, so the calendar list has to hold an entry of that
    // number.
    mppfixtures::SetResources2000(
        tree, mppfixtures::BuildResources2000(
                  resources, {{1, 1, u"Standard", mppfixtures::kCalendar2000PassedOver},
                              {3, 1, u""}}));
    std::vector<mppfixtures::Task2000> tasks(4);
    for (uint32_t i = 0; i < 4; ++i) {
        tasks[i].uniqueId = tasks[i].taskId = i == 3 ? 6 : i + 1;
        tasks[i].name = u"Task";
        tasks[i].items = {mppfixtures::TextItem(0x0E00, u"text"),
                          mppfixtures::EightByteItem(0x2D00, 1.5),
                          mppfixtures::HyperlinkItem(u"t", u"a", u"s"),
                          mppfixtures::DateItem(0x5000, 1, 2)};
    }
    // The task IDs are 1, 2, 3 and 6, so the second link reaches across the gap.
    mppfixtures::SetTasks2000(tree, mppfixtures::BuildTasks2000(tasks, {{1, 2}, {2, 6}},
                                                                {{2, u"sub.mpp"}}));
}

// Two resources, three assignments (a placeholder and a long record among
// them), three tasks in an outline, with custom fields and links.
void AddEntities98(mpphost::TreeEntry &tree) {
    // The item helpers are handed this store while the resources are filled in, so the same store
    // must go to BuildResources98 afterwards. Assignments and tasks have stores of their own.
    mppfixtures::ChainedData resourceData;
    std::vector<mppfixtures::Resource98> resources(2);
    for (uint32_t i = 0; i < 2; ++i) {
        resources[i].uniqueId = resources[i].resourceId = i + 1;
        resources[i].name = u"Resource";
        resources[i].calendarNumber = 3;
        resources[i].custom = {
            mppfixtures::TextItem98(resourceData, mppfixtures::ResourceTextId98(1), u"text"),
            mppfixtures::HyperlinkItem98(resourceData, u"t", u"a", u"s")};
    }
    mppfixtures::ChainedData assignmentData;
    std::vector<mppfixtures::Assignment98> assignments(3);
    for (uint32_t i = 0; i < 3; ++i) {
        assignments[i].uniqueId = i + 1;
        assignments[i].taskUniqueId = i + 1;
        // Only the middle assignment is the placeholder; the other two belong to resource 1, and
        // resource 2 has none.
        assignments[i].resourceUniqueId = i == 1 ? mppfixtures::kNoResourceAssignment98 : 1;
        assignments[i].work = 480000;
        assignments[i].longRecord = i == 2;
        assignments[i].custom = {
            mppfixtures::TextItem98(assignmentData, mppfixtures::AssignmentTextId98(1), u"text"),
            mppfixtures::ContourItem98(assignmentData, 3)};
    }
    mppfixtures::SetAssignments98(
        tree, mppfixtures::BuildAssignments98(assignments, std::move(assignmentData)));
    mppfixtures::SetResources98(
        tree, mppfixtures::BuildResources98(
                  resources, {{1, 0xFFFFFFFF, u"Standard"}, {3, 1, u""}}, std::move(resourceData)));
    mppfixtures::ChainedData variable;
    // The text and the link are stored before the tasks are made, because the custom entries of
    // task 2 refer to the positions returned here.
    const uint32_t text = variable.AddText(u"custom text");
    const uint32_t link = variable.Add(mppfixtures::HyperlinkRecord(u"t", u"a", u"s"));
    std::vector<mppfixtures::Task98> tasks(3);
    for (uint32_t i = 0; i < 3; ++i) {
        tasks[i].uniqueId = tasks[i].taskId = i + 1;
        tasks[i].name = u"Task";
        // Levels 1, 2 and 3, so each task lies one level below the one before it.
        tasks[i].outlineLevel = static_cast<uint16_t>(1 + i);
    }
    // The first two entries point into the store, while the third carries its eight bytes itself.
    tasks[1].custom = {{106, mppfixtures::PositionReference(text)},
                       {236, mppfixtures::PositionReference(link)},
                       {137, std::vector<uint8_t>(8, 0x40)}};
    mppfixtures::SetTasks98(tree, mppfixtures::BuildTasks98(
                                      tasks, {{1, 2, 1, 7, 600}, {2, 3, 3, 5, -600}},
                                      std::move(variable), true));
}

// Builds the undamaged document of one version. The entities are put in last, since they are set
// into a tree that must already exist. Each round needs a new one, because Scramble changes the
// tree in place and the reader then takes it over.
mpphost::TreeEntry Seed(Version version) {
    mppfixtures::ProjectTreeOptions options;
    options.text.title = "Title";
    options.text.category = "Category";
    options.text.projectFields = {"a", "b", "c", "d", "e", "f", "g"};
    options.text.projectValues = {"1", "2", "3", "4", "5", "6", "7"};
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(version, options);
    if (version == Version::Project2000)
        AddEntities2000(tree);
    else
        AddEntities98(tree);
    return tree;
}

// Flips, overwrites with extreme words, cuts or grows each stream.
void Scramble(mpphost::TreeEntry &entry, std::mt19937 &random) {
    // Storages are only walked through; each stream in them gets exactly one of the four kinds of
    // damage. The generator is passed by reference, so the damage to one stream depends on how
    // many numbers the earlier ones drew.
    for (const auto &child : entry.Children()) {
        if (child->IsStorage()) {
            Scramble(*child, random);
            continue;
        }
        std::vector<uint8_t> &bytes = child->MutableBytes();
        switch (random() % 4) {
            case 0:
                // Up to eight single bytes change, fewer if a position comes up twice. The test
                // for an empty stream keeps the remainder from dividing by zero.
                for (int i = 0; i < 8 && !bytes.empty(); ++i)
                    bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
                break;
            case 1:
                for (int i = 0; i < 3 && bytes.size() >= 4; ++i) {
                    // Leaves room for a whole word: a stream of 10 bytes gives starts 0 to 6, and
                    // a word at 6 ends on the last byte, 9. With fewer than four bytes the
                    // subtraction would be zero or wrap around, hence the loop's condition.
                    const std::size_t at = random() % (bytes.size() - 3);
                    // The first word is -1 when read as signed. The second lies just under the
                    // signed limit, so adding as little as 16 to it overflows a signed 32-bit
                    // number.
                    const uint32_t word = (random() % 2) ? 0xFFFFFFFFu : 0x7FFFFFF0u;
                    // Written lowest byte first: 0x7FFFFFF0 becomes F0 FF FF 7F.
                    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<uint8_t>(word >> (8 * k));
                }
                break;
            case 2:
                // The remainder is below the present size, so a stream that is not empty loses at
                // least one byte and may lose all of them.
                bytes.resize(bytes.empty() ? 0 : random() % bytes.size());
                break;
            default:
                // The old content stays as it was; only the length and the tail differ.
                for (int i = 0; i < 64; ++i) bytes.push_back(static_cast<uint8_t>(random()));
                break;
        }
    }
}

TEST(HostileBytes, ScrambledDocumentsAreReadToTheirEnd) {
    // The fixed seed makes each run damage the documents alike. One generator serves all rounds,
    // so a round cannot be repeated without those before it, and a change to the seeds or to
    // Scramble alters the rounds that follow.
    std::mt19937 random(20261222);
    for (int round = 0; round < 150; ++round) {
        for (Version version : {Version::Project98, Version::Project2000}) {
            SCOPED_TRACE(round);
            mpphost::TreeEntry tree = Seed(version);
            Scramble(tree, random);
            const uint16_t type = version == Version::Project98 ? MPP_FILE_TYPE_PROJECT98
                                                                : MPP_FILE_TYPE_PROJECT2000;
            // The two settings vary with the round, not with the generator, so they leave the
            // damage unchanged. Their four combinations all come up in rounds 0 to 3.
            const auto document = mpptest::ReadTree(std::move(tree), type,
                                                    {static_cast<int16_t>(round % 2), round % 3 == 0});
            if (!document.error.empty()) {
                // Only a scrambled protection word may refuse the document.
                EXPECT_EQ(document.error, "open gave -4");
                continue;
            }
            EXPECT_TRUE(document.ended);
            // Must stop the test when it fails, since the next line takes the first section.
            ASSERT_FALSE(document.sections.empty());
            EXPECT_EQ(document.sections[0].section.name, "Project");
            // Problems as such are expected of damaged streams; only one that speaks of handles
            // fails the test.
            for (const auto &problem : document.problems)
                EXPECT_EQ(problem.find("handles"), std::string::npos) << problem;
        }
    }
}

}  // namespace
