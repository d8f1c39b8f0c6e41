// The shared library exports its entry points and nothing else.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>
#include <sstream>

namespace {

TEST(Exports, ExactlyTheEntryPoints) {
    const std::string command = std::string("nm -D --defined-only '") + MPP_FILTER_PATH + "'";
    FILE *pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    ASSERT_EQ(pclose(pipe), 0) << output;
    std::set<std::string> symbols;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string address, kind, name;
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
