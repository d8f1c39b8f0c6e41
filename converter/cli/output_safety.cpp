/*
 * Decides whether a path may take an output, answering with a reason to print or an empty string.
 * InputFiles must hold the run's inputs before OutputRefusal is asked, as it compares against
 * those added so far.
 */
#include "cli/output_safety.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "pipeline/conversion.h"

namespace mppdump {

// An input that cannot be examined is not recorded, and no error is reported here.
void InputFiles::Add(const std::string &path) {
    struct stat found {};
    const int result = path == "-" ? fstat(STDIN_FILENO, &found) : stat(path.c_str(), &found);
    if (result == 0) ids_.insert({found.st_dev, found.st_ino});
}

std::string OutputRefusal(const std::string &path, const InputFiles &inputs) {
    struct stat link {};
    // Nothing at the path is fine, as the output will be a new file; other errors refuse it.
    if (lstat(path.c_str(), &link) != 0) return errno == ENOENT ? "" : "it cannot be looked at";
    const bool linked = S_ISLNK(link.st_mode);
    struct stat target = link;
    if (linked && stat(path.c_str(), &target) != 0) return "it is a symbolic link to nothing";
    const std::string what = linked ? "it is a symbolic link to " : "it is ";
    if (S_ISDIR(target.st_mode)) return what + "a folder";
    if (!S_ISREG(target.st_mode)) return what + "no regular file (a FIFO, a device or a socket)";
    if (inputs.Holds(target.st_dev, target.st_ino)) return what + "an input of this run";
    return "";
}

std::string FolderRefusal(const std::string &path) {
    struct stat found {};
    if (stat(path.c_str(), &found) == 0)
        return S_ISDIR(found.st_mode) ? "" : "it is no folder, and several outputs need one (-o FOLDER)";
    // Applies to a path stat cannot find: a trailing "/" marks it as a folder despite an
    // extension.
    if (!path.empty() && path.back() != '/' && !FormatOfExtension(path).empty())
        return "it names a file, and several outputs need a folder (-o FOLDER)";
    return "";
}

}  // namespace mppdump
