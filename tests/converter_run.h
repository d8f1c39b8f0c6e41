// mppdump run as a user runs it, for the tests of its outputs: its output,
// messages and exit status; the samples; and the JSON's sections and cells
// found by their names.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "test_support.h"

namespace mpptest {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline ToolRun Mppdump(const std::string &arguments) {
    char errPath[] = "/tmp/mppdump-stderr-XXXXXX";
    const int fd = mkstemp(errPath);
    if (fd < 0) return {};
    close(fd);
    const std::string command = std::string("'") + MPPDUMP_PATH + "' " + arguments + " 2>'" + errPath + "'";
    const CommandRun ran = RunCommand(command);
    ToolRun run;
    run.status = ran.status;
    run.out = ran.out;
    std::ifstream in(errPath);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    unlink(errPath);
    return run;
}

inline int Lines(const std::string &text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

inline std::string Quote(const std::string &path) { return "'" + path + "'"; }

// A sample of examples/, quoted for the command line.
inline std::string Sample(const char *name) { return Quote(std::string(MPP_EXAMPLES_DIR) + "/" + name); }

inline std::string ReadAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The section of the JSON document named `name`; throws when it has none.
inline const nlohmann::json &SectionNamed(const nlohmann::json &document, const std::string &name) {
    for (const nlohmann::json &section : document.at("sections"))
        if (section.at("name") == name) return section;
    throw std::out_of_range("no section " + name);
}

// The place of the field named `name` among a section's fields; throws
// when it has none.
inline std::size_t FieldIndex(const nlohmann::json &section, const std::string &name) {
    const nlohmann::json &fields = section.at("fields");
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].at("name") == name) return i;
    throw std::out_of_range("no field " + name);
}

inline const nlohmann::json &FieldNamed(const nlohmann::json &section, const std::string &name) {
    return section.at("fields").at(FieldIndex(section, name));
}

// The cell of the field named `name` in the section's record `record`.
inline const nlohmann::json &CellOf(const nlohmann::json &section, std::size_t record, const std::string &name) {
    return section.at("records").at(record).at(FieldIndex(section, name));
}

}  // namespace mpptest
