// mppdump: shows what a Microsoft Project 98 or 2000 file holds.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <string>

#include "inspect.h"
#include "loader/filter_library.h"

namespace {

// Exit codes, one per way a file can fail.
enum Exit {
    kOk = 0,
    kUsage = 2,
    kUnreadable = 3,
    kNotCompound = 4,
    kNotProject = 5,
    kLaterVersion = 6,
    kProtected = 7,
    kFilterFailure = 8,
};

// Names hold leading blanks and control characters: show them exactly.
std::string Quoted(const std::string &name) {
    std::string out = "\"";
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

int Report(const std::string &path, const mpphost::Inspection &result) {
    using mpphost::InspectOutcome;
    const std::string where = "mppdump: " + path + ": ";
    switch (result.outcome) {
        case InspectOutcome::Ok: break;
        case InspectOutcome::Unreadable:
            std::cerr << where << "cannot read the file: " << result.message << "\n";
            return kUnreadable;
        case InspectOutcome::NotCompound:
            std::cerr << where << "not a compound file, so not a Microsoft Project file\n";
            return kNotCompound;
        case InspectOutcome::NotProject:
            std::cerr << where << "a compound file, but it holds no Project 98 or Project 2000 schedule\n";
            return kNotProject;
        case InspectOutcome::LaterVersion:
            std::cerr << where << "saved by " << result.message
                      << ", a later version of Microsoft Project, which this tool does not read\n";
            return kLaterVersion;
        case InspectOutcome::Protected:
            std::cerr << where << "the document is protected by a password and cannot be read\n";
            return kProtected;
        case InspectOutcome::FilterFailure:
            std::cerr << where << result.message << "\n";
            return kFilterFailure;
    }
    if (!result.laterVersion.empty())
        std::cerr << "mppdump: warning: " << path << " was saved by " << result.laterVersion
                  << "; reading the " << result.formatName
                  << " copy it also holds, which lacks what only the later version keeps\n";
    std::cout << "File:   " << path << "\nFormat: " << result.formatName << "\n";
    for (const mpphost::OpenEvent &open : result.opens) {
        std::cout << (open.storage ? "  storage " : "  stream  ") << Quoted(open.path);
        if (!open.found)
            std::cout << "  (absent)";
        else if (!open.storage)
            std::cout << "  " << open.size << " bytes";
        std::cout << "\n";
    }
    return kOk;
}

}  // namespace

int main(int argc, char **argv) {
    CLI::App app{"Shows what a Microsoft Project 98 or Project 2000 schedule file holds.", "mppdump"};
    std::string path;
    app.add_option("FILE", path, "the .mpp file to read")->required();
    app.set_version_flag("--version", std::string("mppdump ") + MPPFILTER_VERSION);
    app.footer(
        "Exit status: 0 success, 2 usage, 3 unreadable path, 4 not a compound file,\n"
        "5 no Project 98/2000 schedule inside, 6 a later version's file, 7 protected,\n"
        "8 the filter failed.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        const int code = app.exit(e);
        return code == 0 ? kOk : kUsage;
    }
    return Report(path, mpphost::InspectFile(path, mpphost::FilterLibrary::DefaultPath()));
}
