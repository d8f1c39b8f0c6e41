// One small target per entry of stream_targets.h, chosen when it is built
// (MPP_STREAM_TARGET is its number): the input is the bytes of that one
// stream; the first byte, when the input is longer than one, picks how the
// host reads (bit 0 one record per read, bit 1 the save block handed back).
#include <cstddef>
#include <cstdint>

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

// The smallest document that reaches the target's reader: one task for
// the task streams, one resource and its calendar for the resource
// streams, one of each for assignments (which join tasks and resources),
// no entity at all for the property set. Storages of other entities are
// left out, so that their sections are not declared on every run.
mpphost::TreeEntry MakeBase() {
    using namespace mppfixtures;
    const mppfuzz::StreamTarget &target = Target();
    const Version version = target.is98 ? Version::Project98 : Version::Project2000;
    const std::string &storage = target.path.size() > 1 ? target.path[1] : std::string();
    if (storage == "TBkndAssn") return target.is98 ? GeneratedAssignments98(1, 1) : GeneratedAssignments2000(1, 1);
    ProjectTreeOptions options;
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

mpphost::TreeEntry &Base() {
    static mpphost::TreeEntry base = MakeBase();
    return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    if (size > 4096) return 0;
    mpphost::ReadOptions options;
    std::size_t from = 0;
    if (size > 1) {
        options.breakAnswer = data[0] & 1;
        options.restoreSaveBlock = (data[0] & 2) != 0;
        from = 1;
    }
    mpphost::TreeEntry &tree = Base();
    mppfixtures::SetStream(tree, Target().path, std::vector<uint8_t>(data + from, data + size));
    mpphost::CompoundFile file;
    // The tree outlives the read: the nodes share it without owning it.
    file.root = mpphost::MemoryRoot(std::shared_ptr<const mpphost::TreeEntry>(&tree, [](auto *) {}));
    mppfuzz::ReadChecked(std::move(file), options);
    return 0;
}
