// Writes the recording of output calls that tests/recording/output_calls.txt
// keeps: run it from a build of the commit whose output is to be kept,
//     build/tests/record_output_calls ../shared/corpus examples > tests/recording/output_calls.txt
// A third argument names a folder that receives every document's calls as
// text, for comparing two builds with diff.
#include <iostream>

#include "recording/recorded_documents.h"

int main(int argc, char **argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: record_output_calls CORPUS_DIR EXAMPLES_DIR [TRACES_DIR]\n";
        return 2;
    }
    std::cout << "# document, reading mode, output calls, SHA-256 of the calls as "
                 "tests/recording/call_trace.cpp writes them\n";
    for (const auto &document : mpptest::RecordDocuments(argv[1], argv[2], argc == 4 ? argv[3] : ""))
        std::cout << mpptest::RecordingLine(document) << "\n";
    return 0;
}
