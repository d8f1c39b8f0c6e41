// The property sets: text properties with their character set, and the
// seven texts of the project record.
#include <gtest/gtest.h>

#include "collected_document.h"
#include "compound_writer.h"
#include "le_bytes.h"
#include "loader/filter_session.h"
#include "output/recorder.h"
#include "project_tree.h"
#include "property_set.h"
#include "reading/read_file.h"
#include "test_support.h"

namespace {

using mppfixtures::LeBytes;
using mppfixtures::Property;
using mppfixtures::PropertyI2;
using mppfixtures::PropertyI4;
using mppfixtures::PropertyRaw;
using mppfixtures::PropertyText;
using mppfixtures::PropertySetStream;

// Builds small Project 98 trees in memory, runs the filter over them and compares what comes out
// with hand-worked results. The helpers turn property lists into streams and put them in a tree,
// which then takes one of three paths. PropertyCalls records the filter's raw output calls,
// ReadTree collects a decoded document, and the last test goes through ReadCompound on real
// compound bytes. The tests cover character sets, order, text lengths and damaged counts or
// offsets. The ProjectRecord tests check the names and values of the "Project" section, which come
// from the document-summary stream.
constexpr uint32_t kSummaryTitle = 2, kSummarySubject = 3, kSummaryAuthor = 4;

// A Project 98 file (no protection test) with these property-set streams;
// an empty vector leaves the stream out.
mpphost::TreeEntry WithPropertySets(std::vector<uint8_t> summary, std::vector<uint8_t> docSummary) {
    // Both built-in property streams are switched off first, so the tree holds no set except those
    // the caller passes in.
    mppfixtures::ProjectTreeOptions options;
    options.summary = false;
    options.documentSummary = false;
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project98, options);
    if (!summary.empty()) tree.AddStream("\005SummaryInformation", std::move(summary));
    // The octal escape matters here: it takes at most three digits, whereas "\x05D" would swallow
    // the D as another hex digit and change the stream's name.
    if (!docSummary.empty()) tree.AddStream("\005DocumentSummaryInformation", std::move(docSummary));
    return tree;
}

std::vector<uint8_t> Summary(std::vector<Property> properties) {
    return PropertySetStream(mppfixtures::kSummaryInformationFmtid, properties);
}
// Property ids are counted separately in each set, so an id means nothing without its stream: 2 is
// the title in Summary but the category here.
std::vector<uint8_t> DocSummary(std::vector<Property> properties) {
    return PropertySetStream(mppfixtures::kDocumentSummaryInformationFmtid, properties);
}

// The property calls the filter made, one string per call.
std::vector<std::string> PropertyCalls(mpphost::TreeEntry tree) {
    // The recorder, the table and the handles are declared before the session, so they are
    // destroyed after it and outlive everything the session does with them.
    mpphost::Recorder recorder;
    mpphost::OutputTable table;
    recorder.Install(table);
    auto handles = mpptest::Handles(std::move(tree));
    mpphost::FilterSession session(mpptest::Filter(), table, recorder.UserWord(), 0);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
    // function returns a vector.
    EXPECT_EQ(session.Open(handles->Root(), MPP_FILE_TYPE_PROJECT98), MPP_OK);
    session.Section();
    session.Close(handles->Root());
    std::vector<std::string> calls;
    for (const auto &call : recorder.Calls()) {
        // Property calls come before the first section, so everything from its start on is dropped
        // and the expected lists can be exact.
        if (call.slot == MPP_SO_START_SECTION) break;
        // Each call becomes its slot number followed by its arguments in decimal, separated by
        // spaces, so a call with slot 90 and the argument 0 reads "90 0".
        std::string text = std::to_string(call.slot);
        for (uint64_t arg : call.args) {
            text += ' ';
            text += std::to_string(arg);
        }
        calls.push_back(text);
    }
    return calls;
}

// A character call in the form PropertyCalls writes it: slot 1 and the character code, so
// Char('P') is "1 80".
std::string Char(uint32_t c) { return "1 " + std::to_string(c); }

TEST(DocumentProperties, TitleIsDeliveredWithoutItsTerminator) {
    const auto calls =
        PropertyCalls(WithPropertySets(Summary({{kSummaryTitle, PropertyText{"Plan"}}}), {}));
    // With no code page property in the set there is no 105 call, and the 90 call carries 0.
    // Exactly four character calls may stand between the opening 49 and the closing 50.
    const std::vector<std::string> expected = {
        "49 2684420100 6 6", "90 0", Char('P'), Char('l'), Char('a'), Char('n'),
        "50 2684420100 4294967295"};
    EXPECT_EQ(calls, expected);
}

// Many files store a text padded with NULs that its length counts.
TEST(DocumentProperties, ATextEndsAtItsFirstNul) {
    // The explicit length keeps the three NULs in the string; built from the literal alone it
    // would stop at "Ann" and the test would no longer cover padding.
    const std::string padded("Ann\0\0\0", 6);
    const auto calls =
        PropertyCalls(WithPropertySets(Summary({{kSummaryAuthor, PropertyText{padded}}}), {}));
    const std::vector<std::string> expected = {
        "49 2684420100 4 4", "90 0", Char('A'), Char('n'), Char('n'), "50 2684420100 4294967295"};
    EXPECT_EQ(calls, expected);
}

TEST(DocumentProperties, LeadBytesPairUpOnlyInDoubleByteCodePages) {
    // The literal is split because a hex escape takes every hex digit after it: "\xA0A" would be a
    // single escape, not 0xA0 followed by 'A'.
    const std::string bytes = "\x82\xA0" "A";
    const auto cp932 = PropertyCalls(WithPropertySets(
        Summary({{1, PropertyI2{932}}, {kSummaryTitle, PropertyText{bytes}}}), {}));
    // The code page sits in the upper 16 bits beside a flag bit: 932 is 0x3A4, giving 0x13A40000.
    // The same word is expected in the 105 call and again in the 90 call before the text. In this
    // page 0x82 is a lead byte, so three bytes give two characters, 0x82A0 and 'A'.
    const uint32_t word932 = (932u << 16) | 0x10000000u;
    EXPECT_EQ(cp932, (std::vector<std::string>{"105 " + std::to_string(word932) + " 0 0",
                                               "49 2684420100 6 6", "90 " + std::to_string(word932),
                                               Char(0x82A0), Char('A'),
                                               "50 2684420100 4294967295"}));
    const auto cp1252 = PropertyCalls(WithPropertySets(
        Summary({{1, PropertyI2{1252}}, {kSummaryTitle, PropertyText{bytes}}}), {}));
    // A single-byte page is expected with 0x100 set as well: 1252 is 0x4E4, giving 0x14E40100. The
    // same three bytes now arrive as three separate characters.
    const uint32_t word1252 = (1252u << 16) | 0x10000000u | 0x100u;
    EXPECT_EQ(cp1252, (std::vector<std::string>{"105 " + std::to_string(word1252) + " 0 0",
                                                "49 2684420100 6 6",
                                                "90 " + std::to_string(word1252), Char(0x82),
                                                Char(0xA0), Char('A'), "50 2684420100 4294967295"}));
}

TEST(DocumentProperties, DecodedToUtf8ByTheirCodePage) {
    // Code page 932 maps the byte pair 82 A0 to U+3042 and 8A BF to U+6F22, so four stored bytes
    // become two characters. The author ends in 0x82, a lead byte with nothing to pair with.
    const auto document = mpptest::ReadTree(
        WithPropertySets(Summary({{1, PropertyI2{932}},
                                  {kSummaryTitle, PropertyText{"\x82\xA0\x8A\xBF"}},
                                  {kSummaryAuthor, PropertyText{"abc\x82"}}}),
                         DocSummary({{2, PropertyText{"Caf\xE9"}}})),
        MPP_FILE_TYPE_PROJECT98);
    ASSERT_EQ(document.properties.size(), 3u);
    EXPECT_EQ(document.properties[0].text, "\u3042\u6F22");
    EXPECT_EQ(document.properties[0].codePage, 932u);
    EXPECT_EQ(document.properties[1].text, "abc") << "a lead byte left at the end is dropped";
    // The document summary's texts use the summary's character set too:
    // 0xE9 alone is no character of code page 932.
    EXPECT_EQ(document.properties[2].name, "category");
}

TEST(DocumentProperties, Code1252TextsDecode) {
    // Byte 0x80 tells code page 1252 from Latin-1: it is the euro sign U+20AC in the first and a
    // control character in the second. 0xE9 is U+00E9 in both.
    const auto document = mpptest::ReadTree(
        WithPropertySets(Summary({{1, PropertyI2{1252}}, {kSummaryTitle, PropertyText{"\x80 Caf\xE9"}}}),
                         {}),
        MPP_FILE_TYPE_PROJECT98);
    ASSERT_EQ(document.properties.size(), 1u);
    EXPECT_EQ(document.properties[0].text, "\u20AC Caf\u00E9");
}

TEST(DocumentProperties, OnlyTextPropertiesInPairOrderSummaryFirst) {
    // Three things are checked at once. The title is stored as an integer and must be skipped, ids
    // 7 and 14 hold text but are not delivered, and the pairs are deliberately out of id order, so
    // author (4) precedes subject (3) and presentation format (3) precedes category (2).
    const auto document = mpptest::ReadTree(
        WithPropertySets(Summary({{kSummaryAuthor, PropertyText{"A"}},
                                  {kSummaryTitle, PropertyI4{7}},
                                  {kSummarySubject, PropertyText{"S"}},
                                  {5, PropertyText{"K"}},
                                  {6, PropertyText{"C"}},
                                  {7, PropertyText{"template: not delivered"}}}),
                         DocSummary({{3, PropertyText{"On screen"}},
                                     {2, PropertyText{"Cat"}},
                                     {14, PropertyText{"manager: not delivered"}}})),
        MPP_FILE_TYPE_PROJECT98);
    std::vector<std::string> seen;
    for (const auto &p : document.properties) seen.push_back(p.name + "=" + p.text);
    EXPECT_EQ(seen, (std::vector<std::string>{"author=A", "subject=S", "keywords=K", "comments=C",
                                              "presentation format=On screen", "category=Cat"}));
}

TEST(DocumentProperties, LongTextDeliversAllButItsTerminator) {
    // A property text comes back at its full 299 characters, unlike the project record's names and
    // values, which are cut to 19 bytes.
    const std::string text(299, 'q');
    const auto document = mpptest::ReadTree(
        WithPropertySets(Summary({{kSummaryTitle, PropertyText{text}}}), {}),
        MPP_FILE_TYPE_PROJECT98);
    ASSERT_EQ(document.properties.size(), 1u);
    EXPECT_EQ(document.properties[0].text, text);
}

TEST(DocumentProperties, NoPropertySetsMeanNoPropertiesAndAnEmptyProjectRecord) {
    const auto document = mpptest::ReadTree(WithPropertySets({}, {}), MPP_FILE_TYPE_PROJECT98);
    EXPECT_TRUE(document.properties.empty());
    // The "Project" section is present even with nothing to fill it: seven unnamed fields and one
    // record of seven empty text cells. ProjectNames and ProjectValues rely on the section being
    // there.
    const auto *project = document.Find("Project");
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->section.fields.size(), 7u);
    for (const auto &field : project->section.fields) EXPECT_EQ(field.name, "");
    ASSERT_EQ(project->records.size(), 1u);
    ASSERT_EQ(project->records[0].size(), 7u);
    for (const auto &cell : project->records[0]) {
        EXPECT_FALSE(cell.handed.isValue);
        EXPECT_EQ(cell.text, "");
    }
}

// A summary stream whose section claims more than it holds.
std::vector<uint8_t> HostileSummary(uint32_t pairCount, uint32_t titleOffset, uint32_t titleLength) {
    LeBytes s;
    s.U16(0xFFFE).U16(0).U32(0x00020005).Zeros(16).U32(1);
    for (uint8_t b : mppfixtures::kSummaryInformationFmtid) s.U8(b);
    // The section begins at byte 48: 28 bytes of header, a 16-byte format id and this 4-byte
    // offset. Within the section, the size, the count and one pair take 16 bytes, so 16 is the
    // title offset that really reaches the text.
    s.U32(48);
    // The size is written as 0, yet the cases with a good offset still expect "Hi", so the result
    // must not depend on this field.
    s.U32(0).U32(pairCount);             // section size, pair count
    s.U32(kSummaryTitle).U32(titleOffset);  // one real pair
    s.U32(30).U32(titleLength).Text("Hi");  // a text whose length may lie
    return s.Take();
}

TEST(DocumentProperties, CountsLengthsAndOffsetsFromTheFileAreBounded) {
    struct Case {
        const char *what;
        uint32_t pairs, offset, length;
        std::vector<std::string> texts;
    };
    // The values follow the order of Case: pairs, offset, length, expected texts. An oversized
    // count or length still yields "Hi", and a zero length yields a property with empty text,
    // while a bad offset yields no property at all. In the last case 48 + 0xFFFFFFF0 wraps to 32
    // in 32-bit arithmetic, which lies inside the stream, so a bounds check made on the wrapped
    // sum would pass.
    const Case cases[] = {
        {"honest", 1, 16, 3, {"Hi"}},
        {"pair count far too large", 0xFFFFFFFF, 16, 3, {"Hi"}},
        {"text length far too large", 1, 16, 0xFFFFFFFF, {"Hi"}},
        {"zero text length", 1, 16, 0, {""}},
        {"offset past the stream", 1, 0x7FFFFFF0, 3, {}},
        {"offset wraps around", 1, 0xFFFFFFF0, 3, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto document = mpptest::ReadTree(
            WithPropertySets(HostileSummary(c.pairs, c.offset, c.length), {}),
            MPP_FILE_TYPE_PROJECT98);
        std::vector<std::string> texts;
        for (const auto &p : document.properties) texts.push_back(p.text);
        EXPECT_EQ(texts, c.texts);
        // Reading must also run through to the end of the document; a bad property set may cost
        // its properties but not the rest.
        EXPECT_TRUE(document.ended);
    }
}

TEST(DocumentProperties, DocumentSummarySectionOutsideTheStreamReadsNothing) {
    LeBytes d;
    // The last value is the section offset, 0xFFFFFF00, in a stream of only 48 bytes, so not even
    // the section's pair count can be read.
    d.U16(0xFFFE).U16(0).U32(0).Zeros(16).U32(1).Zeros(16).U32(0xFFFFFF00);
    const auto document =
        mpptest::ReadTree(WithPropertySets({}, d.Take()), MPP_FILE_TYPE_PROJECT98);
    EXPECT_TRUE(document.properties.empty());
    EXPECT_TRUE(document.ended);
}

// Field names of the "Project" section in field order. The document must contain that section.
std::vector<std::string> ProjectNames(const mpptest::CollectedDocument &d) {
    std::vector<std::string> names;
    for (const auto &f : d.Find("Project")->section.fields) names.push_back(f.name);
    return names;
}

// Texts of the section's first record, in the same order as ProjectNames, so equal positions
// belong together. at(0) throws if the section has no record.
std::vector<std::string> ProjectValues(const mpptest::CollectedDocument &d) {
    std::vector<std::string> values;
    for (const auto &c : d.Find("Project")->records.at(0)) values.push_back(c.text);
    return values;
}

TEST(ProjectRecord, NamesFromHeadingsAndValuesFromDocumentParts) {
    const std::vector<std::string> headings = {"Start", "Finish", "Duration", "Work",
                                               "Cost",  "% Complete", "% Work Complete"};
    // "\xA3" and "5" are separate literals so that the 5 is not taken into the hex escape. There
    // is no summary stream here, so the code page 1252 that turns 0xA3 into U+00A3 comes from the
    // document summary's own property 1.
    const std::vector<std::string> parts = {"Mon 1", "Tue 2", "3d", "24h", "\xA3" "5", "10%", "20%"};
    const auto document = mpptest::ReadTree(
        WithPropertySets({}, DocSummary({{1, PropertyI2{1252}},
                                         mppfixtures::HeadingPairs(headings),
                                         mppfixtures::DocumentParts(parts)})),
        MPP_FILE_TYPE_PROJECT98);
    EXPECT_EQ(ProjectNames(document), headings);
    // The project record's bytes are in the document's code page.
    EXPECT_EQ(ProjectValues(document),
              (std::vector<std::string>{"Mon 1", "Tue 2", "3d", "24h", "\u00A35", "10%", "20%"}));
}

TEST(ProjectRecord, LongTextsKeep19BytesAndTheNextEntriesStayInPlace) {
    // Thirty bytes are stored and the first 19, up to 's', are kept. The reader still has to step
    // over all the stored bytes, or the entry after the long one would start in the middle of its
    // text. Entries beyond the three given stay empty.
    const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    const auto document = mpptest::ReadTree(
        WithPropertySets({}, DocSummary({mppfixtures::HeadingPairs({thirty, "", "Third"}),
                                         mppfixtures::DocumentParts({"", thirty, "v3"})})),
        MPP_FILE_TYPE_PROJECT98);
    EXPECT_EQ(ProjectNames(document),
              (std::vector<std::string>{thirty.substr(0, 19), "", "Third", "", "", "", ""}));
    EXPECT_EQ(ProjectValues(document),
              (std::vector<std::string>{"", thirty.substr(0, 19), "v3", "", "", "", ""}));
}

TEST(ProjectRecord, ZeroLengthConsumesNoBytes) {
    // Document parts written by hand: lengths 0, then 3 ("ab\0").
    LeBytes parts;
    // A count of 2, then a zero length followed at once by the next entry's length. If the empty
    // entry used up even one byte, the 3 would be misread and "ab" would not come out second.
    parts.U32(2).U32(0).U32(3).Text("ab").U8(0);
    const auto document = mpptest::ReadTree(
        WithPropertySets({}, DocSummary({{13, PropertyRaw{0x101E, parts.Take()}}})),
        MPP_FILE_TYPE_PROJECT98);
    EXPECT_EQ(ProjectValues(document)[0], "");
    EXPECT_EQ(ProjectValues(document)[1], "ab");
}

// The company and the manager, which the filter leaves, come from the host's
// own reading of the document-summary set, after the filter's properties
// and decoded by the set's code page; a file without them has none.
TEST(DocumentProperties, CompanyAndManagerFollowTheFiltersProperties) {
    struct Case {
        const char *name;
        std::vector<Property> docSummary;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    const std::vector<Case> cases = {
        {"both",
         {{1, PropertyI2{1252}},
          {mppfixtures::kPidCategory, PropertyText{"Moves"}},
          {mppfixtures::kPidCompany, PropertyText{"Caf\xE9 Ltd"}},
          {mppfixtures::kPidManager, PropertyText{"Ann"}}},
         {{"title", "Plan"}, {"category", "Moves"}, {"company", "Caf\xC3\xA9 Ltd"}, {"manager", "Ann"}}},
        {"company alone", {{mppfixtures::kPidCompany, PropertyText{"Acme"}}}, {{"title", "Plan"}, {"company", "Acme"}}},
        {"neither", {{mppfixtures::kPidCategory, PropertyText{"Moves"}}}, {{"title", "Plan"}, {"category", "Moves"}}},
        {"no document summary", {}, {{"title", "Plan"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty list becomes an empty vector, which leaves the stream out altogether;
        // DocSummary on an empty list would instead add a stream with no properties.
        const mpphost::TreeEntry tree = WithPropertySets(Summary({{kSummaryTitle, PropertyText{"Plan"}}}),
                                                         c.docSummary.empty() ? std::vector<uint8_t>{}
                                                                              : DocSummary(c.docSummary));
        mpptest::CollectedDocument document;
        // The collector fills the document declared just before it, so the document has to outlive
        // it.
        mpptest::Collector collector(document);
        mpphost::ReadOptions options;
        options.loadedFilter = &mpptest::Filter();
        options.sink = &collector;
        // The tree is serialised to compound bytes and opened again, so this test takes the host's
        // whole reading path, where company and manager are added.
        const mpphost::ReadResult result = mpphost::ReadCompound(
            mpphost::OpenCompoundBytes(mppfixtures::CompoundBytes(tree)), "plan.mpp", options);
        ASSERT_EQ(result.outcome, mpphost::ReadOutcome::Ok) << result.message;
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto &p : document.properties) {
            got.emplace_back(p.name, p.text);
            // Checked in both directions: the host's own two properties carry code 0, and a
            // property from the filter must have a nonzero code.
            EXPECT_EQ(p.code == 0, p.name == "company" || p.name == "manager") << p.name;
        }
        EXPECT_EQ(got, c.expected);
        // The sections must still arrive after the added properties.
        ASSERT_FALSE(document.sections.empty());
    }
}

}  // namespace
