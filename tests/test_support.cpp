/*
 * Gives the tests what they share within one process: the filter library, loaded on first use, and
 * a temporary folder in which each test gets a subfolder named after it. TemporaryDirectory asks
 * GoogleTest for the running test, so it must be called from inside one. RunCommand stands apart
 * and collects what a shell command prints.
 */
#include "test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace mpptest {
namespace {

// Parameterized tests have slashes in their names, which would nest folders: "All/Suite.Reads/0"
// becomes "All_Suite.Reads_0".
std::string Sanitize(std::string name) {
    for (char &c : name)
        if (c == '/') c = '_';
    return name;
}

// The folder of this test process, removed when it ends: two test runs on
// one machine (two builds, or CI beside a developer's run) run the same
// test at the same time, and must not share its folder.
const std::filesystem::path &ProcessDirectory() {
    struct Folder {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("mppfilter-tests-" + std::to_string(getpid()));
        ~Folder() {
            // With an error code, remove_all reports failure without throwing out of the
            // destructor.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

}  // namespace

const mpphost::FilterLibrary &Filter() {
    // If loading throws, the static stays uninitialized and the next call tries again.
    static std::unique_ptr<mpphost::FilterLibrary> library = [] {
        std::string error;
        auto loaded = mpphost::FilterLibrary::Load(mpphost::FilterLibrary::DefaultPath(), error);
        if (!loaded) throw std::runtime_error("cannot load the filter: " + error);
        return loaded;
    }();
    return *library;
}

std::string CorpusDirectory() {
    const std::filesystem::path corpus = MPP_CORPUS_DIR;
    return std::filesystem::is_directory(corpus) ? corpus.string() : std::string();
}

std::string CaseName(const std::string &description) {
    std::string name;
    // The cast matters because isalnum is undefined for negative char values.
    for (char c : description) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

std::string TemporaryDirectory() {
    const auto *info = testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir =
        ProcessDirectory() / Sanitize(std::string(info->test_suite_name()) + "." + info->name());
    // A second call within one test deletes what the first call's folder held.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

CommandRun RunCommand(const std::string &command) {
    CommandRun run;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    // Waits for the command; its result is a wait status, to be unpacked for the exit code.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace mpptest
