// The XML writer on small documents handed to it as the host hands one
// over, read back with libxml2: the schema's order, escaping, durations, a
// null task, links and their lags, custom fields, calendars and the head.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "writers/xml_links.h"
#include "writers/xml_out.h"
#include "writers/xml_record_elements.h"
#include "writers/xml_writer.h"

namespace mppdump {
namespace {

using mpphost::Cell;
using mpphost::Field;
using mpphost::Quantity;

// Fields made without a quantity are text, so "Milestone" and "Flag1" reach the writer as plain
// "Yes" and "No" texts, not as numbers.
Field MakeField(const std::string &name, Quantity quantity = Quantity::Text) {
    Field field;
    field.name = name;
    field.quantity = quantity;
    field.described = true;
    return field;
}

Cell Text(const std::string &text) {
    Cell cell;
    cell.text = text;
    return cell;
}
Cell Number(double value, const std::string &text) {
    Cell cell = Text(text);
    cell.value = value;
    return cell;
}
// The same string serves as shown text and as date. It stops at the minute: "2014-10-29T08:00" is
// expected back in the XML as "2014-10-29T08:00:00".
Cell Date(const std::string &date) {
    Cell cell = Text(date);
    cell.date = date;
    return cell;
}
// The value is in hours even though the duration is shown in days, so the text must agree with it
// at 8 hours a day: 16 goes with "2 days?".
Cell Days(double hours, const std::string &text) {
    Cell cell = Number(hours, text);
    cell.handed.durationFormat = MPP_DURATION_DAYS;
    cell.shownIn = MPP_DURATION_DAYS;
    return cell;
}

// A task section of the fields named, and its records.
struct Tasks {
    mpphost::Section section;
    // Cells stand in the order of section.fields, one for each field. The tests reach them by
    // position: records[2][0] is the third row's "Task Name". A field inserted in the list shifts
    // the cells after it in every record.
    std::vector<mpphost::Record> records;
};

// Three rows serve most of the tests here: an ordinary task with an estimated duration, an empty
// row, and a milestone linked to the first. Several tests expect exact counts and values from
// them, so a changed cell can break a test that does not mention it.
Tasks SmallTasks() {
    Tasks t;
    t.section.name = "Tasks";
    t.section.kind = mpphost::SectionKind::Tasks;
    // "Task Name" comes before "Unique ID" and "ID" here, while the schema wants UID and ID before
    // Name. A writer that merely copied the order of the fields would fail the order test.
    t.section.fields = {MakeField("Task Name"),
                        MakeField("Duration", Quantity::Duration),
                        MakeField("Start", Quantity::Date),
                        MakeField("Unique ID Predecessors"),
                        MakeField("Unique ID", Quantity::Integer),
                        MakeField("ID", Quantity::Integer),
                        MakeField("Milestone"),
                        MakeField("Baseline Cost", Quantity::Cost),
                        MakeField("Outline Level", Quantity::Integer),
                        MakeField("Text1"),
                        MakeField("Flag1")};
    // The question mark in "2 days?" is what marks the duration as estimated. "marked" in Text1 is
    // the one custom value in the whole section.
    t.records.push_back({Text("Design & <build> \"it\""), Days(16, "2 days?"), Date("2014-10-29T08:00"), Text(""),
                         Number(1, "1"), Number(1, "1"), Text("No"), Number(12.5, "12.50"), Number(1, "1"),
                         Text("marked"), Text("No")});
    // An empty row has as many default cells as there are fields. No cell gives it an ID, so the 2
    // expected of it later can only come from its place between the two real tasks.
    t.records.push_back(mpphost::Record(t.section.fields.size()));
    // The link names its predecessor by unique ID 1, which is the first row. Text1 is empty and
    // Flag1 is "No", so this task adds no custom value.
    t.records.push_back({Text("Test"), Days(8, "1 day"), Date("2014-10-31T08:00"), Text("1FS+1 day"),
                         Number(3, "3"), Number(3, "3"), Text("Yes"), Number(0, "0.00"), Number(1, "1"), Text(""),
                         Text("No")});
    return t;
}

// What the writer makes of the document: its XML and its notes.
struct Written {
    std::string xml, notes;
};

// Plays the host's part and makes the calls in the host's order: properties and calendars come
// before the section, and records come between its begin and end. Without calendars the writer
// falls back on a standard one and says so in the notes.
Written Write(const Tasks &tasks, const std::vector<mpphost::Calendar> &calendars = {}) {
    std::ostringstream out, err;
    {
        // The inner block ends the writer's life before the two streams are read, so the strings
        // also hold whatever it may write as it is destroyed.
        XmlWriter writer(out, err);
        mpphost::DocumentInfo info;
        info.file = "dir/plan.mpp";
        writer.BeginDocument(info);
        writer.AddProperty({6, "title", 0, 0, "Plan"});
        for (const mpphost::Calendar &calendar : calendars) writer.AddCalendar(calendar);
        writer.BeginSection(tasks.section);
        for (const mpphost::Record &record : tasks.records) writer.AddRecord(tasks.section, record);
        writer.EndSection(tasks.section);
        writer.EndDocument();
    }
    return {out.str(), err.str()};
}

// The document read back, and its elements by path.
class Doc {
public:
    // Parsing runs without the recovery option, so malformed XML gives a null document and
    // Parsed() doubles as a check of well-formedness. The nodes handed out belong to this document
    // and must not be used after the Doc is gone.
    explicit Doc(const std::string &xml) : doc_(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "x.xml", "UTF-8", 0)) {}
    ~Doc() { xmlFreeDoc(doc_); }
    bool Parsed() const { return doc_ != nullptr; }
    xmlNode *Root() const { return xmlDocGetRootElement(doc_); }

    // Looks at direct children only and keeps document order. An empty name matches every element,
    // and a null node gives an empty list. Text nodes, such as the white space between elements,
    // are passed over.
    static std::vector<xmlNode *> Children(xmlNode *node, const std::string &name = {}) {
        std::vector<xmlNode *> found;
        for (xmlNode *c = node ? node->children : nullptr; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE && (name.empty() || Name(c) == name)) found.push_back(c);
        return found;
    }
    static std::string Name(xmlNode *node) { return reinterpret_cast<const char *>(node->name); }
    static std::string TextOf(xmlNode *node) {
        // libxml2 returns a new copy that the caller must release with xmlFree. Entities are
        // already resolved in it, so "&amp;" in the file compares as "&".
        xmlChar *text = xmlNodeGetContent(node);
        std::string s = text ? reinterpret_cast<const char *>(text) : "";
        xmlFree(text);
        return s;
    }
    // The text of the first child `name` of `node`, "(none)" without one.
    static std::string Child(xmlNode *node, const std::string &name) {
        const auto found = Children(node, name);
        return found.empty() ? "(none)" : TextOf(found[0]);
    }

private:
    xmlDoc *doc_;
};

TEST(XmlWriter, WritesTheElementsInTheSchemasOrder) {
    const Written written = Write(SmallTasks());
    Doc doc(written.xml);
    ASSERT_TRUE(doc.Parsed()) << written.xml;
    EXPECT_EQ(reinterpret_cast<const char *>(doc.Root()->ns->href), std::string("http://schemas.microsoft.com/project"));
    std::vector<std::string> project;
    for (xmlNode *c : Doc::Children(doc.Root())) project.push_back(Doc::Name(c));
    const std::vector<std::string> expected = {"SaveVersion", "Name",  "Title",      "CurrencyCode", "CalendarUID",
                                               "ExtendedAttributes", "Calendars", "Tasks"};
    EXPECT_EQ(project, expected);
    // A task's elements follow the table's order, then links, custom
    // fields and baseline.
    std::vector<std::string> order;
    // The expected order starts from the element table itself, so a new table entry needs no
    // change here. Elements that are not in the table are added by hand below.
    for (const XmlElement &e : TaskElements()) order.push_back(e.element);
    // The table has to contain "Type": without it the search would return the end, and stepping
    // past that is undefined.
    order.insert(std::find(order.begin(), order.end(), "Type") + 1, "IsNull");
    order.insert(order.end(), {"PredecessorLink", "ExtendedAttribute", "Baseline"});
    for (xmlNode *task : Doc::Children(Doc::Children(doc.Root(), "Tasks")[0], "Task")) {
        std::size_t last = 0;
        for (xmlNode *c : Doc::Children(task)) {
            // The search starts at the last match, not behind it, so an element may repeat, as
            // several links of one task do. An element that belongs earlier is not found from
            // there and fails the assertion.
            const auto at = std::find(order.begin() + static_cast<long>(last), order.end(), Doc::Name(c));
            ASSERT_NE(at, order.end()) << Doc::Name(c) << " out of order";
            last = static_cast<std::size_t>(at - order.begin());
        }
    }
}

TEST(XmlWriter, EscapesTextsAndReplacesWhatXmlCannotHold) {
    Tasks tasks = SmallTasks();
    // XML 1.0 has no way to write the control character 0x07, not even as a character reference,
    // and the byte 0xFF never occurs in UTF-8. Either one left in place would make the parse fail.
    tasks.records[2][0] = Text(std::string("bell\x07 and \xFF byte"));
    Doc doc(Write(tasks).xml);
    ASSERT_TRUE(doc.Parsed());
    const auto task = Doc::Children(Doc::Children(doc.Root(), "Tasks")[0], "Task");
    ASSERT_EQ(task.size(), 3u);
    EXPECT_EQ(Doc::Child(task[0], "Name"), "Design & <build> \"it\"");
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. One stands in for each bad
    // byte, and the text around it stays as it was.
    EXPECT_EQ(Doc::Child(task[2], "Name"), "bell\xEF\xBF\xBD and \xEF\xBF\xBD byte");
}

TEST(XmlWriter, WritesDurationsTheirFormatsDatesAndMoney) {
    Doc doc(Write(SmallTasks()).xml);
    ASSERT_TRUE(doc.Parsed());
    xmlNode *task = Doc::Children(Doc::Children(doc.Root(), "Tasks")[0], "Task")[0];
    EXPECT_EQ(Doc::Child(task, "Duration"), "PT16H0M0S");
    EXPECT_EQ(Doc::Child(task, "DurationFormat"), "39");  // days, estimated
    EXPECT_EQ(Doc::Child(task, "Estimated"), "1");
    EXPECT_EQ(Doc::Child(task, "Start"), "2014-10-29T08:00:00");
    EXPECT_EQ(Doc::Child(task, "Milestone"), "0");
    // Money is written in hundredths: 12.5 becomes 1250.
    EXPECT_EQ(Doc::Child(Doc::Children(task, "Baseline")[0], "Cost"), "1250");
    EXPECT_EQ(Doc::Child(task, "Finish"), "(none)");  // the document holds none
    // Hours never roll over into days, so 1000.75 stays 1000 hours and 45 minutes. A minus sign
    // goes before the P: -1.25 is one hour and 0.25 * 60 = 15 minutes, or "-PT1H15M0S".
    const struct {
        double hours;
        const char *iso;
    } cases[] = {{8, "PT8H0M0S"}, {0.5, "PT0H30M0S"}, {-1.25, "-PT1H15M0S"}, {1.0 / 3600, "PT0H0M1S"},
                 {0, "PT0H0M0S"}, {1000.75, "PT1000H45M0S"}};
    for (const auto &c : cases) EXPECT_EQ(IsoDuration(c.hours), c.iso) << c.hours;
}

TEST(XmlWriter, WritesANullRowAsANullTask) {
    Doc doc(Write(SmallTasks()).xml);
    ASSERT_TRUE(doc.Parsed());
    xmlNode *null = Doc::Children(Doc::Children(doc.Root(), "Tasks")[0], "Task")[1];
    EXPECT_EQ(Doc::Child(null, "IsNull"), "1");
    EXPECT_EQ(Doc::Child(null, "ID"), "2");
    // Only the presence of a UID is checked, because the empty row brings none of its own and the
    // test does not fix which number the writer picks.
    EXPECT_NE(Doc::Child(null, "UID"), "(none)");
    EXPECT_EQ(Doc::Child(null, "Name"), "(none)");
}

TEST(XmlWriter, WritesALinkWithItsLag) {
    Doc doc(Write(SmallTasks()).xml);
    ASSERT_TRUE(doc.Parsed());
    xmlNode *task = Doc::Children(Doc::Children(doc.Root(), "Tasks")[0], "Task")[2];
    const auto links = Doc::Children(task, "PredecessorLink");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(Doc::Child(links[0], "PredecessorUID"), "1");
    EXPECT_EQ(Doc::Child(links[0], "Type"), "1");
    EXPECT_EQ(Doc::Child(links[0], "LinkLag"), "4800");  // a day of 480 minutes, in tenths
    EXPECT_EQ(Doc::Child(links[0], "LagFormat"), "7");
}

// The lags follow from a default WorkTime, in tenths of a minute: a day is 4800, a week 24000, and
// 1.5 months are 1.5 * 20 * 4800 = 144000. Elapsed days ignore working time: 3 * 24 * 600 = 43200.
// A percentage is kept in tenths, so 50% is 500. A bare "7" means finish-to-start without lag.
TEST(XmlLinks, ReadsEveryKindOfLink) {
    const WorkTime time;
    const struct {
        const char *text;
        int64_t uid;
        int type;
        int64_t lag;
        int format;
    } cases[] = {
        {"7", 7, 1, 0, 7},           {"3SS", 3, 3, 0, 7},           {"4FF+2 hrs", 4, 0, 1200, 5},
        {"5SF-1 day", 5, 2, -4800, 7}, {"6FS+3 edays", 6, 1, 43200, 8}, {"8FS+50%", 8, 1, 500, 19},
        {"9FS+1 wk?", 9, 1, 24000, 9}, {"10FS+1.5 mons", 10, 1, 144000, 11}, {"11FS+30 mins", 11, 1, 300, 3},
    };
    for (const auto &c : cases) {
        const auto links = ReadLinks(c.text, time);
        ASSERT_EQ(links.size(), 1u) << c.text;
        EXPECT_EQ(links[0].predecessorUid, c.uid) << c.text;
        EXPECT_EQ(links[0].type, c.type) << c.text;
        EXPECT_EQ(links[0].lagTenths, c.lag) << c.text;
        EXPECT_EQ(links[0].lagFormat, c.format) << c.text;
    }
    // Two of the four entries yield links, so an entry that cannot be read is left out without
    // voiding the rest of the list.
    EXPECT_EQ(ReadLinks("1, 2SS ,x,3FS+junk", time).size(), 2u);
    EXPECT_TRUE(ReadLinks("", time).empty());
}

TEST(XmlWriter, DefinesTheCustomFieldsThatHoldAValue) {
    Doc doc(Write(SmallTasks()).xml);
    ASSERT_TRUE(doc.Parsed());
    const auto defined = Doc::Children(Doc::Children(doc.Root(), "ExtendedAttributes")[0], "ExtendedAttribute");
    ASSERT_EQ(defined.size(), 1u);  // Text1 holds a value; Flag1 "No" none
    EXPECT_EQ(Doc::Child(defined[0], "FieldID"), "188743731");
    EXPECT_EQ(Doc::Child(defined[0], "FieldName"), "Text1");
    xmlNode *task = Doc::Children(Doc::Children(doc.Root(), "Tasks")[0], "Task")[0];
    const auto values = Doc::Children(task, "ExtendedAttribute");
    ASSERT_EQ(values.size(), 1u);
    // The value carries the same FieldID as the definition above; that number is what ties the two
    // together.
    EXPECT_EQ(Doc::Child(values[0], "FieldID"), "188743731");
    EXPECT_EQ(Doc::Child(values[0], "Value"), "marked");
}

TEST(XmlWriter, WritesTheStandardCalendarWhenTheDocumentGivesNone) {
    const Written none = Write(SmallTasks());
    Doc doc(none.xml);
    ASSERT_TRUE(doc.Parsed());
    const auto calendars = Doc::Children(Doc::Children(doc.Root(), "Calendars")[0], "Calendar");
    ASSERT_EQ(calendars.size(), 1u);
    EXPECT_EQ(Doc::Child(calendars[0], "Name"), "Standard");
    const auto days = Doc::Children(Doc::Children(calendars[0], "WeekDays")[0], "WeekDay");
    ASSERT_EQ(days.size(), 7u);
    EXPECT_EQ(Doc::Child(days[0], "DayWorking"), "0");  // Sunday
    EXPECT_EQ(Doc::Child(days[1], "DayWorking"), "1");
    EXPECT_EQ(Doc::Children(Doc::Children(days[1], "WorkingTimes")[0], "WorkingTime").size(), 2u);
    EXPECT_NE(none.notes.find("no calendar"), std::string::npos);

    // The standard week is reused under another name, so its seven days come first and the
    // exception must turn up as an eighth entry. The "&" in the name tests escaping outside the
    // tasks.
    mpphost::Calendar night = StandardCalendar();
    night.uniqueId = 7;
    night.name = "Night & Day";
    night.exceptions.push_back({"2014-12-25", "2014-12-26", {mpphost::CalendarDay::Nonworking, {}}});
    // A resource's calendar that follows its base on every day: no days of its own.
    mpphost::Calendar own;
    own.uniqueId = 8;
    own.baseUniqueId = 7;
    own.resourceUniqueId = 1;
    const Written given = Write(SmallTasks(), {night, own});
    Doc doc2(given.xml);
    ASSERT_TRUE(doc2.Parsed());
    // The project takes calendar 7, not 8, which belongs to a resource.
    EXPECT_EQ(Doc::Child(doc2.Root(), "CalendarUID"), "7");
    const auto written = Doc::Children(Doc::Children(doc2.Root(), "Calendars")[0], "Calendar");
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(Doc::Child(written[1], "BaseCalendarUID"), "7");
    EXPECT_TRUE(Doc::Children(written[1], "WeekDays").empty());
    xmlNode *calendar = written[0];
    EXPECT_EQ(Doc::Child(calendar, "Name"), "Night & Day");
    const auto days2 = Doc::Children(Doc::Children(calendar, "WeekDays")[0], "WeekDay");
    ASSERT_EQ(days2.size(), 8u);
    EXPECT_EQ(Doc::Child(days2[7], "DayType"), "0");
    // The exception's last day is included, so its period runs to 23:59 of that day.
    EXPECT_EQ(Doc::Child(Doc::Children(days2[7], "TimePeriod")[0], "ToDate"), "2014-12-26T23:59:00");
    EXPECT_TRUE(given.notes.empty());
}

}  // namespace
}  // namespace mppdump
