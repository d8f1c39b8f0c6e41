// Durations, delays and variances as a value and a unit suffix.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string_view>

#include "interface/instance.h"
#include "output/duration_format.h"
#include "output/output_listener.h"

namespace {

// Keeps the float each value cell points at, and the text after it.
struct Cells : mpphost::OutputListener {
    // One entry per cell, in the order begun. A first value of -1 marks a cell that was begun as
    // text and has no number.
    std::vector<std::pair<float, std::string>> cells;
    bool valueCell = false;
    void BeginValueCell(const void *value) override {
        float f;
        // The value comes as an untyped pointer, so its bytes are copied into a float at once.
        std::memcpy(&f, value, sizeof f);
        cells.push_back({f, ""});
        valueCell = true;
    }
    void BeginTextCell() override {
        cells.push_back({-1, ""});
        valueCell = false;
    }
    // Adds to the newest cell, so a cell must have been begun before any character arrives.
    void AppendChar(uint16_t c) override { cells.back().second += static_cast<char>(c); }
};

struct Instance {
    Instance() {
        proc = VwAllocProc();
        cells.Install(table);
        // Just the three routines a cell needs are installed; the user word set below leads them
        // back to this object.
        for (int id : {MPP_SO_BEGIN_VALUE_CELL, MPP_SO_BEGIN_TEXT_CELL, MPP_SO_APPEND_CHAR})
            VwSetSoRtn(static_cast<int16_t>(id), table.Get(id), proc);
        VwSetUser(cells.UserWord(), 0, proc);
    }
    ~Instance() { VwFreeProc(proc); }
    MppProc *proc;
    Cells cells;
    mpphost::OutputTable table;
};

using Cell = std::pair<float, std::string>;

TEST(DurationFormat, Durations) {
    Instance i;
    // Amounts are tenths of a minute: 4800 / 600 is 8 hours and 45 / 10 is 4.5 minutes. Zero is
    // written as the text "0 hrs" without a value, and the last argument adds the question mark.
    mpp::PutOutDuration(i.proc->output, 5, 4800, false);
    mpp::PutOutDuration(i.proc->output, 7, 5100, false);
    mpp::PutOutDuration(i.proc->output, 3, 45, false);
    mpp::PutOutDuration(i.proc->output, 9, 0, false);
    mpp::PutOutDuration(i.proc->output, 5, 300, true);
    EXPECT_EQ(i.cells.cells, (std::vector<Cell>{{8.0f, " hrs"}, {8.5f, " hrs"}, {4.5f, " Mins"},
                                                {-1, "0 hrs"}, {0.5f, " hrs?"}}));
}

TEST(DurationFormat, DelaysInTheirOwnUnit) {
    Instance i;
    // A day is 14400 tenths of a minute, elapsed or not, and a week is seven of them: 352800 /
    // 100800 is 3.5.
    mpp::PutOutDelay(i.proc->output, 0, 14400, 8);
    mpp::PutOutDelay(i.proc->output, 1, 14400, 7);
    mpp::PutOutDelay(i.proc->output, 1, 600, 9);
    mpp::PutOutDelay(i.proc->output, 0, 1200, 6);
    mpp::PutOutDelay(i.proc->output, 1, 352800, 10);
    EXPECT_EQ(i.cells.cells, (std::vector<Cell>{{1.0f, " edays"}, {1.0f, " days"}, {60.0f, " mins"},
                                                {2.0f, " ehrs"}, {3.5f, " wks"}}));
}

// The unit the words after a value name, read as the public header says
// a host reads them: a space, "e" for elapsed, the word of an entry of
// MPP_TIME_UNITS in any case, "?" for an estimate. Null for none.
const MppTimeUnit *NamedUnit(std::string_view words) {
    if (words.empty() || words.front() != ' ') return nullptr;
    words.remove_prefix(1);
    if (!words.empty() && words.back() == '?') words.remove_suffix(1);
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
        return true;
    };
    for (const MppTimeUnit &unit : MPP_TIME_UNITS)
        if (same(words, unit.word) || (words.size() > 1 && words[0] == 'e' && same(words.substr(1), unit.word)))
            return &unit;
    return nullptr;
}

// Every duration and delay, its value taken in the unit its words name,
// gives back the tenths of a minute it was made from.
TEST(DurationFormat, TheWordsNameTheUnitOfTheValue) {
    struct Case {
        bool delay;
        uint8_t plain;
        uint16_t unit;
        bool estimated;
    };
    const Case cases[] = {{false, 0, 5, false}, {false, 0, 3, false}, {false, 0, 5, true},
                          {true, 0, 3, false},  {true, 1, 6, false},  {true, 0, 8, false},
                          {true, 1, 7, false},  {true, 0, 10, false}, {true, 1, 10, false}};
    constexpr uint32_t kAmount = 100800 * 3;  // whole in every unit
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " " << c.unit);
        Instance i;
        if (c.delay) mpp::PutOutDelay(i.proc->output, c.plain, kAmount, c.unit);
        else mpp::PutOutDuration(i.proc->output, c.unit, kAmount, c.estimated);
        ASSERT_EQ(i.cells.cells.size(), 1u);
        const MppTimeUnit *unit = NamedUnit(i.cells.cells[0].second);
        ASSERT_NE(unit, nullptr) << i.cells.cells[0].second;
        EXPECT_EQ(i.cells.cells[0].first * static_cast<float>(unit->tenthsOfMinute), static_cast<float>(kAmount));
    }
}

TEST(DurationFormat, VarianceInWorkingHours) {
    // Arguments are day and time, twice, and the result is the first minus the second. From day 2
    // to day 9 there are five working days of 8 hours, so 40; swapped, it is -40. Days 0 and
    // 0xFFFF give 0, and 1200 tenths of a minute on the same day give 2 hours.
    EXPECT_EQ(mpp::VarianceHours(9, 0, 2, 0), 40.0f);
    EXPECT_EQ(mpp::VarianceHours(7, 0, 9, 0), 0.0f) << "a week's end counts as the next working day";
    EXPECT_EQ(mpp::VarianceHours(0, 0, 9, 0), 0.0f);
    EXPECT_EQ(mpp::VarianceHours(9, 0, 0xFFFF, 0), 0.0f);
    EXPECT_EQ(mpp::VarianceHours(9, 600, 9, 600), 0.0f);
    EXPECT_EQ(mpp::VarianceHours(9, 1200, 9, 0), 2.0f);
    EXPECT_EQ(mpp::VarianceHours(2, 0, 9, 0), -40.0f);
}

}  // namespace
