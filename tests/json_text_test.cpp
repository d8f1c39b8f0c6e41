// The converter's JSON text is written without a value object per cell;
// it must read exactly as nlohmann::json's dump() of the same values does,
// which the tests hold it against.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "writers/json_text.h"
#include "writers/json_writer.h"

namespace {

// Feeds strings, numbers and a list of damaged streams to the converter's JSON functions and
// compares each result, byte for byte, with a text the library makes from the same values.
// Reference gives that text: compact, with non-ASCII characters left unescaped, and with invalid
// UTF-8 replaced instead of raising an exception, so broken input has an expected result too. The
// Append functions add to a string that each test starts empty. Fixed seeds make the random rounds
// repeat from run to run.
std::string Reference(const nlohmann::json &value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

using namespace std::string_literals;

TEST(JsonText, StringsAsTheLibraryWritesThem) {
    // The s suffix keeps the embedded NUL, at which a plain literal would end when turned into a
    // std::string. Where a letter that is also a hex digit follows an escape, as the A after \x82,
    // the literal is split, or the escape would take the letter in.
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
        "cut before a letter \xE2\x82" "A and \xF0\x9F\x98 twice \xF0\x9F",
        "overlong three \xE0\x80\x80 and four \xF0\x80\x80\x80, lone lead \xC2",
    };
    for (const std::string &text : cases) {
        SCOPED_TRACE(text);
        std::string mine;
        mppdump::AppendJsonString(mine, text);
        EXPECT_EQ(mine, Reference(text));
    }
}

// Texts of random bytes, most of them plain, some of them parts of UTF-8
// sequences cut or wrong in every way.
TEST(JsonText, RandomBytesAsTheLibraryWritesThem) {
    std::mt19937 random(7);
    // Includes the second bytes on both sides of UTF-8's limits: E0 needs at least A0, ED at most
    // 9F, F0 at least 90 and F4 at most 8F.
    const unsigned char pieces[] = {'a', ' ', '"', '\\', 0x01, 0x1F, 0x7F, 0x80, 0xBF, 0xC0, 0xC2, 0xDF,
                                    0xE0, 0xE6, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0x9F, 0xA0, 0x90, 0x8F};
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // The length is drawn once, from 0 to 11 bytes, so empty texts occur too.
        for (std::size_t n = random() % 12; n > 0; --n)
            text += static_cast<char>(pieces[random() % sizeof pieces]);
        std::string mine;
        mppdump::AppendJsonString(mine, text);
        ASSERT_EQ(mine, Reference(text)) << testing::PrintToString(text);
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
        // Whole values up to 2^53 in size are expected as integers, so 8271 gives 8271 and not
        // 8271.0, and -0.0 gives 0. The next double after the limit, 9007199254740994, is compared
        // as a floating-point value.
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

// Numbers of random bits, and decimal ones such as costs and amounts of
// work, whose shortest digits the library does not always find.
TEST(JsonText, RandomNumbersAsTheLibraryWritesThem) {
    std::mt19937_64 random(11);
    for (int round = 0; round < 200000; ++round) {
        double value;
        const uint64_t bits = random();
        // Odd rounds divide a whole number below 2,000,000,000 by a power of ten from 0 to 15,
        // taken from the top four bits: 352625 with a power of 2 gives 3526.25.
        if (round % 2 == 0) std::memcpy(&value, &bits, sizeof value);
        else value = static_cast<double>(static_cast<int64_t>(bits % 2000000000)) / std::pow(10.0, static_cast<double>(bits >> 60));
        // Whole values are left out because the library would write them as floating-point
        // numbers, unlike AppendJsonNumber.
        if (!std::isfinite(value) || (std::trunc(value) == value && std::fabs(value) <= 9007199254740992.0)) continue;
        std::string mine;
        mppdump::AppendJsonNumber(mine, value);
        ASSERT_EQ(mine, Reference(value)) << bits;
    }
    std::string count;
    mppdump::AppendJsonCount(count, UINT64_MAX);
    EXPECT_EQ(count, Reference(UINT64_MAX));
}

// The list of damaged streams at the end of a document, each kind of
// damage as the library writes an object of the same keys.
TEST(JsonText, DamageAsTheLibraryWritesIt) {
    mpphost::StreamDamage partWay{"   1/TBkndTask", false, false, false, 900, 4096};
    mpphost::StreamDamage unopenable{"   1/Props", true, false, false, 0, 0};
    mpphost::StreamDamage unreachable{"lost \xFF", true, true, false, 0, 0};
    // With all three flags set, this entry shows that truncated tables win over the other kinds of
    // damage.
    mpphost::StreamDamage truncated{"", true, true, true, 5, 6};
    const std::vector<mpphost::StreamDamage> damaged = {partWay, unopenable, unreachable, truncated};
    nlohmann::json expected = nlohmann::json::array();
    for (const mpphost::StreamDamage &d : damaged) {
        nlohmann::json entry = {{"stream", d.path}};
        // Assigns a new object, so the stream key set above is dropped; the other branches add to
        // it.
        if (d.tablesTruncated) entry = {{"tablesTruncated", true}};
        else if (d.unreachable) entry["unreachable"] = true;
        else if (d.unopenable) entry["cannotOpen"] = true;
        else entry["readTo"] = d.readTo, entry["size"] = d.size;
        const mpphost::DamageLoss loss = mpphost::EstimateLoss(d);
        if (!loss.entity.empty() && loss.records > 0) entry["entity"] = loss.entity, entry["mayBeMissing"] = loss.records;
        expected.push_back(entry);
    }
    std::ostringstream out;
    mppdump::JsonWriter writer(out);
    writer.BeginDocument({"plan.mpp", "Microsoft Project 98", 0, ""});
    writer.NoteDamage(damaged);
    writer.EndDocument();
    const std::string written = out.str();
    const std::string key = ",\n\"damaged\": ";
    const std::size_t at = written.find(key);
    ASSERT_NE(at, std::string::npos) << written;
    // The library sorts an object's keys, so the writer must put cannotOpen before stream. The
    // closing brace and newline also prove that the list is the document's last member.
    EXPECT_EQ(written.substr(at + key.size()), Reference(expected) + "}\n");
}

}  // namespace
