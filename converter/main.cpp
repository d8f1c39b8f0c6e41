// mppdump: shows what a Microsoft Project 98 or 2000 file holds, as a table
// for people, as JSON or as CSV.
#include <CLI/CLI.hpp>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <fstream>
#include <iostream>
#include <memory>

#include "csv_writer.h"
#include "inspect.h"
#include "json_writer.h"
#include "loader/filter_library.h"
#include "report.h"
#include "section_choice.h"
#include "task_names.h"
#include "text_writer.h"

namespace {

std::size_t ScreenWidth() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 20) return size.ws_col;
    return 100;
}

}  // namespace

int main(int argc, char **argv) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    CLI::App app{"Shows what a Microsoft Project 98 or Project 2000 schedule file holds.",
                 "mppdump"};
    std::string path, format, section, output;
    bool objects = false;
    app.add_option("FILE", path, "the .mpp file to read")->required();
    app.add_option("--format", format,
                   "text (a table to read; the default on a terminal), json (the default "
                   "otherwise) or csv (one section, with --section)")
        ->check(CLI::IsMember({"text", "json", "csv"}));
    app.add_option("--section", section, "only this section: Project, Tasks, Resources or Assignments");
    app.add_option("-o,--output", output, "write to this file instead of standard output");
    app.add_flag("--objects", objects, "list the storages and streams the filter opened");
    app.set_version_flag("--version", std::string("mppdump ") + MPPFILTER_VERSION);
    app.footer(mppdump::kExitStatusHelp);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        return app.exit(e) == 0 ? mppdump::kOk : mppdump::kUsage;
    }
    if (format.empty()) format = isatty(STDOUT_FILENO) ? "text" : "json";
    if (format == "csv" && section.empty()) {
        std::cerr << "mppdump: csv holds one section: name it with --section "
                     "(Project, Tasks, Resources or Assignments)\n";
        return mppdump::kUsage;
    }
    std::ofstream file;
    if (!output.empty()) {
        file.open(output, std::ios::binary | std::ios::trunc);
        if (!file) {
            std::cerr << "mppdump: cannot write " << output << "\n";
            return mppdump::kOutputFailure;
        }
    }
    std::ostream &out = output.empty() ? std::cout : file;
    std::unique_ptr<mpphost::DocumentSink> writer;
    if (format == "json") writer = std::make_unique<mppdump::JsonWriter>(out);
    else if (format == "csv") writer = std::make_unique<mppdump::CsvWriter>(out);
    else writer = std::make_unique<mppdump::TextWriter>(out, ScreenWidth());
    mppdump::SectionChoice chosen(*writer, section);

    mpphost::ReadOptions options;
    options.filterLibrary = mpphost::FilterLibrary::DefaultPath();
    mppdump::TaskNames names(chosen);
    options.sink = &names;
    const mpphost::Inspection result = mpphost::ReadFile(path, options);
    const int status = mppdump::Report(path, result, std::cerr);
    if (mppdump::WasRead(status) && !section.empty() && !chosen.SawSection())
        std::cerr << "mppdump: warning: " << path << " has no section \"" << section << "\"\n";
    if (mppdump::WasRead(status) && objects) mppdump::ListObjects(result, out);
    out.flush();
    if (!out) {
        std::cerr << "mppdump: cannot write the output\n";
        return mppdump::kOutputFailure;
    }
    return status;
}
