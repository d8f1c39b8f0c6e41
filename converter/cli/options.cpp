/*
 * Turns the argument vector into a checked CommandLine in two steps. ParseCommandLine lets CLI11
 * fill the fields, then CheckCommandLine decides whether the run is a batch, settles a format left
 * open and refuses options that do not go together. The second step reads the inputs and output
 * that the first one stored, so the order is fixed. Both return an exit status when the run is to
 * end there, and nullopt when it goes on.
 */
#include "cli/options.h"

#include <CLI/CLI.hpp>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "pipeline/field_choice.h"
#include "pipeline/report.h"

namespace mppdump {
namespace {

namespace fs = std::filesystem;

// The ioctl fails when the standard output is no terminal, and some terminals report a width of 0.
// Both cases give 100, as does any width up to 20: 20 columns become 100, 21 stay 21.
std::size_t ScreenWidth() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 20) return size.ws_col;
    return 100;
}

// Several outputs: more than one input, a folder among them, or an output
// that is a folder (or ends in "/"). A symbolic link to a folder is no
// folder for one output: that output is refused, not written into it.
bool IsBatch(const CommandLine &line) {
    std::error_code error;
    const std::string &output = line.output;
    // symlink_status looks at the link itself, so a link to a folder does not count here. The
    // error_code overload keeps a path that does not exist from throwing.
    const bool folder = !output.empty() && fs::is_directory(fs::symlink_status(output, error));
    bool batch = line.inputs.size() > 1 || (!output.empty() && (output.back() == '/' || folder));
    // Unlike the output, an input that links to a folder counts as one, since is_directory follows
    // links. "-" is skipped because it means the standard input, even if a folder has that name.
    for (const std::string &input : line.inputs) batch = batch || (input != "-" && fs::is_directory(input, error));
    return batch;
}

// A batch is JSON whatever its output is called. Otherwise the output's extension decides, and
// when that gives nothing, text is chosen only for a terminal with no -o.
std::string DefaultFormat(const CommandLine &line, bool toTerminal) {
    std::string format;
    if (line.batch) format = "json";
    else if (!line.output.empty()) format = FormatOfExtension(line.output);
    if (format.empty()) format = line.output.empty() && toTerminal ? "text" : "json";
    return format;
}

// Returns the status as an optional, so that a check can report and leave in one return statement.
std::optional<int> Usage(std::ostream &err, const char *reason) {
    err << "mppdump: " << reason << "\n";
    return kUsage;
}

}  // namespace

bool CommandLine::ReadsStandardInput() const {
    return std::find(inputs.begin(), inputs.end(), "-") != inputs.end();
}

std::optional<int> ParseCommandLine(int argc, const char *const *argv, CommandLine &line) {
    CLI::App app{"Shows what Microsoft Project 98 and Project 2000 schedule files hold.", "mppdump"};
    ConversionOptions &options = line.conversion;
    std::string fieldList;
    // Set before parsing, so the value stands when -j is absent. UsableCores may return 0, which
    // the max turns into one job.
    line.jobs = static_cast<unsigned>(std::max<std::size_t>(1, UsableCores()));
    app.add_option("FILE", line.inputs,
                   "the .mpp files to read, folders to search for .mpp files, or - for the "
                   "standard input")
        ->required();
    app.add_option("--format", options.format,
                   "text (the program's tables, the default at a terminal), json (the default "
                   "otherwise, and for -o FILE.json), csv (one section, with --section) or html "
                   "(a page with a Gantt chart, and for -o FILE.html) or xml (Microsoft Project's XML "
                   "interchange format, and for -o FILE.xml)")
        ->check(CLI::IsMember({"text", "json", "csv", "html", "xml"}));
    app.add_option("--section", options.section,
                   "only this section: Project, Tasks, Resources or Assignments");
    app.add_option("--fields", fieldList,
                   "only these fields, by name in any case, comma-separated (\"ID,Task Name,Start\"; "
                   "\"Resource Names\" lists a task's resources)");
    app.add_flag("--all-fields", options.allFields, "the text view shows every field");
    app.add_option("-o,--output", line.output,
                   "write to this file (whole, or not at all), or into this folder for several files");
    app.add_option("-j,--jobs", line.jobs, "files converted at once (default: the cores this program may run on)")
        ->check(CLI::PositiveNumber);
    app.add_option("--timeout", line.timeout,
                   "seconds a batch gives each file before it stops its conversion (default: 300)")
        ->check(CLI::PositiveNumber);
    app.add_flag("--objects", options.objects,
                 "the text view lists the storages and streams the filter opened");
    app.set_version_flag("--version", std::string("mppdump ") + MPPFILTER_VERSION);
    app.footer(kExitStatusHelp);
    app.failure_message([](const CLI::App *a, const CLI::Error &e) {
        return "mppdump: " + CLI::FailureMessage::simple(a, e);
    });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        // --help and --version also arrive here as exceptions. exit prints their text and returns
        // 0; any other code it returns becomes kUsage.
        return app.exit(e) == 0 ? kOk : kUsage;
    }
    options.fields = FieldList(fieldList);
    return std::nullopt;
}

std::optional<int> CheckCommandLine(CommandLine &line, bool toTerminal, std::ostream &err) {
    ConversionOptions &options = line.conversion;
    // Must come first: the output check and DefaultFormat below both read line.batch.
    line.batch = IsBatch(line);
    // Tested before the missing folder, because "- -" also counts as a batch and would otherwise
    // get the message about -o.
    if (std::count(line.inputs.begin(), line.inputs.end(), "-") > 1)
        return Usage(err, "the standard input can be read once");
    if (line.batch && line.output.empty())
        return Usage(err, "several schedules need a folder for their outputs: -o FOLDER");
    // Only an empty format is filled in, so --format wins over the extension and the terminal. The
    // checks below then also cover a format chosen here: --objects with piped output and no
    // --format gets json and is refused.
    if (options.format.empty()) options.format = DefaultFormat(line, toTerminal);
    options.screenWidth = ScreenWidth();
    if (options.format == "csv" && options.section.empty())
        return Usage(err, "csv holds one section: name it with --section "
                          "(Project, Tasks, Resources or Assignments)");
    if (options.objects && options.format != "text")
        return Usage(err, "--objects lists the streams opened in the text view only (--format text)");
    return std::nullopt;
}

// The machine's count of cores is no measure where the process is kept to
// some of them (taskset, a container's CPU set): processes that outnumber
// the cores it may use wait on each other's turns.
std::size_t UsableCores() {
#if defined(__linux__)
    // A mask of 1,024 CPUs is glibc's default; a larger machine needs a
    // larger one, which the call asks for by failing with EINVAL.
    for (int cpus = CPU_SETSIZE; cpus <= (1 << 16); cpus *= 2) {
        // Tries masks for 1,024 CPUs, doubling up to 65,536. Only EINVAL leads to another round; a
        // failed allocation or another error leaves the loop for the fallback at the end.
        cpu_set_t *set = CPU_ALLOC(cpus);
        if (set == nullptr) break;
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        const bool known = sched_getaffinity(0, size, set) == 0;
        // Counted before the mask is freed; a count of zero is treated as unknown.
        const int count = known ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (known) {
            if (count > 0) return static_cast<std::size_t>(count);
            break;
        }
        if (errno != EINVAL) break;
    }
#endif
    // The standard lets this return 0 when the count cannot be told, so callers must allow for 0.
    return std::thread::hardware_concurrency();
}

}  // namespace mppdump
