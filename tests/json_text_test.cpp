// The converter's JSON text is written without a value object per cell;
// it must read exactly as nlohmann::json's dump() of the same values does.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "writers/json_text.h"

namespace {

std::string Reference(const nlohmann::json &value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

using namespace std::string_literals;

TEST(JsonText, StringsAsTheLibraryWritesThem) {
    const std::string cases[] = {
        "",
        "Office move",
        "quote \" and backslash \\",
        "controls \b\f\n\r\t \x01\x1f \x7f"s,
        "a NUL \0 inside"s,
        "\u00A312,400.00 \u6F22\u5B57 \U0001F600",
        "\xFF\xFE not UTF-8",
        "cut \xE6\xBC",
        "overlong \xC0\xAF",
        "surrogate \xED\xA0\x80",
        "beyond \xF4\x90\x80\x80",
        "stray \x80 continuation",
    };
    for (const std::string &text : cases) {
        SCOPED_TRACE(text);
        std::string mine;
        mppdump::AppendJsonString(mine, text);
        EXPECT_EQ(mine, Reference(text));
    }
}

TEST(JsonText, NumbersAsTheLibraryWritesThem) {
    const double cases[] = {0, -0.0, 1, -7, 8271, 4294967295.0, 9007199254740992.0, 9007199254740994.0,
                            1e300, 0.5, 3526.25, 1.0 / 60, 0.0001, 1e-5, 33.33, -0.2, 123456789.125,
                            std::numeric_limits<double>::min(), std::numeric_limits<double>::max()};
    for (double value : cases) {
        SCOPED_TRACE(value);
        std::string mine;
        mppdump::AppendJsonNumber(mine, value);
        const bool whole = std::trunc(value) == value && std::fabs(value) <= 9007199254740992.0;
        EXPECT_EQ(mine, whole ? Reference(static_cast<int64_t>(value)) : Reference(value));
    }
    for (double value : {std::nan(""), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
        std::string mine;
        mppdump::AppendJsonNumber(mine, value);
        EXPECT_EQ(mine, "null");
    }
}

}  // namespace
