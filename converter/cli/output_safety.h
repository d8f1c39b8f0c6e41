// What keeps an output from destroying anything: it is never one of the
// inputs of the run (the same file by device and inode, whatever its name),
// and never anything but a regular file or nothing. A symbolic link is
// followed: a regular file at its end is replaced, the link kept.
#pragma once

#include <sys/types.h>

#include <set>
#include <string>
#include <utility>

namespace mppdump {

class InputFiles {
public:
    // The file at `path` ("-": the standard input) is an input of the run.
    void Add(const std::string &path);
    bool Holds(dev_t device, ino_t inode) const { return ids_.count({device, inode}) != 0; }

private:
    std::set<std::pair<dev_t, ino_t>> ids_;
};

// Why `path` cannot take an output, or "" when it can.
std::string OutputRefusal(const std::string &path, const InputFiles &inputs);

// Why `path` cannot be the folder of several outputs, or "" when it can:
// an existing file that is no folder, or a name that asks for a file
// (an extension naming a format, no "/" at its end).
std::string FolderRefusal(const std::string &path);

}  // namespace mppdump
