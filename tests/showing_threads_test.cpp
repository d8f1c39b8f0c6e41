// The threads a conversion's records get besides its reading: none where
// the conversions at once already fill the cores, one where each has two
// cores, two at most.
#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

#include "pipeline/showing_threads.h"

namespace {

TEST(ShowingThreads, WhatTheCoresLeaveEachConversion) {
    struct Case {
        std::size_t atOnce, cores, threads;
    };
    const Case cases[] = {
        {1, 1, 0}, {1, 2, 1}, {1, 3, 2}, {1, 64, 2},  // one file
        {4, 4, 0}, {4, 7, 0}, {4, 8, 1}, {4, 11, 1}, {4, 12, 2},
        {15, 15, 0}, {0, 2, 1},  // no file counts as one
        {1, 0, 0},  // cores unknown
    };
    for (const Case &c : cases)
        EXPECT_EQ(mppdump::ShowingThreads(c.atOnce, c.cores), c.threads)
            << c.atOnce << " at once on " << c.cores << " cores";
}

// The cores counted are those the process may run on, not the machine's:
// kept to one core (as taskset or a container's CPU set keeps it), it has
// one, and gets no showing thread.
TEST(ShowingThreads, TheCoresAreThoseTheProcessMayUse) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    const std::size_t allowed = static_cast<std::size_t>(CPU_COUNT(&before));
    EXPECT_EQ(mppdump::UsableCores(), allowed);
    EXPECT_LE(allowed, std::thread::hardware_concurrency());
    int first = 0;
    while (!CPU_ISSET(first, &before)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) GTEST_SKIP() << "this thread cannot be kept to one core";
    const std::size_t cores = mppdump::UsableCores();
    const std::size_t threads = mppdump::ShowingThreads(1, cores);
    sched_setaffinity(0, sizeof before, &before);
    EXPECT_EQ(cores, 1u);
    EXPECT_EQ(threads, 0u);
}

}  // namespace
