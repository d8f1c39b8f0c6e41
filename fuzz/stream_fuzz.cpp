// One small target per entry of stream_targets.h, chosen when it is built
// (MPP_STREAM_TARGET is its number): the input is the bytes of that one
// stream; the first byte, when the input is longer than one, picks how the
// host reads (bit 0 one record per read, bit 1 the save block handed back).
// A run costs little beyond the reader's work: the document around the
// stream is built once and holds nothing the reader does not need, and
// the host keeps nothing of what the filter delivers.
#include <cstddef>
#include <cstdint>

#include "discarding_host.h"
#include "fuzz_support.h"
#include "large_assignments.h"
#include "project2000_builder.h"
#include "project98_builder.h"
#include "project_tree.h"
#include "resource2000_builder.h"
#include "resource98_builder.h"
#include "stream_targets.h"

namespace {

const mppfuzz::StreamTarget &Target() { return mppfuzz::StreamTargets().at(MPP_STREAM_TARGET); }

const std::vector<std::string> kSummary = {"\005SummaryInformation"};
const std::vector<std::string> kDocumentSummary = {"\005DocumentSummaryInformation"};

// The smallest document that reaches the target's reader: one task for
// the task streams, one resource and its calendar for the resource
// streams, one of each for assignments (which join tasks and resources),
// no entity at all for the property set. Storages of other entities are
// left out, so that their sections are not declared on every run, and the
// property sets are empty but for the property set target's own.
mpphost::TreeEntry MakeBase() {
    using namespace mppfixtures;
    const mppfuzz::StreamTarget &target = Target();
    const Version version = target.is98 ? Version::Project98 : Version::Project2000;
    const std::string &storage = target.path.size() > 1 ? target.path[1] : std::string();
    if (storage == "TBkndAssn") {
        mpphost::TreeEntry tree =
            target.is98 ? GeneratedAssignments98(1, 1) : GeneratedAssignments2000(1, 1);
        // Property sets without properties: an empty summary stream would
        // read as a protected Project 2000 document.
        SetStream(tree, kSummary, SummaryInformation({}, 0));
        SetStream(tree, kDocumentSummary, DocumentSummaryInformation({}));
        return tree;
    }
    ProjectTreeOptions options;
    options.summary = target.path == kSummary;
    options.documentSummary = false;
    if (storage == "TBkndTask") {
        options.omitStorages = {"TBkndRsc", "TBkndAssn", "TBkndCal"};
        mpphost::TreeEntry tree = ProjectTree(version, options);
        if (target.is98) {
            Task98 t;
            t.uniqueId = t.taskId = 1;
            t.name = u"Task";
            SetTasks98(tree, BuildTasks98({t}, {}));
        } else {
            Task2000 t;
            t.uniqueId = t.taskId = 1;
            t.name = u"Task";
            SetTasks2000(tree, BuildTasks2000({t}, {}));
        }
        return tree;
    }
    if (storage == "TBkndRsc") {
        options.omitStorages = {"TBkndTask", "TBkndAssn", "TBkndCons"};
        mpphost::TreeEntry tree = ProjectTree(version, options);
        if (target.is98) {
            Resource98 r;
            r.uniqueId = r.resourceId = 1;
            SetResources98(tree, BuildResources98({r}, {{1, kNoBaseCalendar98, u"Standard"}}));
        } else {
            Resource2000 r;
            r.uniqueId = r.resourceId = 1;
            SetResources2000(tree, BuildResources2000({r}, {{1, 1, u"Standard"}}));
        }
        return tree;
    }
    options.omitStorages = {"TBkndTask", "TBkndRsc", "TBkndAssn", "TBkndCal", "TBkndCons"};
    return ProjectTree(version, options);
}

uint16_t FileType() { return Target().is98 ? MPP_FILE_TYPE_PROJECT98 : MPP_FILE_TYPE_PROJECT2000; }

// The nodes of `tree`, which outlives the read: they share it without owning it.
std::unique_ptr<mpphost::Node> Root(mpphost::TreeEntry &tree) {
    return mpphost::MemoryRoot(std::shared_ptr<const mpphost::TreeEntry>(&tree, [](auto *) {}));
}

// The document, checked once to deliver what it was made to: a base that
// the filter refused or read no record of would make every run a no-op.
mpphost::TreeEntry &Base() {
    static mpphost::TreeEntry base = [] {
        mpphost::TreeEntry tree = MakeBase();
        if (mppfuzz::ReadDiscarding(Root(tree), FileType(), 0, false) < Target().baseRecords)
            __builtin_trap();
        return tree;
    }();
    return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    if (size > 4096) return 0;
    int16_t breakAnswer = 0;
    bool restoreSaveBlock = false;
    std::size_t from = 0;
    if (size > 1) {
        breakAnswer = data[0] & 1;
        restoreSaveBlock = (data[0] & 2) != 0;
        from = 1;
    }
    mpphost::TreeEntry &tree = Base();
    mppfixtures::SetStream(tree, Target().path, std::vector<uint8_t>(data + from, data + size));
    mppfuzz::ReadDiscarding(Root(tree), FileType(), breakAnswer, restoreSaveBlock);
    return 0;
}
