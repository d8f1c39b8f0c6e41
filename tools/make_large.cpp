// Writes a generated schedule of any size, for timing the converter on
// large files: make_large 98|2000 tasks|assignments COUNT OUT.mpp
// ("tasks": COUNT tasks with two links each; "assignments": COUNT
// assignments over COUNT / 2 + 1 tasks and ten resources).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "compound_writer.h"
#include "large_assignments.h"
#include "large_project98.h"

int main(int argc, char **argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_large 98|2000 tasks|assignments COUNT OUT.mpp\n");
        return 2;
    }
    const std::string version = argv[1], what = argv[2];
    char *end = nullptr;
    const unsigned long count = std::strtoul(argv[3], &end, 10);
    if (end == argv[3] || *end != '\0' || count == 0 || count > 10000000 ||
        (version != "98" && version != "2000") || (what != "tasks" && what != "assignments")) {
        std::fprintf(stderr, "make_large: 98 or 2000, tasks or assignments, and a count up to 10000000\n");
        return 2;
    }
    const auto n = static_cast<uint32_t>(count);
    try {
        const bool v98 = version == "98";
        const mpphost::TreeEntry tree =
            what == "tasks" ? (v98 ? mppfixtures::LargeProject98(n) : mppfixtures::LargeProject2000(n))
                            : (v98 ? mppfixtures::LargeAssignments98(n) : mppfixtures::LargeAssignments2000(n));
        mppfixtures::WriteCompoundFile(tree, argv[4]);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make_large: %s\n", e.what());
        return 1;
    }
    return 0;
}
