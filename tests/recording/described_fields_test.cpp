// The field descriptions a host receives when it supplies
// MPP_SO_DESCRIBE_FIELD: one right after each field of the entity sections,
// the same calls otherwise, and values that, read in the described form and
// scale, are what the scheduling program shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "project_tree.h"
#include "reading/read_file.h"
#include "recording/described_reading.h"
#include "resource98_builder.h"
#include "test_support.h"

namespace {

using mpptest::DescribedReading;

// Reads sample files, a built Project 98 tree and, where a corpus is present, real files through a
// host that takes field descriptions. Each read yields a DescribedReading, which joins the
// collected document to the fields and their descriptions. The first tests check where the
// descriptions come and that they leave the other calls alone; the later ones check what they say,
// by turning handed numbers into units with InUnit and comparing them with known values.
const std::string kExamples = MPP_EXAMPLES_DIR;

bool Is(const MppFieldDescription &d, uint32_t flag) { return (d.flags & flag) != 0; }

TEST(FieldDescriptions, EachEntityFieldIsDescribedOnceRightAfterItsDeclaration) {
    for (const char *sample : {"sample98.mpp", "sample2000.mpp"}) {
        SCOPED_TRACE(sample);
        const DescribedReading r = mpptest::ReadFileDescribed(kExamples + "/" + sample);
        ASSERT_TRUE(r.document.ended) << r.document.error;
        // The count per field below cannot show a description that came at the wrong moment, so
        // the order is checked by this separate tally.
        EXPECT_EQ(r.descriptionsOutOfPlace, 0);
        std::map<std::string, std::size_t> described;
        for (const auto &field : r.fields) {
            SCOPED_TRACE(field.section + " " + field.name);
            const bool entity = field.section != "Project";
            // Project fields must get no description at all; an entity field must get exactly one,
            // so a repeated one fails too.
            EXPECT_EQ(field.descriptions, entity ? 1 : 0);
            if (entity) {
                EXPECT_EQ(field.description.size, sizeof(MppFieldDescription));
                ++described[field.section];
            }
        }
        // Comparing the whole map also catches an entity section that is missing or one with an
        // unexpected name. The counts are the same for both file versions.
        EXPECT_EQ(described, (std::map<std::string, std::size_t>{
                                 {"Tasks", 199}, {"Resources", 171}, {"Assignments", 166}}));
    }
}

// The calls of a document read with and without the describing routine,
// as text.
std::string Trace(const std::string &path, bool describing) {
    // CallTrace needs the file type when it is built, before the real read begins, so the file is
    // opened and closed once just to learn it.
    const uint16_t type =
        mpphost::OpenAndCloseFile(path, mpphost::FilterLibrary::DefaultPath()).fileType;
    std::ostringstream lines;
    mpptest::CallTrace trace(type, &lines);
    if (describing) {
        mpptest::DescribedMode mode;
        // The mode holds a pointer, so the trace and the stream it writes to must outlive the
        // read.
        mode.trace = &trace;
        mpptest::ReadFileDescribed(path, mode);
    } else {
        mpphost::ReadOptions options;
        mpphost::DocumentSink sink;
        options.filterLibrary = mpphost::FilterLibrary::DefaultPath();
        options.sink = &sink;
        options.observer = &trace;
        // All three requests are turned off so that this trace is the bare sequence; a request
        // left on could add calls that the comparison does not strip.
        options.askFieldDescriptions = false;
        options.askShownForms = false;
        options.askProjectSettings = false;
        mpphost::ReadFile(path, options);
    }
    return lines.str();
}

TEST(FieldDescriptions, OtherwiseTheHostReceivesTheSameCalls) {
    for (const char *sample : {"sample98.mpp", "sample2000.mpp"}) {
        SCOPED_TRACE(sample);
        const std::string plain = Trace(kExamples + "/" + sample, false);
        std::istringstream in(Trace(kExamples + "/" + sample, true));
        std::string withoutDescriptions;
        int descriptions = 0;
        // Drops the lines of the added calls and puts back the newline that getline removed, so
        // that what remains can be compared with the plain trace character for character.
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("describe ", 0) == 0) {
                ++descriptions;
                continue;
            }
            if (line.rfind("shown ", 0) == 0) continue;  // the shown forms it also takes
            withoutDescriptions += line + "\n";
        }
        // 536 in all, one for each entity field; without this check a read that described nothing
        // would still match the plain trace.
        EXPECT_EQ(descriptions, 199 + 171 + 166);
        EXPECT_EQ(withoutDescriptions, plain);
    }
}

// Every "NA" a cell shows is in a field whose description says that "NA"
// there means no value: in the samples and in every real file.
TEST(FieldDescriptions, EveryNotAvailableMarkIsInAFieldThatSaysSo) {
    std::vector<std::string> files = {kExamples + "/sample98.mpp", kExamples + "/sample2000.mpp"};
    // The corpus is optional: without one, the two samples alone are checked. The iterator does
    // not descend into subdirectories, so only .mpp files directly in the corpus are added.
    if (const std::string corpus = mpptest::CorpusDirectory(); !corpus.empty())
        for (const auto &entry : std::filesystem::directory_iterator(corpus))
            if (entry.path().extension() == ".mpp") files.push_back(entry.path().string());
    int marks = 0;
    for (const std::string &file : files) {
        const DescribedReading r = mpptest::ReadFileDescribed(file);
        for (const auto &section : r.document.sections)
            for (const auto &record : section.records)
                for (std::size_t i = 0; i < record.size(); ++i) {
                    if (mpphost::HandedText(record[i]) != "NA") continue;
                    ++marks;
                    // Cell i of a record belongs to field i of its section, and the name found
                    // there leads to the description.
                    const auto *field = r.Field(section.section.name, section.section.fields[i].name);
                    ASSERT_NE(field, nullptr);
                    EXPECT_TRUE(Is(field->description, MPP_FIELD_NA_MEANS_EMPTY))
                        << file << ": " << section.section.name << " " << field->name;
                }
    }
    // Guards against passing merely because no cell showed the mark.
    EXPECT_GT(marks, 0);
}

// A field's value in the unit of its quantity, by its description.
double InUnit(const DescribedReading &r, const std::string &section, std::size_t record,
              const std::string &name) {
    // Divides the handed number by the description's perUnit: 480000 with 60000 to the unit gives
    // 8. It returns a double, so it cannot use ASSERT; a missing field or number is reported by
    // EXPECT and yields -1. A perUnit of 0 also yields -1, which avoids the division.
    const auto *field = r.Field(section, name);
    EXPECT_NE(field, nullptr) << name;
    if (field == nullptr) return -1;
    const double *number = r.Number(section, record, field->index);
    EXPECT_NE(number, nullptr) << section << " " << record << " " << name;
    if (number == nullptr || field->description.perUnit == 0) return -1;
    return *number / field->description.perUnit;
}

// A Project 98 resource of 150% maximum units, 8 hours of work (480000
// thousandths of a minute), 4000.00 of cost and a rate of 12.50 an hour.
TEST(FieldDescriptions, AProject98ResourceReadAsDescribed) {
    mppfixtures::Resource98 resource;
    resource.uniqueId = resource.resourceId = 1;
    resource.name = u"Wade";
    // Stored in hundredths of a percent: 15000 is 150%. The cost below is likewise in hundredths,
    // 400000 for 4000.00, while the rate is given as it is shown.
    resource.maxUnitsStored = 15000;
    resource.work = 480000;
    resource.cost = 400000;
    resource.standardRate = 12.5;
    mpphost::TreeEntry tree = mppfixtures::ProjectTree(mppfixtures::Version::Project98);
    mppfixtures::SetResources98(tree, mppfixtures::BuildResources98({resource}, {}));
    const DescribedReading r = mpptest::ReadTreeDescribed(std::move(tree), MPP_FILE_TYPE_PROJECT98);
    ASSERT_TRUE(r.document.ended) << r.document.error;
    EXPECT_DOUBLE_EQ(InUnit(r, "Resources", 0, "Max Units"), 150);
    EXPECT_DOUBLE_EQ(InUnit(r, "Resources", 0, "Work"), 8);
    EXPECT_DOUBLE_EQ(InUnit(r, "Resources", 0, "Cost"), 4000);
    EXPECT_DOUBLE_EQ(InUnit(r, "Resources", 0, "Standard Rate"), 12.5);
    // InUnit only divides, so a right number could still carry the wrong kind of quantity; that is
    // checked on its own.
    EXPECT_EQ(r.Field("Resources", "Max Units")->description.quantity, MPP_QUANTITY_PERCENT);
    EXPECT_EQ(r.Field("Resources", "Standard Rate")->description.quantity, MPP_QUANTITY_RATE);
}

struct TruthCase {
    const char *section;  // of the document
    const char *field;    // its name there
    const char *collection;  // of the program's export
    const char *key;
    double toUnit;  // the export's numbers times this are in the described unit
};

// The program's own export of mpp9resource.mpp against the values the
// filter hands over, matched by unique ID.
TEST(FieldDescriptions, ValuesReadAsDescribedAreWhatTheProgramShows) {
    const std::string corpus = mpptest::CorpusDirectory();
    const std::string truthFile = corpus + "/truth/mpp9resource.mpp.json";
    if (corpus.empty() || !std::filesystem::exists(truthFile)) GTEST_SKIP() << "no corpus";
    std::ifstream in(truthFile);
    const nlohmann::json truth = nlohmann::json::parse(in);
    const DescribedReading r = mpptest::ReadFileDescribed(corpus + "/mpp9resource.mpp");
    ASSERT_TRUE(r.document.ended) << r.document.error;
    // toUnit bridges the two scales: 480 work_minutes times 1/60 is 8 hours, and max_units of 1.5
    // times 100 is 150 percent.
    const TruthCase cases[] = {
        {"Tasks", "Work", "tasks", "work_minutes", 1.0 / 60},
        {"Tasks", "Cost", "tasks", "cost", 1},
        {"Tasks", "% Complete", "tasks", "percent_complete", 1},
        {"Resources", "Work", "resources", "work_minutes", 1.0 / 60},
        {"Resources", "Actual Work", "resources", "actual_work_minutes", 1.0 / 60},
        {"Resources", "Cost", "resources", "cost", 1},
        {"Resources", "Max Units", "resources", "max_units", 100},
        {"Resources", "Standard Rate", "resources", "standard_rate", 1},
        {"Resources", "Overtime Rate", "resources", "overtime_rate", 1},
    };
    int compared = 0;
    for (const TruthCase &c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.field);
        const auto *section = r.document.Find(c.section);
        ASSERT_NE(section, nullptr);
        for (std::size_t record = 0; record < section->records.size(); ++record) {
            // Rows are matched by unique ID and not by position, so the export may list them in
            // another order or leave some out.
            const double uid = InUnit(r, c.section, record, "Unique ID");
            // The parsed export is const, so operator[] cannot add a missing key: the collections,
            // each row's uid and the compared key must exist. A value that is present but not a
            // number, such as null, is skipped.
            for (const auto &row : truth[c.collection])
                if (row["uid"] == uid && row[c.key].is_number()) {
                    // The tolerance takes up rounding, for instance from multiplying by 1/60.
                    EXPECT_NEAR(InUnit(r, c.section, record, c.field), row[c.key].get<double>() * c.toUnit,
                                1e-6)
                        << "unique ID " << uid;
                    ++compared;
                }
        }
    }
    // Records without a matching row are passed over silently, so a minimum of 20 comparisons
    // keeps the test from succeeding on next to nothing.
    EXPECT_GE(compared, 20);
}

}  // namespace
