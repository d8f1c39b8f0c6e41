// Writes the recording of output calls that tests/recording/output_calls.txt
// keeps: run it from a build of the commit whose output is to be kept,
//     build/tests/record_output_calls ../shared/corpus examples > tests/recording/output_calls.txt
// A third argument names a folder that receives every document's calls as
// text, for comparing two builds with diff.
//
// With --traces, writes the text traces that tests/recording/traces keeps
// (the samples, with and without field descriptions, and two small
// generated projects):
//     build/tests/record_output_calls --traces examples tests/recording/traces
#include <fstream>
#include <iostream>
#include <string>

#include "recording/recorded_documents.h"

namespace {

int WriteTraces(const std::string &examples, const std::string &directory) {
    for (const auto &trace : mpptest::TraceDocuments(examples)) {
        std::ofstream out(directory + "/" + trace.file, std::ios::binary);
        out << trace.text;
        if (!out) {
            std::cerr << "cannot write " << directory << "/" << trace.file << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc == 4 && std::string(argv[1]) == "--traces") return WriteTraces(argv[2], argv[3]);
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: record_output_calls CORPUS_DIR EXAMPLES_DIR [TRACES_DIR]\n"
                     "       record_output_calls --traces EXAMPLES_DIR KEPT_TRACES_DIR\n";
        return 2;
    }
    std::cout << "# document, reading mode, output calls, SHA-256 of the calls as "
                 "tests/call_trace.cpp writes them\n";
    for (const auto &document : mpptest::RecordDocuments(argv[1], argv[2], argc == 4 ? argv[3] : ""))
        std::cout << mpptest::RecordingLine(document) << "\n";
    return 0;
}
