// Records whose ID or index key cannot be right: the readers pass them over,
// go on with the records after them, and mppdump names them as damage
// (status 10, a line on standard error, an entry of the JSON's "damaged").
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assignment2000_builder.h"
#include "compound_writer.h"
#include "loader/filter_session.h"
#include "output/output_table.h"
#include "output/recorder.h"
#include "converter_run.h"
#include "project2000_builder.h"
#include "project98_builder.h"
#include "project_tree.h"
#include "resource2000_builder.h"
#include "resource98_builder.h"
#include "test_support.h"

namespace {

using mppfixtures::Version;
using mpptest::Mppdump;
using mpptest::Quote;

uint32_t U32At(const std::vector<uint8_t> &bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

struct Built {
    mpphost::TreeEntry tree;
    uint32_t position;  // where the record passed over starts in its stream
};

// `count` records of unique IDs and IDs 1 up, named "<word> A", "<word> B"
// ...; the one at `wild` holds `wildId` for its ID.
template <class Record>
std::vector<Record> Numbered(uint32_t count, uint32_t wild, uint32_t wildId, uint32_t Record::*id,
                             const std::u16string &word) {
    std::vector<Record> records(count);
    for (uint32_t i = 0; i < count; ++i) {
        records[i].uniqueId = i + 1;
        records[i].*id = i == wild ? wildId : i + 1;
        records[i].name = word + u" " + std::u16string(1, static_cast<char16_t>(u'A' + i));
    }
    return records;
}

// Project 98: tasks 1 to 20, task 7's ID replaced by `wildId`; 366-byte
// records from 1464 on.
Built Tasks98WithWildId(uint32_t wildId) {
    Built built{mppfixtures::ProjectTree(Version::Project98), 1464 + 6 * 366};
    const auto tasks = Numbered(20, 6, wildId, &mppfixtures::Task98::taskId, u"Task");
    mppfixtures::SetTasks98(built.tree, mppfixtures::BuildTasks98(tasks, {}));
    return built;
}

// Project 98: resources 1 to 5, resource 3's ID replaced by `wildId`;
// 196-byte records from 784 on.
Built Resources98WithWildId(uint32_t wildId) {
    Built built{mppfixtures::ProjectTree(Version::Project98), 784 + 2 * 196};
    const auto resources = Numbered(5, 2, wildId, &mppfixtures::Resource98::resourceId, u"Resource");
    mppfixtures::SetResources98(built.tree, mppfixtures::BuildResources98(resources, {}));
    return built;
}

// Project 2000: the summary task and tasks 1 to 3; task 2's record holds
// `wildId` for its ID, the key of the task index.
Built Tasks2000WithWildId(uint32_t wildId) {
    std::vector<mppfixtures::Task2000> tasks(4);
    for (uint32_t i = 0; i < 4; ++i) {
        tasks[i].uniqueId = 10 * i;
        tasks[i].taskId = i == 2 ? wildId : i;
        tasks[i].name = u"Task " + std::u16string(1, static_cast<char16_t>(u'A' + i));
    }
    mppfixtures::Tasks2000 streams = mppfixtures::BuildTasks2000(tasks, {});
    // The third index entry's record offset.
    const uint32_t position = U32At(streams.meta, 204 + 2 * 47 + 4);
    Built built{mppfixtures::ProjectTree(Version::Project2000), position};
    mppfixtures::SetTasks2000(built.tree, std::move(streams));
    return built;
}

void Poke32(std::vector<uint8_t> &bytes, std::size_t at, uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<uint8_t>(value >> (8 * k));
}

enum class Wild { RepeatedId, RecordOffGrid, RecordPastEnd };

// Project 2000: tasks 10 and 20, resources 1 and 2, assignments with unique
// IDs 1, 2 and 3 (the unique ID keys the assignment index); the second
// holds the first's unique ID, or its index entry says its record starts a
// byte after where it does, or past the data's end.
Built Assignments2000With(Wild wild) {
    Built built{mppfixtures::ProjectTree(Version::Project2000), 0};
    std::vector<mppfixtures::Task2000> tasks(3);
    for (uint32_t i = 0; i < 3; ++i) {
        tasks[i].taskId = i;
        tasks[i].uniqueId = 10 * i;
        tasks[i].name = i == 0 ? u"Plan" : i == 1 ? u"Design" : u"Build";
    }
    mppfixtures::SetTasks2000(built.tree, mppfixtures::BuildTasks2000(tasks, {}));
    std::vector<mppfixtures::Resource2000> resources(2);
    for (uint32_t i = 0; i < 2; ++i) {
        resources[i].uniqueId = i + 1;
        resources[i].resourceId = i + 1;
        resources[i].name = i == 0 ? u"Ann" : u"Bob";
    }
    mppfixtures::SetResources2000(built.tree, mppfixtures::BuildResources2000(resources, {}));
    std::vector<mppfixtures::Assignment2000> assignments(3);
    const uint32_t uids[] = {1, wild == Wild::RepeatedId ? 1u : 2u, 3};
    const uint32_t taskUids[] = {10, 20, 20}, resourceUids[] = {1, 2, 1};
    for (uint32_t i = 0; i < 3; ++i) {
        assignments[i].uniqueId = uids[i];
        assignments[i].taskUniqueId = taskUids[i];
        assignments[i].resourceUniqueId = resourceUids[i];
    }
    mppfixtures::Assignments2000 streams = mppfixtures::BuildAssignments2000(assignments);
    constexpr std::size_t kSecondEntryRecord = 16 + 1 * 34 + 4;
    if (wild == Wild::RecordOffGrid)
        Poke32(streams.meta, kSecondEntryRecord, U32At(streams.meta, kSecondEntryRecord) + 1);
    if (wild == Wild::RecordPastEnd) Poke32(streams.meta, kSecondEntryRecord, 0x10000);
    built.position = U32At(streams.meta, kSecondEntryRecord);
    mppfixtures::SetAssignments2000(built.tree, std::move(streams));
    return built;
}

std::vector<std::string> IdsFrom(uint32_t first, uint32_t last, uint32_t without) {
    std::vector<std::string> ids;
    for (uint32_t id = first; id <= last; ++id)
        if (id != without) ids.push_back(std::to_string(id));
    return ids;
}

struct Case {
    const char *name;
    std::function<Built()> build;
    const char *section;
    const char *idField;
    // The records delivered, by idField: the task IDs, a blank row where
    // the Project 2000 task passed over stood, the assignments' resources.
    std::vector<std::string> ids;
    const char *entity;
    const char *reason;
    const char *stream;
    uint32_t passedId;
};

const char *const kTasks98 = "   1/TBkndTask/FixFix   0";
const char *const kResources98 = "   1/TBkndRsc/FixFix   0";
const char *const kTasks2000 = "   19/TBkndTask/FixedData";
const char *const kAssignments2000 = "   19/TBkndAssn/FixedData";

const Case kCases[] = {
    {"98 ID with its second byte set", [] { return Tasks98WithWildId(0x107); }, "Tasks", "ID",
     IdsFrom(1, 20, 7), "tasks", "ID out of range", kTasks98, 0x107},
    {"98 ID with its top byte set", [] { return Tasks98WithWildId(0x07000007); }, "Tasks", "ID",
     IdsFrom(1, 20, 7), "tasks", "ID out of range", kTasks98, 0x07000007},
    {"98 ID past the last task", [] { return Tasks98WithWildId(23); }, "Tasks", "ID",
     IdsFrom(1, 20, 7), "tasks", "ID out of range", kTasks98, 23},
    {"98 ID 0, before the first task", [] { return Tasks98WithWildId(0); }, "Tasks", "ID",
     IdsFrom(1, 20, 7), "tasks", "ID out of range", kTasks98, 0},
    {"98 ID of an earlier task", [] { return Tasks98WithWildId(5); }, "Tasks", "ID",
     IdsFrom(1, 20, 7), "tasks", "ID repeated", kTasks98, 5},
    {"98 resource ID with its second byte set", [] { return Resources98WithWildId(0x103); },
     "Resources", "ID", {"1", "2", "4", "5"}, "resources", "ID out of range", kResources98, 0x103},
    {"98 resource ID of an earlier resource", [] { return Resources98WithWildId(2); }, "Resources",
     "ID", {"1", "2", "4", "5"}, "resources", "ID repeated", kResources98, 2},
    {"2000 task index key repeated", [] { return Tasks2000WithWildId(1); }, "Tasks", "Unique ID",
     {"10", "", "30"}, "tasks", "key repeated", kTasks2000, 1},
    {"2000 assignment index key repeated", [] { return Assignments2000With(Wild::RepeatedId); },
     "Assignments", "Resource Name", {"Ann", "Ann"}, "assignments", "key repeated", kAssignments2000, 1},
    {"2000 assignment record off the grid", [] { return Assignments2000With(Wild::RecordOffGrid); },
     "Assignments", "Resource Name", {"Ann", "Ann"}, "assignments", "record off the records' grid",
     kAssignments2000, 0},
    {"2000 assignment record past the end", [] { return Assignments2000With(Wild::RecordPastEnd); },
     "Assignments", "Resource Name", {"Ann", "Ann"}, "assignments", "record past the stream's end",
     kAssignments2000, 0},
};

TEST(PassedOver, RecordsWithImplausibleIdsAreNamedAndTheRestRead) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        const Built built = c.build();
        const std::string path = mpptest::TemporaryDirectory() + "/passed-over.mpp";
        mppfixtures::WriteCompoundFile(built.tree, path);
        const mpptest::ToolRun run = Mppdump("--format json " + Quote(path));
        EXPECT_EQ(run.status, 10) << run.err;
        ASSERT_EQ(mpptest::Lines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(std::string("\"") + c.stream + "\": 1 " + c.entity + " passed over (" +
                               c.reason + ") at byte " + std::to_string(built.position)),
                  std::string::npos)
            << run.err;

        const nlohmann::json document = nlohmann::json::parse(run.out);
        const nlohmann::json &section = mpptest::SectionNamed(document, c.section);
        std::vector<std::string> ids;
        for (std::size_t r = 0; r < section.at("records").size(); ++r)
            ids.push_back(mpptest::CellOf(section, r, c.idField).value("text", ""));
        EXPECT_EQ(ids, c.ids);

        const nlohmann::json expected = {{"entity", c.entity},
                                         {"ids", {c.passedId}},
                                         {"passedOver", 1},
                                         {"positions", {built.position}},
                                         {"reason", c.reason},
                                         {"stream", c.stream}};
        EXPECT_EQ(document.at("damaged"), nlohmann::json::array({expected}));
    }
}

// The same file without the wild ID reads clean: nothing is named where
// every ID is one a task can have.
TEST(PassedOver, NothingIsNamedForPlausibleIds) {
    const Built built = Tasks98WithWildId(7);
    const std::string path = mpptest::TemporaryDirectory() + "/clean.mpp";
    mppfixtures::WriteCompoundFile(built.tree, path);
    const mpptest::ToolRun run = Mppdump("--format json " + Quote(path));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    const nlohmann::json document = nlohmann::json::parse(run.out);
    EXPECT_FALSE(document.contains("damaged"));
    EXPECT_EQ(mpptest::SectionNamed(document, "Tasks").at("records").size(), 20u);
}

// The calls the filter makes for the tree, to a recorder that supplies
// MPP_SO_PASSED_OVER or not, with the value cells' addresses left out.
std::vector<mpphost::OutputCall> CallsFor(mpphost::TreeEntry tree, uint16_t fileType, bool takesNotices) {
    mpphost::OutputTable table;
    mpphost::Recorder recorder;
    recorder.recordsPassedOver = takesNotices;
    recorder.Install(table);
    auto handles = mpptest::Handles(std::move(tree));
    mpphost::FilterSession session(mpptest::Filter(), table, recorder.UserWord(), 0);
    EXPECT_EQ(session.Open(handles->Root(), fileType), MPP_OK);
    const auto ended = [&] {
        for (const mpphost::OutputCall &call : recorder.Calls())
            if (call.slot == MPP_SO_SIGNAL_BREAK && call.args.at(0) == MPP_BREAK_DOCUMENT) return true;
        return false;
    };
    for (int i = 0; i < 20 && !ended(); ++i) {
        session.Section();
        session.Read();
    }
    session.Close(handles->Root());
    std::vector<mpphost::OutputCall> calls = recorder.Calls();
    for (mpphost::OutputCall &call : calls)
        if (call.slot == MPP_SO_BEGIN_VALUE_CELL) call.args.clear();
    return calls;
}

bool SameCall(const mpphost::OutputCall &a, const mpphost::OutputCall &b) {
    return a.slot == b.slot && a.args == b.args && a.text == b.text;
}

// A host that supplies the slot receives one call for the record passed
// over, before the section's end, and otherwise the calls of a host that
// does not.
TEST(PassedOver, TheNoticeIsTheOnlyCallAHostWithTheSlotGetsMore) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        const Built built = c.build();
        const uint16_t type = std::string(c.stream).starts_with("   19")
                                  ? MPP_FILE_TYPE_PROJECT2000
                                  : MPP_FILE_TYPE_PROJECT98;
        const auto plain = CallsFor(c.build().tree, type, false);
        auto told = CallsFor(c.build().tree, type, true);
        std::vector<mpphost::OutputCall> notices;
        std::size_t at = told.size();
        for (std::size_t i = 0; i < told.size(); ++i)
            if (told[i].slot == MPP_SO_PASSED_OVER) notices.push_back(told[i]), at = i;
        ASSERT_EQ(notices.size(), 1u);
        const mpphost::OutputCall &notice = notices[0];
        EXPECT_EQ(notice.text, c.stream);
        EXPECT_EQ(notice.args, (std::vector<uint64_t>{sizeof(MppPassedOver), notice.args.at(1),
                                                      notice.args.at(2), built.position, c.passedId}));
        const std::string entity = c.entity;
        EXPECT_EQ(notice.args.at(1), entity == "tasks"       ? MPP_ENTITY_TASK
                                     : entity == "resources" ? MPP_ENTITY_RESOURCE
                                                             : MPP_ENTITY_ASSIGNMENT);
        ASSERT_LT(at + 1, told.size());
        EXPECT_EQ(told[at + 1].slot, MPP_SO_SIGNAL_BREAK);
        EXPECT_EQ(told[at + 1].args.at(0), uint64_t{MPP_BREAK_SECTION}) << "told just before the section ends";
        told.erase(told.begin() + static_cast<std::ptrdiff_t>(at));
        ASSERT_EQ(told.size(), plain.size());
        EXPECT_TRUE(std::equal(told.begin(), told.end(), plain.begin(), SameCall));
    }
}

}  // namespace
