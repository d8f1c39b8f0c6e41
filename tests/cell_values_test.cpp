// Characters to UTF-8 and value cells by what the member behind them
// holds: code pages, UTF-16, day numbers to dates, the value forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cells/value_forms.h"
#include "document/code_pages.h"

namespace {

TEST(CodePages, CharacterSetWordsGiveBackTheirCodePage) {
    struct Case {
        uint32_t codePage;
        uint32_t word;
    };
    for (const Case &c : {Case{1252, 0x14E40100}, Case{932, 0x13A40000}, Case{950, 0x13B60000},
                          Case{65001, 0xFDE90100}, Case{10000, 0x37100100}, Case{1252, 0}}) {
        EXPECT_EQ(mpphost::CodePageOfCharacterSet(c.word), c.codePage) << std::hex << c.word;
    }
}

// Cells decode their UTF-16 as it comes; the result is that of the whole
// text at once, lone surrogates replaced.
TEST(CodePages, Utf16AsItComesReadsAsTheWholeText) {
    const std::vector<std::vector<uint16_t>> cases = {
        {'A', 0x6F22, 0x00E9},         {0xD83D, 0xDE00},         {0xD83D},
        {0xDE00, 'x'},                 {0xD83D, 'x'},            {0xD83D, 0xD83D, 0xDE00},
        {'a', 0xDBFF, 0xDFFF, 'b'},    {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF},
    };
    for (const auto &units : cases) {
        std::string streamed;
        mpphost::Utf16Decoder decoder;
        for (uint16_t unit : units) decoder.Add(streamed, unit);
        decoder.End(streamed);
        EXPECT_EQ(streamed, mpphost::DecodeUtf16(units)) << testing::PrintToString(units);
    }
}

TEST(CodePages, DecodeSingleAndDoubleByteText) {
    EXPECT_EQ(mpphost::DecodeCodePage({0x80, 'a', 0xE9}, 1252), "\u20ACa\u00E9");
    EXPECT_EQ(mpphost::DecodeCodePage({0x82A0, 'x'}, 932), "\u3042x");
    EXPECT_EQ(mpphost::DecodeCodePage({0xE9}, 28591), "\u00E9");
    EXPECT_EQ(mpphost::DecodeCodePage({0x8278}, 932), "\uFF39");
    // A lone lead byte at the end is no character: it is replaced.
    EXPECT_EQ(mpphost::DecodeCodePage({'x', 0x82}, 932), "x\uFFFD");
    // An unknown code page falls back to 1252.
    EXPECT_EQ(mpphost::DecodeCodePage({0x80}, 4444), "\u20AC");
}

TEST(CodePages, DecodeUtf16WithSurrogates) {
    EXPECT_EQ(mpphost::DecodeUtf16({'A', 0xE9, 0x6F22}), "A\u00E9\u6F22");
    EXPECT_EQ(mpphost::DecodeUtf16({0xD83D, 0xDE00}), "\U0001F600");
    EXPECT_EQ(mpphost::DecodeUtf16({0xD83D, 'x', 0xDE00}), "\uFFFDx\uFFFD");
}

TEST(Dates, DayNumbersCountFromTheJulianDayBase) {
    EXPECT_EQ(mpphost::CalendarDate(2451545, 0), "2000-01-01");
    EXPECT_EQ(mpphost::CalendarDate(2445700, 1), "1984-01-01");
    // mpp9task.mpp: task 1 starts on day 8271, which its database companion
    // gives as 08/23/06.
    EXPECT_EQ(mpphost::CalendarDate(2445700, 8271), "2006-08-23");
    EXPECT_EQ(mpphost::CalendarDate(2445700, 65534), "2163-06-04");
    EXPECT_EQ(mpphost::CalendarDate(2445700, 5904), "2000-02-29");
    EXPECT_EQ(mpphost::CalendarDate(2445700, 5905), "2000-03-01");
}

TEST(ValueForms, ReadEachForm) {
    const uint32_t u = 4800;
    EXPECT_EQ(mpphost::ReadNumber(&u, MPP_VALUE_U32), 4800.0);
    const uint32_t negative = static_cast<uint32_t>(-200);
    EXPECT_EQ(mpphost::ReadNumber(&negative, MPP_VALUE_S32), -200.0);
    EXPECT_EQ(mpphost::ReadNumber(&negative, MPP_VALUE_U32), 4294967096.0);
    const int64_t large = 5000000000;  // more than 32 bits hold
    EXPECT_EQ(mpphost::ReadNumber(&large, MPP_VALUE_S64), 5000000000.0);
    const uint8_t stored[12] = {0, 0, 0, 0, 0, 0, 0x29, 0x40};  // 12.5, little-endian
    EXPECT_EQ(mpphost::ReadNumber(stored, MPP_VALUE_LE_DOUBLE), 12.5);
    const double native = 7.25;
    EXPECT_EQ(mpphost::ReadNumber(&native, MPP_VALUE_DOUBLE), 7.25);
    const float f = 4.5f;
    EXPECT_EQ(mpphost::ReadNumber(&f, MPP_VALUE_FLOAT), 4.5);
    const float minute = 10.0f / 600.0f;
    EXPECT_EQ(mpphost::ReadNumber(&minute, MPP_VALUE_FLOAT), 0.016666668);
    const uint32_t day = 8271;
    EXPECT_EQ(mpphost::ReadNumber(&day, MPP_VALUE_DAY), 8271.0);
    EXPECT_EQ(mpphost::DayNumberAt(&day), 8271);
}
}  // namespace
