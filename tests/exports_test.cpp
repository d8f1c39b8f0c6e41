// The shared library exports its entry points and nothing else.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "test_support.h"

namespace {

// Lists the dynamic symbols of the built library with nm, gathers their names in a set and
// compares it with the entry points. A new entry point has to be added to the list, and a helper
// that becomes visible fails the test.
TEST(Exports, ExactlyTheEntryPoints) {
    // The quotes keep a path with spaces as one shell argument.
    const std::string command = std::string("nm -D --defined-only '") + MPP_FILTER_PATH + "'";
    const mpptest::CommandRun run = mpptest::RunCommand(command);
    const std::string &output = run.out;
    ASSERT_EQ(run.status, 0) << output;
    std::set<std::string> symbols;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string address, kind, name;
        // A line has an address, a kind letter and a name. A line with fewer fields leaves the
        // name empty and is skipped.
        fields >> address >> kind >> name;
        if (!name.empty()) symbols.insert(name);
    }
    const std::set<std::string> expected = {
        "VwGetRtns",          "VwGetInfo",          "VwAllocProc",          "VwFreeProc",
        "VwLocalUp",          "VwLocalDown",        "VwSetSoRtn",           "VwSetUser",
        "VwGetData",          "VwSetData",          "VwStreamTell",         "VwStreamSeek",
        "VwStreamReadRecord", "VwDoSpecial",        "VwGetSectionDataFunc", "VwSetSectionDataFunc",
        "VwStreamOpen",       "VwStreamClose",      "VwStreamSection",      "VwStreamRead",
    };
    EXPECT_EQ(symbols, expected);
}

}  // namespace
