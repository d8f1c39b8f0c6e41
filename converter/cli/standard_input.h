// The standard input, copied to a file the host can open, in $TMPDIR (else
// /tmp); the copy is removed when this is destroyed, or by a signal that
// ends the run.
#pragma once

#include <string>

namespace mppdump {

class StandardInputCopy {
public:
    StandardInputCopy() = default;
    ~StandardInputCopy();
    StandardInputCopy(const StandardInputCopy &) = delete;
    StandardInputCopy &operator=(const StandardInputCopy &) = delete;

    // Copies the standard input; false when no copy could be made whole.
    bool Make();
    // The copy's path; empty before Make.
    const std::string &Path() const { return path_; }

private:
    std::string path_;
    int removal_ = -1;
};

}  // namespace mppdump
