// The HTML page's spool: what is written comes back whole and in order, as
// often as it is read, from a temporary file and from memory alike.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "writers/html/html_spool.h"

namespace mppdump {
namespace {

TEST(HtmlSpool, GivesBackItsTextsAndBytesInEachPlace) {
    const std::vector<std::string> texts = {"1", "", std::string("a\0b", 3), std::string(200000, 'x'),
                                            "caf\xC3\xA9 & <b>"};
    for (const bool inMemory : {false, true}) {
        HtmlSpool spool(inMemory);
        for (const std::string &text : texts) spool.WriteText(text);
        // Read through twice, the second time after a part of a pass.
        for (int pass = 0; pass < 3; ++pass) {
            spool.Rewind();
            const std::size_t count = pass == 1 ? 2 : texts.size();
            for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(spool.Text(), texts[i]) << inMemory << pass << i;
        }
        EXPECT_EQ(spool.Text(), "") << "after the end";
        // Written after reading: comes after all that was written.
        spool.Write("<tr>\n");
        std::ostringstream out;
        spool.CopyTo(out);
        const std::string bytes = out.str();
        EXPECT_EQ(bytes.size(), texts.size() * 4 + 200000 + 1 + 3 + 11 + 5) << inMemory;
        EXPECT_EQ(bytes.substr(bytes.size() - 16), "caf\xC3\xA9 & <b><tr>\n") << inMemory;
        spool.Rewind();
        EXPECT_EQ(spool.Text(), "1") << inMemory;
        EXPECT_FALSE(spool.Failed()) << inMemory;
    }
}

TEST(HtmlSpool, CopiesOnlyWhatWasWritten) {
    for (const bool inMemory : {false, true}) {
        HtmlSpool spool(inMemory);
        std::ostringstream empty;
        spool.CopyTo(empty);
        EXPECT_EQ(empty.str(), "") << inMemory;
        spool.Write("<tr><td>a</td></tr>\n");
        spool.Write("<tr><td>b</td></tr>\n");
        std::ostringstream out;
        spool.CopyTo(out);
        spool.CopyTo(out);
        EXPECT_EQ(out.str(), "<tr><td>a</td></tr>\n<tr><td>b</td></tr>\n<tr><td>a</td></tr>\n<tr><td>b</td></tr>\n")
            << inMemory;
    }
}

}  // namespace
}  // namespace mppdump
