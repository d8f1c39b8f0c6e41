// mppdump: shows what a Microsoft Project 98 or 2000 file holds, as a table
// for people, as JSON or as CSV; one file to standard output or a file, or
// many files into a folder.
#include <CLI/CLI.hpp>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/batch.h"
#include "pipeline/conversion.h"
#include "pipeline/field_choice.h"
#include "cli/output_file.h"
#include "cli/report.h"
#include "pipeline/showing_threads.h"
#include "cli/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

std::size_t ScreenWidth() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 20) return size.ws_col;
    return 100;
}

// The standard input, copied to a file the host can open; removed when done.
class StandardInputCopy {
public:
    ~StandardInputCopy() {
        if (!path_.empty()) std::remove(path_.c_str());
    }
    bool Make() {
        std::string name = mppdump::TemporaryFolder() + "/mppdump.XXXXXX";
        const int fd = mkstemp(name.data());
        if (fd < 0) return false;
        close(fd);
        path_ = name;
        std::ofstream copy(path_, std::ios::binary | std::ios::trunc);
        copy << std::cin.rdbuf();
        copy.flush();
        return static_cast<bool>(copy) || std::cin.eof();
    }
    const std::string &Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

int main(int argc, char **argv) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    CLI::App app{"Shows what Microsoft Project 98 and Project 2000 schedule files hold.", "mppdump"};
    std::vector<std::string> inputs;
    std::string format, output, fieldList;
    unsigned jobs = static_cast<unsigned>(std::max<std::size_t>(1, mppdump::UsableCores()));
    mppdump::ConversionOptions options;
    app.add_option("FILE", inputs,
                   "the .mpp files to read, folders to search for .mpp files, or - for the "
                   "standard input")
        ->required();
    app.add_option("--format", format,
                   "text (the program's tables, the default at a terminal), json (the default "
                   "otherwise, and for -o FILE.json), csv (one section, with --section) or html "
                   "(a page with a Gantt chart, and for -o FILE.html)")
        ->check(CLI::IsMember({"text", "json", "csv", "html"}));
    app.add_option("--section", options.section,
                   "only this section: Project, Tasks, Resources or Assignments");
    app.add_option("--fields", fieldList,
                   "only these fields, by name in any case, comma-separated (\"ID,Task Name,Start\"; "
                   "\"Resource Names\" lists a task's resources)");
    app.add_flag("--all-fields", options.allFields, "the text view shows every field");
    app.add_option("-o,--output", output,
                   "write to this file (whole, or not at all), or into this folder for several files");
    app.add_option("-j,--jobs", jobs, "files converted at once (default: the cores this program may run on)")
        ->check(CLI::PositiveNumber);
    app.add_flag("--objects", options.objects,
                 "the text view lists the storages and streams the filter opened");
    app.set_version_flag("--version", std::string("mppdump ") + MPPFILTER_VERSION);
    app.footer(mppdump::kExitStatusHelp);
    app.failure_message([](const CLI::App *a, const CLI::Error &e) {
        return "mppdump: " + CLI::FailureMessage::simple(a, e);
    });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        return app.exit(e) == 0 ? mppdump::kOk : mppdump::kUsage;
    }
    options.fields = mppdump::FieldList(fieldList);

    std::error_code error;
    bool batch = inputs.size() > 1 || (!output.empty() && (output.back() == '/' || fs::is_directory(output, error)));
    for (const std::string &input : inputs) batch = batch || (input != "-" && fs::is_directory(input, error));
    if (std::count(inputs.begin(), inputs.end(), "-") > 1) {
        std::cerr << "mppdump: the standard input can be read once\n";
        return mppdump::kUsage;
    }
    if (batch && output.empty()) {
        std::cerr << "mppdump: several schedules need a folder for their outputs: -o FOLDER\n";
        return mppdump::kUsage;
    }
    if (format.empty()) {
        if (batch) format = "json";
        else if (!output.empty()) format = mppdump::FormatOfExtension(output);
        if (format.empty()) format = output.empty() && isatty(STDOUT_FILENO) ? "text" : "json";
    }
    options.format = format;
    options.screenWidth = ScreenWidth();
    if (format == "csv" && options.section.empty()) {
        std::cerr << "mppdump: csv holds one section: name it with --section "
                     "(Project, Tasks, Resources or Assignments)\n";
        return mppdump::kUsage;
    }
    if (options.objects && format != "text") {
        std::cerr << "mppdump: --objects lists the streams opened in the text view only "
                     "(--format text)\n";
        return mppdump::kUsage;
    }

    StandardInputCopy standardInput;
    if (std::find(inputs.begin(), inputs.end(), "-") != inputs.end() && !standardInput.Make()) {
        std::cerr << "mppdump: cannot read the standard input\n";
        return mppdump::kUnreadable;
    }
    if (batch) {
        std::vector<std::string> problems;
        const auto list = mppdump::ListJobs(inputs, mppdump::ExtensionOfFormat(format),
                                            standardInput.Path(), problems);
        // Files converted side by side keep the cores busy; each has
        // threads of its own for its records only where cores are left.
        const std::size_t atOnce = std::min<std::size_t>(jobs, std::max<std::size_t>(list.size(), 1));
        options.showingThreads = mppdump::ShowingThreads(atOnce, mppdump::UsableCores());
        return mppdump::RunBatch(list, problems, output, jobs, options);
    }

    // One file: with cores to spare its records are written while the
    // file is read.
    options.showingThreads = mppdump::ShowingThreads(1, mppdump::UsableCores());
    const std::string &input = inputs[0] == "-" ? standardInput.Path() : inputs[0];
    const std::string shown = inputs[0] == "-" ? "the standard input" : inputs[0];
    if (output.empty()) return mppdump::Convert(input, shown, options, std::cout, std::cerr);
    mppdump::OutputFile file(output);
    if (!file.Opened()) {
        std::cerr << "mppdump: cannot write " << output << "\n";
        return mppdump::kOutputFailure;
    }
    const int status = mppdump::Convert(input, shown, options, file.Stream(), std::cerr);
    // A file read with damage is written too: what could be read, with the
    // damage named.
    if (mppdump::WasRead(status) && !file.Commit()) {
        std::cerr << "mppdump: cannot write " << output << "\n";
        return mppdump::kOutputFailure;
    }
    return status;
}
