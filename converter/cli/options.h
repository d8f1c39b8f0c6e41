// mppdump's command line: the options of mppdump(1), read and checked
// against each other, with the defaults they leave filled in.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pipeline/conversion.h"

namespace mppdump {

struct CommandLine {
    std::vector<std::string> inputs;  // files, folders to search, "-" for the standard input
    std::string output;               // -o: a file, or the folder of a batch; empty: standard output
    unsigned jobs = 1;                // -j: files converted at once in a batch
    unsigned timeout = 300;           // --timeout: seconds a batch gives each file
    bool batch = false;               // several outputs, into the folder `output`
    ConversionOptions conversion;     // --format, --section, --fields, --all-fields, --objects

    bool ReadsStandardInput() const;
};

// Reads the options into `line`. Returns an exit status when the run ends
// with the reading: --help and --version (kOk, their text on standard
// output) or an option it cannot take (kUsage, the reason on standard
// error).
std::optional<int> ParseCommandLine(int argc, const char *const *argv, CommandLine &line);

// Checks the options against each other and fills in what they leave to
// the circumstances: whether this is a batch, the format (JSON for a batch
// or a file whose extension names no other, the text view at a terminal)
// and the width of the terminal. `toTerminal` tells whether the standard
// output is one. Returns kUsage, the reason written to `err`, when the
// options cannot go together.
std::optional<int> CheckCommandLine(CommandLine &line, bool toTerminal, std::ostream &err);

// The cores this process may run on (0 where that cannot be told): the
// default of --jobs.
std::size_t UsableCores();

}  // namespace mppdump
