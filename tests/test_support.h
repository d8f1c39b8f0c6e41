// Helpers shared by the tests: documents in memory, the built library and
// the real files beside the project.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "loader/filter_library.h"
#include "storage/handle_table.h"
#include "storage/memory_node.h"
#include "storage/storage_tree.h"

namespace mpptest {

// A handle table over a tree held in memory.
inline std::unique_ptr<mpphost::HandleTable> Handles(mpphost::TreeEntry tree) {
    return std::make_unique<mpphost::HandleTable>(
        mpphost::MemoryRoot(std::make_shared<const mpphost::TreeEntry>(std::move(tree))));
}

// The filter library, loaded once for all tests.
const mpphost::FilterLibrary &Filter();

// The folder of real schedule files, or empty when it is not there.
std::string CorpusDirectory();

// A test-name-safe form of a case description.
std::string CaseName(const std::string &description);

// A fresh temporary folder for files a test writes.
std::string TemporaryDirectory();

// What a shell command wrote on its standard output, and its exit status
// (-1 when it did not exit by itself).
struct CommandRun {
    int status = -1;
    std::string out;
};
CommandRun RunCommand(const std::string &command);

}  // namespace mpptest
