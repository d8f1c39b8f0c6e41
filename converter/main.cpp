// mppdump: shows what a Microsoft Project 98 or 2000 file holds, as a table
// for people, as JSON, as CSV or as a page with a Gantt chart; one file to
// standard output or a file, or many files into a folder. mppdump(1)
// (converter/mppdump.1) is the reference of its options.
#include <unistd.h>

#include <clocale>
#include <optional>
#include <iostream>

#include "cli/batch.h"
#include "cli/options.h"
#include "cli/output_file.h"
#include "cli/output_safety.h"
#include "cli/signals.h"
#include "cli/standard_input.h"
#include "pipeline/conversion.h"
#include "pipeline/report.h"

namespace {

// One schedule, to standard output or into the file -o names. A file read
// with damage is written too: what could be read, with the damage named.
// The output is checked, and its temporary file made, before the standard
// input is read: nothing is read for an output that will be refused.
int ConvertOne(const mppdump::CommandLine &line) {
    const std::string &given = line.inputs[0];
    const bool fromStandardInput = given == "-";
    std::optional<mppdump::OutputFile> file;
    if (!line.output.empty()) {
        mppdump::InputFiles inputs;
        inputs.Add(given);
        if (const std::string refused = mppdump::OutputRefusal(line.output, inputs); !refused.empty()) {
            std::cerr << "mppdump: will not write " << line.output << ": " << refused << "\n";
            return mppdump::kOutputRefused;
        }
        if (!file.emplace(line.output).Opened()) {
            std::cerr << "mppdump: cannot write " << line.output << "\n";
            return mppdump::kOutputFailure;
        }
    }
    mppdump::StandardInputCopy standardInput;
    if (fromStandardInput && !standardInput.Make()) {
        std::cerr << "mppdump: cannot read the standard input\n";
        return mppdump::kUnreadable;
    }
    const std::string &input = fromStandardInput ? standardInput.Path() : given;
    const std::string shown = fromStandardInput ? "the standard input" : given;
    mppdump::ConversionOptions options = line.conversion;
    if (fromStandardInput) options.fileName.assign(1, '-');
    std::ostream &out = file ? file->Stream() : std::cout;
    const int status = mppdump::Convert(input, shown, options, out, std::cerr);
    if (file && mppdump::WasRead(status) && !file->Commit()) {
        std::cerr << "mppdump: cannot write " << line.output << "\n";
        return mppdump::kOutputFailure;
    }
    return status;
}

// Every schedule given or found in the folders given, each into a file of
// its own in the folder -o names, --jobs at a time.
int ConvertMany(const mppdump::CommandLine &line) {
    mppdump::StandardInputCopy standardInput;
    if (line.ReadsStandardInput() && !standardInput.Make()) {
        std::cerr << "mppdump: cannot read the standard input\n";
        return mppdump::kUnreadable;
    }
    std::vector<std::string> problems;
    const auto jobs = mppdump::ListJobs(line.inputs, mppdump::ExtensionOfFormat(line.conversion.format),
                                        standardInput.Path(), problems);
    return mppdump::RunBatch(jobs, problems, line.output, {line.jobs, line.timeout}, line.conversion);
}

}  // namespace

int main(int argc, char **argv) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    mppdump::CommandLine line;
    if (const auto status = mppdump::ParseCommandLine(argc, argv, line)) return *status;
    if (const auto status = mppdump::CheckCommandLine(line, isatty(STDOUT_FILENO) != 0, std::cerr))
        return *status;
    // SIGINT, SIGTERM and SIGHUP end the run with 128+signal, leaving no
    // temporary file behind; a batch passes them on to its children.
    mppdump::EndOnSignals();
    return line.batch ? ConvertMany(line) : ConvertOne(line);
}
