// Writes the bundled sample files: one Project 98 and one Project 2000
// schedule, synthetic, made with the fixture writer.
#include <cstdio>
#include <exception>
#include <string>

#include "compound_writer.h"
#include "project_tree.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_examples DIRECTORY\n");
        return 2;
    }
    const std::string directory = argv[1];
    try {
        mppfixtures::ProjectTreeOptions options;
        options.text = {"Office move",
                        "Moving the team to the new floor",
                        "Ada Lovelace",
                        "move, office",
                        "A small sample schedule",
                        "Facilities",
                        "Analytical Engines Ltd",
                        "Charles Babbage",
                        {"Start", "Finish", "Duration", "Work", "Cost", "% Complete",
                         "% Work Complete"},
                        {"Mon 05/01/04 08:00", "Fri 27/02/04 17:00", "40d", "960h",
                         "\xA3" "12,400.00", "35%", "30%"}};
        mppfixtures::WriteCompoundFile(
            mppfixtures::ProjectTree(mppfixtures::Version::Project98, options),
            directory + "/sample98.mpp");
        mppfixtures::WriteCompoundFile(
            mppfixtures::ProjectTree(mppfixtures::Version::Project2000, options),
            directory + "/sample2000.mpp");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make_examples: %s\n", e.what());
        return 1;
    }
    return 0;
}
