// The text primitives: literals byte by byte, document texts up to their
// count or their first 0, and releasing a text.
#include <gtest/gtest.h>

#include "interface/instance.h"
#include "output/recorder.h"
#include "output/text_output.h"

namespace {

// A filter instance whose append-character callback comes from the recorder, so a test can read
// back the characters put out through proc->output.
struct Instance {
    Instance() {
        proc = VwAllocProc();
        // Must come before the next line, which takes the callback out of the table.
        recorder.Install(table);
        VwSetSoRtn(MPP_SO_APPEND_CHAR, table.Get(MPP_SO_APPEND_CHAR), proc);
        VwSetUser(recorder.UserWord(), 0, proc);
    }
    // Runs before the members are destroyed, so the recorder and table still exist while proc is
    // freed.
    ~Instance() { VwFreeProc(proc); }
    std::vector<uint64_t> Characters() const {
        std::vector<uint64_t> out;
        for (const auto &call : recorder.Calls()) out.push_back(call.args.at(0));
        return out;
    }
    MppProc *proc;
    mpphost::Recorder recorder;
    mpphost::OutputTable table;
};

// The count is given apart from the characters, so a case can stop short of the buffer's end; it
// must not exceed their number unless a 0 comes first.
mpp::TextRecord Text(std::vector<uint16_t> characters, uint32_t count) {
    mpp::TextRecord text;
    text.allocation = std::make_unique<uint16_t[]>(characters.size());
    std::copy(characters.begin(), characters.end(), text.allocation.get());
    text.count = count;
    return text;
}

// 0xE9 would be -23 as a signed char; the recorder must see 233.
TEST(TextOutput, LiteralBytesAreUnsigned) {
    Instance instance;
    mpp::PutOutText(instance.proc->output, "a\xE9");
    mpp::PutOutText(instance.proc->output, "");
    EXPECT_EQ(instance.Characters(), (std::vector<uint64_t>{'a', 233}));
}

TEST(TextOutput, DocumentTextStopsAtItsCountOrAZero) {
    struct Case {
        std::vector<uint16_t> characters;
        uint32_t count;
        std::vector<uint64_t> expected;
        uint32_t countAfter;
    };
    // The count drops by one for each character put out: in the second case 'a' takes it from 3 to
    // 2, and the 0 ends the text without being counted. The surrogate pair in the third goes out
    // as two separate units.
    const Case cases[] = {
        {{'a', 'b', 'c', 'd', 'e'}, 3, {'a', 'b', 'c'}, 0},
        {{'a', 0, 'c'}, 3, {'a'}, 2},
        {{0x6F22, 0xD83D, 0xDE00}, 3, {0x6F22, 0xD83D, 0xDE00}, 0},
        {{'a'}, 0, {}, 0},
    };
    for (const Case &c : cases) {
        Instance instance;
        mpp::TextRecord text = Text(c.characters, c.count);
        mpp::PutOutString(instance.proc->output, text);
        EXPECT_EQ(instance.Characters(), c.expected);
        EXPECT_EQ(text.count, c.countAfter);
    }
    Instance instance;
    mpp::TextRecord none;
    none.count = 4;
    mpp::PutOutString(instance.proc->output, none);
    EXPECT_TRUE(instance.Characters().empty());
}

TEST(FreeString, ReleasesTheBufferAndClearsTheCount) {
    mpp::TextRecord text = Text({'x', 'y'}, 2);
    // Not zero, so that a cursor left alone can be told from one reset.
    text.cursor = 1;
    mpp::FreeString(text);
    EXPECT_EQ(text.allocation, nullptr);
    EXPECT_EQ(text.count, 0u);
    EXPECT_EQ(text.cursor, 1u) << "the cursor is left as it was";
    mpp::TextRecord none;
    none.count = 5;
    mpp::FreeString(none);
    EXPECT_EQ(none.count, 5u) << "a record without buffer is left alone";
}

}  // namespace
