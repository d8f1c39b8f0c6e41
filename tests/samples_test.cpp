// The bundled samples are exactly what the generator writes today.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "test_support.h"

namespace {

// A file that cannot be opened gives an empty vector, not an error.
std::vector<char> Bytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Samples, MatchTheGenerator) {
    const std::string dir = mpptest::TemporaryDirectory();
    // The quotes keep paths with spaces as single arguments.
    const std::string command = std::string("'") + MAKE_EXAMPLES_PATH + "' '" + dir + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char *name : {"sample98.mpp", "sample2000.mpp"}) {
        SCOPED_TRACE(name);
        const std::vector<char> made = Bytes(dir + "/" + name);
        // Without this, two files that both failed to open would compare as equal.
        ASSERT_FALSE(made.empty());
        // Comparing inside EXPECT_TRUE keeps the bytes out of the failure message.
        EXPECT_TRUE(made == Bytes(std::string(MPP_EXAMPLES_DIR) + "/" + name))
            << "examples/ is stale: run build/tools/make_examples examples";
    }
}

}  // namespace
