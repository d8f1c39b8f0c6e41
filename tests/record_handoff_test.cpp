// Records handed to the worker threads: every one prepared once and
// delivered once, in the order handed, whatever the ring's size and the
// number of workers; a failure of the work reaches the reader once; what is
// handed is finished before the handoff ends.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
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

// What each worker prepared last, as its delivery finds it.
struct Prepared {
    std::vector<std::string> byWorker = std::vector<std::string>(3);
    std::vector<std::string> delivered;
    std::atomic<int> preparing{0}, delivering{0};
    bool overlapped = false;  // two deliveries at once

    RecordHandoff::Prepare Prepare() {
        return [this](HandedRecord &record, std::size_t worker) {
            byWorker.at(worker) = TextOf(record) + "/" + std::to_string(record.cells);
        };
    }
    RecordHandoff::Deliver Deliver() {
        return [this](std::size_t worker) {
            if (delivering.fetch_add(1) != 0) overlapped = true;
            delivered.push_back(byWorker.at(worker));
            delivering.fetch_sub(1);
        };
    }
};

TEST(RecordHandoff, DeliversEveryRecordOnceInTheOrderHanded) {
    for (const std::size_t workers : {1, 2, 3}) {
        for (const std::size_t slots : {2, 3, 64}) {
            SCOPED_TRACE(std::to_string(workers) + " workers, " + std::to_string(slots) + " slots");
            Prepared prepared;
            RecordHandoff handoff(slots, workers, prepared.Prepare(), prepared.Deliver());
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
                    ASSERT_EQ(prepared.delivered.size(), i + 1) << "settled, every record handed is delivered";
                }
            }
            handoff.Settle();
            EXPECT_EQ(prepared.delivered, handed);
            EXPECT_FALSE(prepared.overlapped);
        }
    }
}

// Where the first worker falls behind (its work is slow, the reader's is
// not), the ring fills and the others join it; the order holds.
TEST(RecordHandoff, MoreWorkersJoinWhenTheFirstFallsBehind) {
    std::mutex mutex;
    std::set<std::size_t> workersSeen;
    std::vector<std::size_t> byWorker(3), delivered;
    {
        RecordHandoff handoff(
            8, 3,
            [&](HandedRecord &record, std::size_t worker) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                byWorker[worker] = record.cells;
                std::lock_guard lock(mutex);
                workersSeen.insert(worker);
            },
            [&](std::size_t worker) { delivered.push_back(byWorker[worker]); });
        // The workers start and find nothing to do.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (std::size_t i = 0; i < 200; ++i) {
            HandedRecord record = Numbered(i);
            handoff.Hand(record);
        }
        {
            // Seen before the end, which wakes every worker.
            std::lock_guard lock(mutex);
            EXPECT_EQ(workersSeen.size(), 3u);
        }
        handoff.Settle();
    }
    ASSERT_EQ(delivered.size(), 200u);
    for (std::size_t i = 0; i < delivered.size(); ++i) EXPECT_EQ(delivered[i], i);
}

// How many workers were at work at once, a record's preparing to its
// delivering, at most: over all records and over those from `late` on.
struct AtWork {
    int most = 0, mostLate = 0;
};

// Hands `records` records to three workers in a ring of 8, each record's
// preparing and delivering taking the microseconds `preparing` and
// `delivering` give for its number; every record must come once, in order.
template <typename Preparing, typename Delivering>
AtWork WorkOf(std::size_t records, std::size_t late, Preparing preparing, Delivering delivering) {
    std::atomic<int> now{0}, most{0}, mostLate{0};
    auto raise = [](std::atomic<int> &to, int at) {
        int seen = to.load();
        while (at > seen && !to.compare_exchange_weak(seen, at)) {
        }
    };
    std::vector<std::size_t> byWorker(3), delivered;
    {
        RecordHandoff handoff(
            8, 3,
            [&](HandedRecord &record, std::size_t worker) {
                const int at = now.fetch_add(1) + 1;
                raise(most, at);
                if (record.cells >= late) raise(mostLate, at);
                std::this_thread::sleep_for(std::chrono::microseconds(preparing(record.cells)));
                byWorker[worker] = record.cells;
            },
            [&](std::size_t worker) {
                std::this_thread::sleep_for(std::chrono::microseconds(delivering(byWorker[worker])));
                delivered.push_back(byWorker[worker]);
                now.fetch_sub(1);
            });
        for (std::size_t i = 0; i < records; ++i) {
            HandedRecord record = Numbered(i);
            handoff.Hand(record);
        }
        handoff.Settle();
    }
    EXPECT_EQ(delivered.size(), records);
    for (std::size_t i = 0; i < delivered.size(); ++i)
        if (delivered[i] != i) {
            ADD_FAILURE() << "record " << delivered[i] << " delivered " << i << "th";
            break;
        }
    return {most.load(), mostLate.load()};
}

// Where delivering a record takes longer than preparing it, the workers
// beyond the first would only share the smaller part and deliver by
// turns: none joins, however far the ring fills, and those that joined
// while the preparing was the larger part stop once it no longer is.
TEST(RecordHandoff, NoWorkerJoinsWhereTheDeliveringIsTheLargerPart) {
    const AtWork work = WorkOf(
        300, 0, [](std::size_t) { return 0; }, [](std::size_t) { return 100; });
    EXPECT_EQ(work.most, 1);
}

TEST(RecordHandoff, WorkersThatJoinedStopWhenTheDeliveringBecomesTheLargerPart) {
    // The preparing is the larger part for the first 200 records, the
    // delivering after them. The running means turn within a few dozen
    // records: the last 300 are one worker's at a time.
    constexpr std::size_t kTurn = 200;
    const AtWork work = WorkOf(
        600, 300, [](std::size_t i) { return i < kTurn ? 200 : 0; },
        [](std::size_t i) { return i < kTurn ? 0 : 200; });
    EXPECT_GT(work.most, 1);
    EXPECT_EQ(work.mostLate, 1);
}

// Keeps the calling thread, and the threads it starts, to one of the cores
// it may use, until the end of the scope.
class OnOneCore {
public:
    OnOneCore() {
        held_ = sched_getaffinity(0, sizeof before_, &before_) == 0;
        if (!held_) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (!CPU_ISSET(cpu, &before_)) continue;
            CPU_SET(cpu, &one);
            break;
        }
        held_ = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OnOneCore() {
        if (held_) sched_setaffinity(0, sizeof before_, &before_);
    }
    OnOneCore(const OnOneCore &) = delete;
    OnOneCore &operator=(const OnOneCore &) = delete;
    bool Held() const { return held_; }

private:
    cpu_set_t before_{};
    bool held_ = false;
};

// Workers that outnumber the cores wait for their turns while the worker
// whose turn it is needs the very core they wait on: every record still
// comes once, in order, whether the turn comes while they spin or after
// they slept (some deliveries are slow).
TEST(RecordHandoff, WorkersSharingOneCoreDeliverInOrder) {
    OnOneCore pinned;
    if (!pinned.Held()) GTEST_SKIP() << "this thread cannot be kept to one core";
    std::vector<std::size_t> byWorker(3), delivered;
    {
        RecordHandoff handoff(
            8, 3,
            [&](HandedRecord &record, std::size_t worker) {
                if (record.cells % 50 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
                byWorker[worker] = record.cells;
            },
            [&](std::size_t worker) {
                if (byWorker[worker] % 70 == 0) std::this_thread::sleep_for(std::chrono::microseconds(500));
                delivered.push_back(byWorker[worker]);
            });
        for (std::size_t i = 0; i < 3000; ++i) {
            HandedRecord record = Numbered(i);
            handoff.Hand(record);
        }
        handoff.Settle();
    }
    ASSERT_EQ(delivered.size(), 3000u);
    for (std::size_t i = 0; i < delivered.size(); ++i) ASSERT_EQ(delivered[i], i);
}

TEST(RecordHandoff, AFailureReachesTheReaderOnceAndStopsTheWork) {
    struct Case {
        const char *what;
        bool inPreparing;
        std::size_t workers;
    };
    for (const Case c : {Case{"preparing", true, 1}, Case{"delivering", false, 1},
                         Case{"preparing", true, 2}, Case{"delivering", false, 2}}) {
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.workers) + " workers");
        std::atomic<std::size_t> failing{0};
        std::vector<std::size_t> delivered;
        std::vector<std::size_t> byWorker(2);
        RecordHandoff handoff(
            4, c.workers,
            [&](HandedRecord &record, std::size_t worker) {
                if (c.inPreparing && record.cells == 10) {
                    ++failing;
                    throw std::runtime_error("the showing failed");
                }
                byWorker[worker] = record.cells;
            },
            [&](std::size_t worker) {
                if (!c.inPreparing && byWorker[worker] == 10) {
                    ++failing;
                    throw std::runtime_error("the showing failed");
                }
                delivered.push_back(byWorker[worker]);
            });
        int failures = 0;
        for (std::size_t i = 0; i < 100; ++i) {
            HandedRecord record = Numbered(i);
            try {
                handoff.Hand(record);
            } catch (const std::runtime_error &e) {
                EXPECT_STREQ(e.what(), "the showing failed");
                ++failures;
            }
        }
        try {
            handoff.Settle();
        } catch (const std::runtime_error &) {
            ++failures;
        }
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(failing.load(), 1u);
        std::vector<std::size_t> first10(10);
        for (std::size_t i = 0; i < 10; ++i) first10[i] = i;
        EXPECT_EQ(delivered, first10) << "no record is delivered after the one that failed";
        EXPECT_NO_THROW(handoff.Settle());
    }
}

TEST(RecordHandoff, EndingFinishesWhatWasHanded) {
    for (const std::size_t workers : {1, 2}) {
        SCOPED_TRACE(workers);
        Prepared prepared;
        {
            RecordHandoff handoff(64, workers, prepared.Prepare(), prepared.Deliver());
            for (std::size_t i = 0; i < 50; ++i) {
                HandedRecord record = Numbered(i);
                handoff.Hand(record);
            }
        }
        ASSERT_EQ(prepared.delivered.size(), 50u);
        for (std::size_t i = 0; i < prepared.delivered.size(); ++i)
            EXPECT_EQ(prepared.delivered[i], "record " + std::to_string(i) + "/" + std::to_string(i));
    }
}

}  // namespace
