// Records handed to the second thread: every one worked on once, in the
// order handed, whatever the ring's size; a failure of the work reaches the
// reader once; what is handed is finished before the handoff ends.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "document/record_handoff.h"

namespace {

using mpphost::HandedRecord;
using mpphost::RecordHandoff;

HandedRecord Numbered(std::size_t i) {
    HandedRecord record;
    record.bytes.Append("record " + std::to_string(i));
    record.cells = i;
    return record;
}

std::string TextOf(const HandedRecord &record) {
    return std::string(record.bytes.Data(), record.bytes.Size());
}

TEST(RecordHandoff, WorksEveryRecordOnceInTheOrderHanded) {
    for (const std::size_t slots : {2, 3, 64}) {
        SCOPED_TRACE(slots);
        std::vector<std::string> worked;
        RecordHandoff handoff(slots, [&](HandedRecord &record) {
            worked.push_back(TextOf(record) + "/" + std::to_string(record.cells));
        });
        std::vector<std::string> handed;
        for (std::size_t i = 0; i < 1000; ++i) {
            HandedRecord record = Numbered(i);
            handed.push_back(TextOf(record) + "/" + std::to_string(i));
            handoff.Hand(record);
            // What comes back is empty, to be filled anew.
            ASSERT_EQ(record.bytes.Size(), 0u);
            ASSERT_EQ(record.cells, 0u);
            if (i % 97 == 0) {
                handoff.Settle();
                ASSERT_EQ(worked.size(), i + 1) << "settled, every record handed is worked";
            }
        }
        handoff.Settle();
        EXPECT_EQ(worked, handed);
    }
}

TEST(RecordHandoff, AFailureReachesTheReaderOnceAndStopsTheWork) {
    std::size_t calls = 0;
    RecordHandoff handoff(4, [&](HandedRecord &record) {
        ++calls;
        if (record.cells == 10) throw std::runtime_error("the sink failed");
    });
    int failures = 0;
    for (std::size_t i = 0; i < 100; ++i) {
        HandedRecord record = Numbered(i);
        try {
            handoff.Hand(record);
        } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(), "the sink failed");
            ++failures;
        }
    }
    try {
        handoff.Settle();
    } catch (const std::runtime_error &) {
        ++failures;
    }
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(calls, 11u) << "no record is worked after the one that failed";
    EXPECT_NO_THROW(handoff.Settle());
}

TEST(RecordHandoff, EndingFinishesWhatWasHanded) {
    std::vector<std::size_t> worked;
    {
        RecordHandoff handoff(64, [&](HandedRecord &record) { worked.push_back(record.cells); });
        for (std::size_t i = 0; i < 50; ++i) {
            HandedRecord record = Numbered(i);
            handoff.Hand(record);
        }
    }
    ASSERT_EQ(worked.size(), 50u);
    for (std::size_t i = 0; i < worked.size(); ++i) EXPECT_EQ(worked[i], i);
}

}  // namespace
