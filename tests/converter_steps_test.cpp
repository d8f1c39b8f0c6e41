// The converter's steps between the document and its writer that pass on a
// changed copy of each record (the task names set in by their outline
// level, the resource names added to the tasks): each record passed on
// holds its own cells in every field read after the steps, whichever of
// the steps changed it and whatever the records before it held, in every
// section; the fields nobody reads are handed over empty and stay so.
#include <gtest/gtest.h>

#include <utility>
#include <string>
#include <vector>

#include "field_choice.h"
#include "outline_indent.h"
#include "resource_names.h"

namespace {

using mpphost::Cell;
using mpphost::Record;
using mpphost::Section;
using mpphost::SectionKind;

Section Tasks(const std::vector<std::string> &names) {
    Section section{"Tasks", SectionKind::Tasks, {}};
    for (const std::string &name : names) {
        mpphost::Field field;
        field.name = name;
        section.fields.push_back(field);
    }
    return section;
}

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
Cell Value(double value) {
    Cell cell;
    cell.value = value;
    cell.text = std::to_string(static_cast<int>(value));
    return cell;
}

// Reads one section through the steps as the document builder hands it:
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

}  // namespace
