// An output file written whole or not at all: the text goes to a temporary
// file beside it, which replaces it only once everything was written. A
// conversion that fails leaves an existing file as it was, and so does a
// signal that ends the run (the temporary file is removed). The file keeps
// its permission bits; through a symbolic link, the file it names is
// replaced and the link kept.
#pragma once

#include <fstream>
#include <string>

namespace mppdump {

class OutputFile {
public:
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    bool Opened() const { return opened_; }
    std::ostream &Stream() { return stream_; }
    // Closes the temporary file and puts it in place; false when that fails.
    bool Commit();

private:
    std::string path_;
    std::string temporary_;
    std::ofstream stream_;
    bool opened_ = false;
    bool committed_ = false;
    int removal_ = -1;  // the temporary file's place among those a signal removes
};

}  // namespace mppdump
