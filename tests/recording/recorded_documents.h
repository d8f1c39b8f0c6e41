// The documents whose output calls are kept as a recording: every real
// schedule file beside the project, the bundled samples and generated
// projects of both versions, each read twice (the host letting the filter
// run on, and the host taking control after every record with the save
// block kept and handed back).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mpptest {

struct RecordedDocument {
    std::string name;  // "corpus/<file>", "examples/<file>" or "generated/<what>"
    std::string mode;  // "run-on" or "record-by-record"
    uint64_t calls = 0;
    std::string digest;
};

// Reads every document of the set; corpus files only when `corpusDirectory`
// is not empty. With `tracesDirectory`, every document's calls are written
// there as text as well, one file per document and mode.
std::vector<RecordedDocument> RecordDocuments(const std::string &corpusDirectory,
                                              const std::string &examplesDirectory,
                                              const std::string &tracesDirectory = {});

// The documents whose calls are kept as text in tests/recording/traces,
// for a reviewer to diff: the bundled samples and two small generated
// projects as a host without the describing routine receives them, and the
// samples as a host that supplies MPP_SO_DESCRIBE_FIELD receives them.
struct TracedDocument {
    std::string file;  // the trace's file name: "sample98.mpp.calls" ...
    std::string text;  // the calls, one line each, as call_trace.cpp writes them
};
std::vector<TracedDocument> TraceDocuments(const std::string &examplesDirectory);

// The line a recording file keeps for a document, and its reading back.
std::string RecordingLine(const RecordedDocument &document);
bool ParseRecordingLine(const std::string &line, RecordedDocument &document);

}  // namespace mpptest
