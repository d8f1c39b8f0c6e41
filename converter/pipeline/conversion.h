// One schedule read and written in a chosen form: the steps between the
// host's document and the writer, set up from what the user asked for.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace mppdump {

struct ConversionOptions {
    std::string format;                // "text", "json", "csv", "html" or "xml"
    std::string section;               // empty: every section
    std::vector<std::string> fields;   // empty: the format's own choice
    bool allFields = false;            // the text view shows every field
    bool objects = false;              // the text view lists the streams opened
    std::size_t screenWidth = 100;
    std::string fileName;              // the file's name in the outputs; empty: its path
};

// The format a file name's extension asks for ("report.csv"), or "".
std::string FormatOfExtension(const std::string &path);
// The extension of a format's files: ".json", ".csv", ".txt", ".html", ".xml"
// (".out" for a format of none of them).
std::string ExtensionOfFormat(const std::string &format);

// Reads the schedule at `path` (`shownPath` in messages) and writes it to
// `out`; what went wrong goes to `err`. Returns the exit status.
int Convert(const std::string &path, const std::string &shownPath, const ConversionOptions &options,
            std::ostream &out, std::ostream &err);

}  // namespace mppdump
