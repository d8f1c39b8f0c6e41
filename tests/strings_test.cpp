// UTGetString, as the filter calls it.
#include <gtest/gtest.h>

#include <cstring>

#include "mppfilter/mppfilter.h"

namespace {

TEST(UTGetString, GivesTheTextOrNothingAndNeverOverflows) {
    char buffer[50];
    UTGetString(79758, buffer, sizeof buffer, 0);
    EXPECT_STREQ(buffer, "Tasks");
    // Filled first, so the empty result shows that a number without text still writes a
    // terminator.
    std::memset(buffer, 'x', sizeof buffer);
    UTGetString(1, buffer, sizeof buffer, 0);
    EXPECT_STREQ(buffer, "");
    char small[5];
    // Five bytes hold four characters and the terminator; with size 0 not even that is written.
    std::memset(small, 'x', sizeof small);
    UTGetString(79760, small, sizeof small, 0);
    EXPECT_STREQ(small, "Assi");
    char none = 'x';
    UTGetString(79760, &none, 0, 0);
    EXPECT_EQ(none, 'x');
}

}  // namespace
