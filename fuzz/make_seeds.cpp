// Writes the seed corpora of every fuzz target, one folder each, from the
// project's generated documents, the damaged files of the fixtures and any
// compound files named (the bundled samples, real schedules):
//     make_seeds DIR [FILE.mpp ...]
// document and read_failure get whole documents as their streams' bytes,
// compound the files themselves, each stream target the bytes of its stream.
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <iostream>

#include "compound_image.h"
#include "damaged_files.h"
#include "document_streams.h"
#include "compound_writer.h"
#include "large_assignments.h"
#include "large_project98.h"
#include "large_resources.h"
#include "storage/compound_file.h"
#include "stream_targets.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A document's streams by path, from a tree or from a compound file.
using StreamOf = std::function<const Bytes *(const mppfuzz::StreamPath &)>;

void Write(const fs::path &file, const Bytes &bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The document target's input: flags, then each stream and its end mark.
Bytes DocumentInput(const StreamOf &stream, bool is98, uint8_t flags) {
    Bytes input{static_cast<uint8_t>((is98 ? 1 : 0) | flags)};
    for (const mppfuzz::StreamPath &path : mppfuzz::StreamPaths(is98)) {
        if (const Bytes *bytes = stream(path)) input.insert(input.end(), bytes->begin(), bytes->end());
        input.insert(input.end(), std::begin(mppfuzz::kStreamEnd), std::end(mppfuzz::kStreamEnd));
    }
    return input;
}

// Every target's seeds from one document.
void Seeds(const fs::path &dir, const std::string &name, const StreamOf &stream, bool is98) {
    // All at once, a record a call, keeping the save block, and the last
    // two taking no task rows.
    for (uint8_t flags : {0, 2, 6, 10, 14})
        Write(dir / "document" / (name + "-" + std::to_string(flags)), DocumentInput(stream, is98, flags));
    // Read failures in the task stream at its start, a little way in and
    // far in, failing and stopping short.
    const std::size_t taskStream = is98 ? 2 : 3;
    int n = 0;
    for (uint16_t position : {0, 300, 5000}) {
        for (uint8_t mode : {0, 1}) {
            const Bytes input = DocumentInput(stream, is98, 0);
            // The document's first byte, the failure (stream, position,
            // mode), twelve bytes of 0xFF, then the rest of the document;
            // sized first and filled by index.
            constexpr std::size_t kHead = 18;
            Bytes header(kHead + input.size() - 1, 0xFF);
            header[0] = input[0];
            header[1] = 0;
            header[2] = static_cast<uint8_t>(taskStream);
            header[3] = static_cast<uint8_t>(position);
            header[4] = static_cast<uint8_t>(position >> 8);
            header[5] = mode;
            std::copy(input.begin() + 1, input.end(), header.begin() + kHead);
            Write(dir / "read_failure" / (name + "-" + std::to_string(n++)), header);
        }
    }
    for (const mppfuzz::StreamTarget &target : mppfuzz::StreamTargets()) {
        if (target.is98 != is98) continue;
        const Bytes *bytes = stream(target.path);
        if (bytes == nullptr || bytes->size() > 4000) continue;
        for (uint8_t flags : {0, 3}) {
            Bytes input(bytes->size() + 1);
            input[0] = flags;
            std::copy(bytes->begin(), bytes->end(), input.begin() + 1);
            Write(dir / ("stream_" + std::string(target.name)) / (name + "-" + std::to_string(flags)), input);
        }
    }
}

const mpphost::TreeEntry *Find(const mpphost::TreeEntry &root, const mppfuzz::StreamPath &path) {
    const mpphost::TreeEntry *entry = &root;
    for (const std::string &name : path)
        if (entry == nullptr || (entry = entry->Find(name)) == nullptr) return nullptr;
    return entry;
}

// The streams of a real compound file, read once.
struct FileStreams {
    std::map<mppfuzz::StreamPath, Bytes> streams;
    bool is98 = false;

    explicit FileStreams(mpphost::Node &root) {
        for (bool version98 : {true, false}) {
            for (const mppfuzz::StreamPath &path : mppfuzz::StreamPaths(version98)) {
                std::unique_ptr<mpphost::Node> node;
                mpphost::Node *at = &root;
                for (std::size_t i = 0; i < path.size() && at != nullptr; ++i) {
                    node = at->OpenChild(path[i], i + 1 < path.size());
                    at = node.get();
                    if (i + 1 < path.size()) {
                        // Keep the storage alive while its child is opened.
                        holders.push_back(std::move(node));
                        at = holders.back().get();
                    }
                }
                if (at == nullptr || at->IsStorage()) continue;
                Bytes bytes(at->Size());
                if (at->ReadAt(0, bytes.data(), bytes.size()) < 0) continue;
                streams[path] = std::move(bytes);
                if (path.size() > 1) is98 = version98;
            }
        }
    }
    std::vector<std::unique_ptr<mpphost::Node>> holders;
};

// A whole file, for the targets that take files: compound and storage.
void Whole(const fs::path &dir, const std::string &name, const Bytes &bytes) {
    Write(dir / "compound" / name, bytes);
    Write(dir / "storage" / name, bytes);
}

// The storage target's own: directories at and past the host's bounds, and
// schedules laid out tables first, whole and cut at nine tenths.
void StorageSeeds(const fs::path &dir) {
    using mppfixtures::WideDirectory;
    Write(dir / "wide-chain-300", WideDirectory(300, true));
    Write(dir / "wide-chain-1100", WideDirectory(1100, true));
    Write(dir / "wide-tree-4097", WideDirectory(4098, false));
    for (const mppfixtures::Version version :
         {mppfixtures::Version::Project98, mppfixtures::Version::Project2000}) {
        const std::string name = version == mppfixtures::Version::Project98 ? "98" : "2000";
        Bytes bytes = mppfixtures::CompoundImage(mppfixtures::DamageBase(version, 40)).TablesFirst();
        Write(dir / ("tables-first-" + name), bytes);
        bytes.resize(bytes.size() * 9 / 10);
        Write(dir / ("tables-first-cut-" + name), bytes);
    }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::cerr << "usage: make_seeds DIR [FILE.mpp ...]\n";
        return 2;
    }
    const fs::path dir = argv[1];
    using namespace mppfixtures;
    struct Generated {
        const char *name;
        std::function<mpphost::TreeEntry()> generate;
        bool is98;
    };
    const Generated generated[] = {
        {"tasks98", [] { return LargeProject98(6); }, true},
        {"tasks2000", [] { return LargeProject2000(6); }, false},
        {"resources98", [] { return LargeResources98(4); }, true},
        {"resources2000", [] { return LargeResources2000(4); }, false},
        {"assignments98", [] { return LargeAssignments98(6); }, true},
        {"assignments2000", [] { return LargeAssignments2000(6); }, false},
        {"one98", [] { return GeneratedAssignments98(1, 1); }, true},
        {"one2000", [] { return GeneratedAssignments2000(1, 1); }, false},
    };
    for (const Generated &g : generated) {
        const mpphost::TreeEntry tree = g.generate();
        Seeds(dir, g.name, [&](const mppfuzz::StreamPath &path) -> const Bytes * {
            const mpphost::TreeEntry *entry = Find(tree, path);
            return entry != nullptr ? &entry->Bytes() : nullptr;
        }, g.is98);
        Whole(dir, g.name, mppfixtures::CompoundBytes(tree));
    }
    // Whole damaged files: the hangs' reproducers and every bad input of
    // small bases.
    Whole(dir, "props-self-loop", mppfixtures::PropsSelfLoop());
    Whole(dir, "props-free-fat-entry", mppfixtures::PropsFreeFatEntry());
    int n = 0;
    for (const mppfixtures::BadInput &input : mppfixtures::BadInputs(8))
        Whole(dir, "bad-" + std::to_string(n++), input.bytes);
    StorageSeeds(dir / "storage");
    // Files named: the compound target gets them whole, the others their streams.
    for (int i = 2; i < argc; ++i) {
        const fs::path file = argv[i];
        mpphost::CompoundFile compound = mpphost::OpenCompoundFile(file.string());
        if (!compound.root) continue;
        if (fs::file_size(file) <= (1u << 20)) {
            std::ifstream in(file, std::ios::binary);
            Whole(dir, file.filename().string(),
                  Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        }
        FileStreams streams(*compound.root);
        Seeds(dir, file.stem().string(), [&](const mppfuzz::StreamPath &path) -> const Bytes * {
            const auto found = streams.streams.find(path);
            return found != streams.streams.end() ? &found->second : nullptr;
        }, streams.is98);
    }
    return 0;
}
