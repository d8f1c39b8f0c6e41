// Many schedules at once: every file given and every .mpp file in the
// folders given, each converted by a process of its own into one output
// directory, several at a time. Bad files never stop the others; a list of
// the failures and their reasons is written beside the outputs.
#pragma once

#include <string>
#include <vector>

#include "pipeline/conversion.h"

namespace mppdump {

struct BatchJob {
    std::string input;   // the path to read
    std::string output;  // the output's path relative to the output directory
    std::string name;    // the input as the outputs and messages name it ("-": the standard input)
};

struct BatchSettings {
    unsigned jobsAtOnce = 1;
    unsigned timeout = 300;  // seconds each file is given
};

// The jobs for `inputs` (files, folders searched for .mpp files, "-" for
// the standard input, read into `stdinCopy`), outputs named after the
// inputs with `extension`; two inputs never share an output. Folders that
// cannot be read are added to `problems`.
std::vector<BatchJob> ListJobs(const std::vector<std::string> &inputs, const std::string &extension,
                               const std::string &stdinCopy, std::vector<std::string> &problems);

inline constexpr const char *kFailureList = "failures.txt";

// Runs the jobs, `batch.jobsAtOnce` at a time, writing into `directory`;
// a progress line when standard error is a terminal, a summary at the end.
// A file past `batch.timeout` seconds is stopped and listed as timed out.
// Returns 0 when every file was converted whole, 1 when one failed or was
// read with damage, kOutputRefused when `directory` is a file or names
// one, kOutputFailure when the folder cannot be made, and 128+N after
// signal N (SIGINT, SIGTERM, SIGHUP), which every child gets as well.
int RunBatch(const std::vector<BatchJob> &jobs, const std::vector<std::string> &problems,
             const std::string &directory, const BatchSettings &batch, const ConversionOptions &options);

}  // namespace mppdump
