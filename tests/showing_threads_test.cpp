// The threads a conversion's records get besides its reading: none where
// the conversions at once already fill the cores, one where each has two
// cores, two at most.
#include <gtest/gtest.h>

#include "showing_threads.h"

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

}  // namespace
