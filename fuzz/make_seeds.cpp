// Writes seed inputs for the document target from the project's generated
// documents: tasks, links, resources, calendars, assignments and custom
// fields of both versions, each read with both break answers.
//     build-fuzz/fuzz/make_seeds DIR
#include <filesystem>
#include <fstream>
#include <iostream>

#include "document_streams.h"
#include "large_assignments.h"
#include "large_project98.h"
#include "large_resources.h"
#include "storage/storage_tree.h"

namespace {

const mpphost::TreeEntry *Find(const mpphost::TreeEntry &root, const mppfuzz::StreamPath &path) {
    const mpphost::TreeEntry *entry = &root;
    for (const std::string &name : path)
        if (entry == nullptr || (entry = entry->Find(name)) == nullptr) return nullptr;
    return entry;
}

// The input that fills the target's streams with the tree's.
std::vector<uint8_t> Input(const mpphost::TreeEntry &tree, bool is98, bool stepwise) {
    std::vector<uint8_t> input{static_cast<uint8_t>((is98 ? 1 : 0) | (stepwise ? 2 : 0))};
    for (const mppfuzz::StreamPath &path : mppfuzz::StreamPaths(is98)) {
        if (const mpphost::TreeEntry *stream = Find(tree, path))
            input.insert(input.end(), stream->Bytes().begin(), stream->Bytes().end());
        input.insert(input.end(), std::begin(mppfuzz::kStreamEnd), std::end(mppfuzz::kStreamEnd));
    }
    return input;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "usage: make_seeds DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    struct Seed {
        const char *name;
        mpphost::TreeEntry (*generate)(uint32_t);
        uint32_t count;
        bool is98;
    };
    const Seed seeds[] = {
        {"tasks98", &mppfixtures::LargeProject98, 6, true},
        {"tasks2000", &mppfixtures::LargeProject2000, 6, false},
        {"resources98", &mppfixtures::LargeResources98, 4, true},
        {"resources2000", &mppfixtures::LargeResources2000, 4, false},
        {"assignments98", &mppfixtures::LargeAssignments98, 6, true},
        {"assignments2000", &mppfixtures::LargeAssignments2000, 6, false},
    };
    for (const Seed &seed : seeds) {
        const mpphost::TreeEntry tree = seed.generate(seed.count);
        for (bool stepwise : {false, true}) {
            const std::vector<uint8_t> input = Input(tree, seed.is98, stepwise);
            std::ofstream(dir / (std::string(seed.name) + (stepwise ? "-stepwise" : "")),
                          std::ios::binary)
                .write(reinterpret_cast<const char *>(input.data()),
                       static_cast<std::streamsize>(input.size()));
        }
    }
    return 0;
}
