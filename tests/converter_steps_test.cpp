// The converter's steps between the document and its writer that pass on a
// changed copy of each record (the task names set in by their outline
// level, the resource names added to the tasks): each record passed on
// holds its own cells in every field read after the steps, whichever of
// the steps changed it and whatever the records before it held, in every
// section; the fields nobody reads are handed over empty and stay so.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <string>
#include <vector>

#include "pipeline/field_choice.h"
#include "pipeline/hold_until_assignments.h"
#include "pipeline/outline_indent.h"
#include "pipeline/resource_names.h"
#include "pipeline/section_choice.h"

namespace {

using mpphost::Cell;
using mpphost::Record;
using mpphost::Section;
using mpphost::SectionKind;

Section Named(const std::string &title, SectionKind kind, const std::vector<std::string> &names) {
    Section section{title, kind, {}};
    for (const std::string &name : names) {
        mpphost::Field field;
        field.name = name;
        section.fields.push_back(field);
    }
    return section;
}
Section Tasks(const std::vector<std::string> &names) { return Named("Tasks", SectionKind::Tasks, names); }

// Keeps the texts of every record's cells, as a writer reads them all.
class Collected : public mpphost::DocumentSink {
public:
    void AddRecord(const Section &, const Record &record) override {
        std::string row;
        for (std::size_t i = 0; i < record.size(); ++i) row += (i > 0 ? "|" : "") + record[i].text;
        rows.push_back(row);
    }
    std::vector<std::string> rows;
};

Cell Text(const std::string &text) {
    Cell cell;
    cell.text = text;
    return cell;
}
Cell Date(const std::string &date, const std::string &text) {
    Cell cell = Text(text);
    cell.date = date;
    return cell;
}
Cell WithValue(Cell cell, double value) {
    cell.value = value;
    return cell;
}
Cell Value(double value) {
    Cell cell;
    cell.value = value;
    cell.text = std::to_string(static_cast<int>(value));
    return cell;
}

// Reads one section through the steps as the record assembler hands it:
// the sink's choice first, and the cells nobody reads empty.
void ReadSection(mpphost::DocumentSink &steps, const Section &section, const std::vector<Record> &records) {
    std::vector<bool> read(section.fields.size(), false);
    steps.ChooseRead(section, read);
    steps.BeginSection(section);
    for (Record record : records) {
        for (std::size_t i = 0; i < record.size() && i < read.size(); ++i)
            if (!read[i]) record[i] = Cell{};
        steps.AddRecord(section, record);
    }
    steps.EndSection(section);
}

TEST(ConverterSteps, EveryRecordPassedOnHoldsItsOwnCellsInTheFieldsRead) {
    mppdump::ResourceNamesByTask byTask;
    for (const auto &[task, name] : std::vector<std::pair<int64_t, std::string>>{{3, "Ann"}, {2, "Ann"}, {3, "Bob"}})
        byTask.Add(task, name);
    Collected collected;
    mppdump::FieldChoice chosen(collected, std::vector<std::string>{"Task Name", "Duration", "Resource Names"});
    mppdump::ResourceNamesColumn names(chosen, byTask);
    mppdump::OutlineIndent steps(names, 2);

    // Set in or not, with resources or none, a duration or an empty one:
    // nothing of the records before shows in a record.
    ReadSection(steps, Tasks({"ID", "Task Name", "Outline Level", "Duration", "Notes"}),
                {{Value(1), Text("A"), Value(1), Text("1 day"), Text("n1")},
                 {Value(2), Text("B"), Value(2), Text("2 days"), Text("n2")},
                 {Value(3), Text("C"), Value(3), Text("3 days"), Text("n3")},
                 {Value(4), Text("D"), Value(1), Text("4 days"), Text("n4")},
                 {Value(5), Text("E"), Value(2), Text(""), Text("n5")},
                 {Value(3), Text("F"), Value(2), Text("6 days"), Text("n6")},
                 {Value(7), Text("G"), Value(2), Text("7 days"), Text("n7")}});
    // Another section of other fields in another order; a record short of
    // cells, and a whole one after it.
    ReadSection(steps, Tasks({"Notes", "Task Name", "Duration", "ID", "Outline Level", "Start"}),
                {{Text("n8"), Text("H"), Text("8 days"), Value(2), Value(2), Text("s8")},
                 {Text("n9"), Text("I"), Text("9 days")},
                 {Text("n10"), Text("J"), Text(""), Value(10), Value(3), Text("s10")},
                 {Text("n11"), Text("K"), Text("11 days"), Value(11), Value(1), Text("s11")}});

    EXPECT_EQ(collected.rows, (std::vector<std::string>{
                                  "A|1 day|", "  B|2 days|Ann", "    C|3 days|Ann, Bob", "D|4 days|", "  E||",
                                  "  F|6 days|Ann, Bob", "  G|7 days|",
                                  "  H|8 days|Ann", "I|9 days|", "    J||", "K|11 days|"}));
}

TEST(ConverterSteps, EachTasksNamesAreThoseAddedForItsIDInTheOrderAdded) {
    mppdump::ResourceNamesByTask byTask;
    const int64_t far = int64_t{1} << 33;  // no schedule's, but a damaged file's
    for (const auto &[task, name] : std::vector<std::pair<int64_t, std::string>>{
             {5, "Ann"}, {-1, "Bob"}, {far, "Cy"}, {5, "Bob"}, {-1, "Ann"}, {3, "Cy"}, {5, "Ann"}})
        byTask.Add(task, name);
    const std::pair<int64_t, std::string> cases[] = {
        {5, "Ann, Bob, Ann"}, {-1, "Bob, Ann"}, {far, "Cy"}, {3, "Cy"}, {4, ""},
        {far + 5, ""}, {(int64_t{1} << 32) + 3, ""}, {0, ""}};
    for (const auto &[task, names] : cases) EXPECT_EQ(byTask.Of(task), names) << "task " << task;
    byTask.Add(4, "Dee");  // after the first lookup
    EXPECT_EQ(byTask.Of(4), "Dee");
    EXPECT_EQ(byTask.Of(5), "Ann, Bob, Ann");
}

// Every call a writer gets, as a line: what it chose to read of each
// section, the sections, each record's cells (value, date and text), the
// properties, the damage and the end. It reads the fields named `reads`
// of each section, or all when there are none.
class Calls : public mpphost::DocumentSink {
public:
    explicit Calls(std::vector<std::string> reads = {}) : reads_(std::move(reads)) {}
    void BeginDocument(const mpphost::DocumentInfo &info) override { lines.push_back("document " + info.file); }
    void AddProperty(const mpphost::Property &property) override {
        lines.push_back("property " + property.name + "=" + property.text);
    }
    void ChooseRead(const Section &section, std::vector<bool> &read) override {
        std::string line = "read " + section.name;
        for (std::size_t i = 0; i < read.size(); ++i) {
            bool chosen = reads_.empty();
            for (const std::string &name : reads_) chosen = chosen || section.fields[i].name == name;
            if (chosen) read[i] = true;
            line += read[i] ? " 1" : " 0";
        }
        lines.push_back(line);
    }
    void BeginSection(const Section &section) override {
        std::string line = "begin " + section.name;
        for (const mpphost::Field &field : section.fields) line += " [" + field.name + "]";
        lines.push_back(line);
    }
    void AddRecord(const Section &, const Record &record) override {
        std::string line = "record";
        for (const Cell &cell : record) {
            line.append(" ").append(cell.value ? std::to_string(*cell.value) : std::string("-"));
            if (!cell.date.empty()) line.append("@").append(cell.date);
            line.append(":").append(cell.text);
        }
        lines.push_back(line);
    }
    void EndSection(const Section &section) override { lines.push_back("end " + section.name); }
    void NoteDamage(const std::vector<mpphost::StreamDamage> &damaged) override {
        lines.push_back("damage " + std::to_string(damaged.size()));
    }
    void EndDocument() override { lines.push_back("end document"); }

    std::vector<std::string> lines;

private:
    std::vector<std::string> reads_;
};

// Hands a section over as the record assembler does: the sink's choice,
// whether it takes records, and the records with the cells nobody reads
// empty.
void Deliver(mpphost::DocumentSink &sink, const Section &section, const std::vector<Record> &records) {
    std::vector<bool> read(section.fields.size(), false);
    sink.ChooseRead(section, read);
    const bool takes = sink.TakesRecords(section);
    sink.BeginSection(section);
    if (takes)
        for (Record record : records) {
            for (std::size_t i = 0; i < record.size() && i < read.size(); ++i)
                if (!read[i]) record[i] = Cell{};
            sink.AddRecord(section, record);
        }
    sink.EndSection(section);
}

// A document of every section: a long text, dates, a record short of cells, a
// task assigned twice and one assigned to nobody, an assignment without a
// resource, a property and damage after the tasks.
void DeliverDocument(mpphost::DocumentSink &sink) {
    sink.BeginDocument({"plan.mpp", "Microsoft Project 2000", 0, ""});
    Deliver(sink, Named("Project", SectionKind::Project, {"Title", "Start"}), {{Text("Plan"), Text("2024-01-01")}});
    Deliver(sink, Tasks({"ID", "Task Name", "Duration", "Notes", "Start"}),
            {{Value(1), Text("Design"), Value(8), Text(std::string(700, 'n')), Date("2024-01-02", "Tue 1/2/24")},
             {Value(2), Text("Build"), Value(16), Text(""), Date("2024-01-03", "Wed 1/3/24")},
             {Value(3), Text("Test")},
             {Value(4), Text(""), Cell{}, Text("none"), Cell{}}});
    sink.AddProperty({6, "title", 0, 1252, "Plan"});
    Deliver(sink, Named("Resources", SectionKind::Resources, {"ID", "Resource Name"}),
            {{Value(1), Text("Ann")}, {Value(2), Text("Bob")}});
    Deliver(sink, Named("Assignments", SectionKind::Assignments, {"ID", "Task Name", "Resource Name", "Work"}),
            {{Value(2), Text("Build"), Text("Ann"), Value(8)},
             {Value(1), Text("Design"), Text("Bob"), Value(4)},
             {Value(2), Text("Build"), Text("Bob"), Value(8)},
             {Value(3), Text("Test"), Text(""), Value(1)}});
    sink.NoteDamage({mpphost::StreamDamage{}});
    sink.EndDocument();
}

TEST(ConverterSteps, TasksHeldUntilTheAssignmentsAreShownWithTheirNamesAsIfKnownBefore) {
    // Against what the writer gets when the names are known from the start.
    for (const std::vector<std::string> &reads :
         {std::vector<std::string>{}, std::vector<std::string>{"Task Name", "Resource Names", "Work", "Title", "Start"}}) {
        mppdump::ResourceNamesByTask byTask;
        for (const auto &[task, name] : std::vector<std::pair<int64_t, std::string>>{{2, "Ann"}, {1, "Bob"}, {2, "Bob"}})
            byTask.Add(task, name);
        Calls expected(reads);
        mppdump::ResourceNamesColumn direct(expected, byTask);
        DeliverDocument(direct);
        ASSERT_NE(std::find(expected.lines.begin(), expected.lines.end(), "end document"), expected.lines.end());

        SCOPED_TRACE(std::to_string(reads.size()) + " fields read");
        Calls calls(reads);
        mppdump::HoldUntilAssignments held(calls);
        DeliverDocument(held);
        // The document and its project pass; of the rest, the writer is
        // only asked what it reads.
        ASSERT_GE(calls.lines.size(), 5u);
        EXPECT_EQ(calls.lines[4], "end Project");
        for (std::size_t i = 5; i < calls.lines.size(); ++i)
            EXPECT_EQ(calls.lines[i].rfind("read ", 0), 0u) << calls.lines[i];
        calls.lines.resize(5);
        EXPECT_GT(held.Held(), 0u);
        held.Release(true);
        EXPECT_EQ(calls.lines, expected.lines);
        EXPECT_EQ(held.Held(), 0u);
        held.Release(true);  // nothing is handed twice
        EXPECT_EQ(calls.lines.size(), expected.lines.size());
    }
}

// The calls a writer gets of a section held and released without names are
// those it gets of the section handed to it directly.
void ExpectReleasedAsDelivered(const Section &section, const std::vector<Record> &records) {
    Calls expected;
    Deliver(expected, section, records);
    Calls calls;
    mppdump::HoldUntilAssignments held(calls);
    Deliver(held, section, records);
    calls.lines.clear();  // what it was asked while the reading went on
    held.Release(false);
    ASSERT_EQ(calls.lines.size(), expected.lines.size());
    for (std::size_t i = 0; i < calls.lines.size(); ++i)  // one by one: some are megabytes long
        EXPECT_TRUE(calls.lines[i] == expected.lines[i]) << "call " << i << ": " << calls.lines[i].substr(0, 200);
}

// Texts of every length, from none to longer than the blocks they are held
// in, many of them together past several blocks, come back as they were.
TEST(ConverterSteps, HeldTextsComeBackWhateverTheirLength) {
    const std::size_t lengths[] = {0, 1, 15, 16, 1000, (1 << 20) - 1, 1 << 20, (1 << 20) + 1, 3 << 20, 7};
    std::vector<Record> tasks;
    for (int round = 0; round < 3; ++round)
        for (const std::size_t length : lengths)
            tasks.push_back({Value(static_cast<double>(tasks.size() + 1)),
                             Text(std::string(length, static_cast<char>('a' + tasks.size() % 26)))});
    const Section section = Tasks({"ID", "Notes"});
    ExpectReleasedAsDelivered(section, tasks);
}

// Cells like the same cell of the record before in all but one of their
// value, date and text, or in all of them, and texts that are the date or
// are not, come back as they were.
TEST(ConverterSteps, HeldCellsComeBackAsTheyWereBesideCellsLikeThem) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Cell> column = {
        Value(0),  Value(0), WithValue(Value(0), -0.0), WithValue(Value(0), -0.0), WithValue(Text("0"), nan),
        WithValue(Text("0"), nan), Text("0"), Text(""), Cell{}, Date("2024-01-02", "2024-01-02"),
        Date("2024-01-02", "Tue 1/2/24"), Date("2024-01-03", "Tue 1/2/24"), Text("2024-01-03"),
        Date("2024-01-03", "2024-01-03"), Date("2024-01-03", "2024-01-03"), Cell{}};
    std::vector<Record> tasks;
    for (std::size_t i = 0; i < column.size(); ++i) {
        Record record{Value(static_cast<double>(i + 1)), column[i], Text("same")};
        if (i % 5 == 4) record.resize(2);  // a record short of cells
        tasks.push_back(record);
    }
    const Section section = Tasks({"ID", "Start", "Notes"});
    ExpectReleasedAsDelivered(section, tasks);
}

TEST(ConverterSteps, HeldTasksOfAReadingThatStoppedAreShownWithoutNames) {
    Calls expected;
    DeliverDocument(expected);
    Calls calls;
    mppdump::HoldUntilAssignments held(calls);
    DeliverDocument(held);
    calls.lines.resize(5);  // past the project, what it was asked while the reading went on
    held.Release(false);
    // Every field was read through the names' step; without it the
    // writer's own choice is asked again.
    EXPECT_EQ(calls.lines, expected.lines);
}

TEST(ConverterSteps, NothingIsHeldWhenNoTasksAreShown) {
    Calls calls;
    mppdump::SectionChoice resources(calls, "resources");
    mppdump::HoldUntilAssignments held(resources);
    DeliverDocument(held);
    EXPECT_EQ(held.Held(), 0u);
    const std::vector<std::string> before = calls.lines;
    EXPECT_NE(std::find(before.begin(), before.end(), "record 1.000000:1 -:Ann"), before.end());
    held.Release(true);
    EXPECT_EQ(calls.lines, before);

    // While the tasks wait for their names the reading goes on, even when
    // the writer wants no section after them.
    Calls tasksOnly;
    mppdump::SectionChoice tasks(tasksOnly, "tasks");
    mppdump::HoldUntilAssignments waiting(tasks);
    Deliver(waiting, Tasks({"ID", "Task Name"}), {{Value(1), Text("Design")}});
    EXPECT_FALSE(waiting.Done());
    waiting.Release(true);
    EXPECT_TRUE(waiting.Done());
}

}  // namespace
