/*
 * Reads a fixed set of documents with a CallTrace as observer and returns what the trace saw,
 * either as a call count and digest or as full text. RecordDocuments takes files and generated
 * trees through both reading modes, while TraceDocuments reads a smaller set with default break
 * settings and adds a described reading of the samples. The last two functions turn a result into
 * a line of the recording and back, so their field order must stay the same.
 */
#include "recording/recorded_documents.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "collected_document.h"
#include "reading/read_file.h"
#include "large_project98.h"
#include "loader/filter_library.h"
#include "mppfilter/mppfilter.h"
#include "call_trace.h"
#include "recording/described_reading.h"

namespace mpptest {
namespace {

struct Mode {
    const char *name;
    int16_t breakAnswer;
    bool restoreSaveBlock;
};
// These names become part of the recorded lines and of the trace file names. Renaming one leaves
// existing entries unmatched, and a space in one would split it in two when the line is parsed.
constexpr Mode kModes[] = {{"run-on", 0, false}, {"record-by-record", 1, true}};

// Where a document's calls go as text, or null.
std::unique_ptr<std::ofstream> TraceFile(const std::string &directory, const std::string &name,
                                         const char *mode) {
    if (directory.empty()) return nullptr;
    std::string file = name + "." + mode + ".calls";
    // Slashes would name subfolders, so "examples/sample98.mpp" in the first mode becomes
    // "examples_sample98.mpp.run-on.calls" directly in the directory.
    for (char &c : file)
        if (c == '/') c = '_';
    return std::make_unique<std::ofstream>(std::filesystem::path(directory) / file);
}

void RecordFile(const std::filesystem::path &path, const std::string &name,
                const std::string &traces, std::vector<RecordedDocument> &out) {
    const std::string library = mpphost::FilterLibrary::DefaultPath();
    // The trace needs the file type when it is built, before the reading starts, so the file is
    // opened and closed once beforehand for both modes.
    const uint16_t fileType = mpphost::OpenAndCloseFile(path.string(), library).fileType;
    for (const Mode &mode : kModes) {
        auto lines = TraceFile(traces, name, mode.name);
        // `lines` may hold null, in which case the trace has no text stream but still supplies the
        // count and digest. It is declared before the trace so that the stream outlives it.
        CallTrace trace(fileType, lines.get());
        mpphost::DocumentSink sink;
        mpphost::ReadOptions options;
        options.filterLibrary = library;
        options.sink = &sink;
        options.breakAnswer = mode.breakAnswer;
        options.restoreSaveBlock = mode.restoreSaveBlock;
        options.observer = &trace;
        // Keeps descriptions out of the recorded calls; changing this could alter counts and
        // digests against the kept recording.
        options.askFieldDescriptions = false;
        mpphost::ReadFile(path.string(), options);
        out.push_back({name, mode.name, trace.Calls(), trace.Digest()});
    }
}

void RecordTree(mpphost::TreeEntry (*generate)(uint32_t), uint32_t tasks, uint16_t fileType,
                const std::string &name, const std::string &traces,
                std::vector<RecordedDocument> &out) {
    for (const Mode &mode : kModes) {
        auto lines = TraceFile(traces, name, mode.name);
        CallTrace trace(fileType, lines.get());
        ReadMode read;
        read.breakAnswer = mode.breakAnswer;
        read.restoreSaveBlock = mode.restoreSaveBlock;
        read.observer = &trace;
        read.askFieldDescriptions = false;
        // The tree is generated anew for each mode, so neither reading depends on what the other
        // did with its tree.
        ReadTree(generate(tasks), fileType, read);
        out.push_back({name, mode.name, trace.Calls(), trace.Digest()});
    }
}

std::vector<std::filesystem::path> SortedFiles(const std::string &directory) {
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(directory))
        if (entry.is_regular_file() && entry.path().extension() == ".mpp")
            files.push_back(entry.path());
    // Directory iteration has no specified order; sorting keeps the recording's lines in the same
    // order from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// The prefixes put on the names here are relied on elsewhere: the test recognises corpus entries
// by "corpus/" when no corpus directory is given.
std::vector<RecordedDocument> RecordDocuments(const std::string &corpusDirectory,
                                              const std::string &examplesDirectory,
                                              const std::string &traces) {
    std::vector<RecordedDocument> documents;
    if (!corpusDirectory.empty())
        for (const auto &path : SortedFiles(corpusDirectory))
            RecordFile(path, "corpus/" + path.filename().string(), traces, documents);
    for (const auto &path : SortedFiles(examplesDirectory))
        RecordFile(path, "examples/" + path.filename().string(), traces, documents);
    RecordTree(&mppfixtures::LargeProject98, 150, MPP_FILE_TYPE_PROJECT98,
               "generated/project98-150-tasks", traces, documents);
    RecordTree(&mppfixtures::LargeProject2000, 150, MPP_FILE_TYPE_PROJECT2000,
               "generated/project2000-150-tasks", traces, documents);
    return documents;
}

std::vector<TracedDocument> TraceDocuments(const std::string &examplesDirectory) {
    std::vector<TracedDocument> traces;
    const std::string library = mpphost::FilterLibrary::DefaultPath();
    for (const char *sample : {"sample98.mpp", "sample2000.mpp"}) {
        const std::string path = examplesDirectory + "/" + sample;
        const uint16_t fileType = mpphost::OpenAndCloseFile(path, library).fileType;
        std::ostringstream plain, described;
        CallTrace plainTrace(fileType, &plain);
        mpphost::DocumentSink sink;
        mpphost::ReadOptions options;
        options.filterLibrary = library;
        options.sink = &sink;
        options.observer = &plainTrace;
        options.askFieldDescriptions = false;
        mpphost::ReadFile(path, options);
        traces.push_back({std::string(sample) + ".calls", plain.str()});
        // The described reading gets a trace and stream of its own, so the two texts of a sample
        // never mix.
        CallTrace describedTrace(fileType, &described);
        DescribedMode mode;
        mode.trace = &describedTrace;
        // The returned reading is dropped, because only the calls that reached the trace are
        // wanted.
        ReadFileDescribed(path, mode);
        traces.push_back({std::string(sample) + ".described.calls", described.str()});
    }
    const struct {
        mpphost::TreeEntry (*generate)(uint32_t);
        uint16_t fileType;
        const char *file;
    } generated[] = {
        {&mppfixtures::LargeProject98, MPP_FILE_TYPE_PROJECT98, "project98-3-tasks.calls"},
        {&mppfixtures::LargeProject2000, MPP_FILE_TYPE_PROJECT2000, "project2000-3-tasks.calls"},
    };
    // Three tasks keep these texts short enough to compare by eye, where RecordDocuments uses 150
    // and keeps only digests.
    for (const auto &g : generated) {
        std::ostringstream lines;
        CallTrace trace(g.fileType, &lines);
        ReadMode read;
        read.observer = &trace;
        read.askFieldDescriptions = false;
        ReadTree(g.generate(3), g.fileType, read);
        traces.push_back({g.file, lines.str()});
    }
    return traces;
}

// Single spaces separate the four parts, so name and mode must contain no whitespace for
// ParseRecordingLine to read them back.
std::string RecordingLine(const RecordedDocument &d) {
    return d.name + " " + d.mode + " " + std::to_string(d.calls) + " " + d.digest;
}

bool ParseRecordingLine(const std::string &line, RecordedDocument &d) {
    if (line.empty() || line[0] == '#') return false;
    std::istringstream in(line);
    // Gives false if a part is missing or the count is no number. `d` may then be partly filled,
    // so use it only when the result is true.
    return static_cast<bool>(in >> d.name >> d.mode >> d.calls >> d.digest);
}

}  // namespace mpptest
