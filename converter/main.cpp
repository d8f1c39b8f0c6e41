// mppdump: shows what a Microsoft Project 98 or 2000 file holds, as a table
// for people, as JSON, as CSV or as a page with a Gantt chart; one file to
// standard output or a file, or many files into a folder. mppdump(1)
// (converter/mppdump.1) is the reference of its options.
#include <unistd.h>

#include <clocale>
#include <iostream>

#include "cli/batch.h"
#include "cli/options.h"
#include "cli/output_file.h"
#include "cli/standard_input.h"
#include "pipeline/conversion.h"
#include "pipeline/report.h"

namespace {

// One schedule, to standard output or into the file -o names. A file read
// with damage is written too: what could be read, with the damage named.
int ConvertOne(const mppdump::CommandLine &line, const std::string &standardInput) {
    const bool fromStandardInput = line.inputs[0] == "-";
    const std::string &input = fromStandardInput ? standardInput : line.inputs[0];
    const std::string shown = fromStandardInput ? "the standard input" : line.inputs[0];
    if (line.output.empty()) return mppdump::Convert(input, shown, line.conversion, std::cout, std::cerr);
    mppdump::OutputFile file(line.output);
    if (!file.Opened()) {
        std::cerr << "mppdump: cannot write " << line.output << "\n";
        return mppdump::kOutputFailure;
    }
    const int status = mppdump::Convert(input, shown, line.conversion, file.Stream(), std::cerr);
    if (mppdump::WasRead(status) && !file.Commit()) {
        std::cerr << "mppdump: cannot write " << line.output << "\n";
        return mppdump::kOutputFailure;
    }
    return status;
}

// Every schedule given or found in the folders given, each into a file of
// its own in the folder -o names, --jobs at a time.
int ConvertMany(const mppdump::CommandLine &line, const std::string &standardInput) {
    std::vector<std::string> problems;
    const auto jobs = mppdump::ListJobs(line.inputs, mppdump::ExtensionOfFormat(line.conversion.format),
                                        standardInput, problems);
    return mppdump::RunBatch(jobs, problems, line.output, line.jobs, line.conversion);
}

int Run(const mppdump::CommandLine &line) {
    mppdump::StandardInputCopy standardInput;
    if (line.ReadsStandardInput() && !standardInput.Make()) {
        std::cerr << "mppdump: cannot read the standard input\n";
        return mppdump::kUnreadable;
    }
    return line.batch ? ConvertMany(line, standardInput.Path()) : ConvertOne(line, standardInput.Path());
}

}  // namespace

int main(int argc, char **argv) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    mppdump::CommandLine line;
    if (const auto status = mppdump::ParseCommandLine(argc, argv, line)) return *status;
    if (const auto status = mppdump::CheckCommandLine(line, isatty(STDOUT_FILENO) != 0, std::cerr))
        return *status;
    return Run(line);
}
