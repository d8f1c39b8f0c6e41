// A driver for builds without libFuzzer: runs every file named, or every
// file in the folders named, through the target once, as libFuzzer runs a
// corpus, and says how many it ran. CI runs the seed corpora and the
// findings this way with the compiler it has.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size);

namespace {

void RunFile(const std::filesystem::path &path, std::size_t &runs) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    ++runs;
}

}  // namespace

int main(int argc, char **argv) {
    std::size_t runs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        if (std::filesystem::is_directory(path)) {
            for (const auto &entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file()) RunFile(entry.path(), runs);
        } else if (std::filesystem::is_regular_file(path)) {
            RunFile(path, runs);
        } else {
            std::cerr << argv[0] << ": no such file or folder: " << path << "\n";
            return 2;
        }
    }
    std::cout << "ran " << runs << " inputs\n";
    return runs > 0 ? 0 : 1;
}
