// What mppdump says about a file it could not read, and its exit status.
#pragma once

#include <ostream>
#include <string>

#include "reading/read_file.h"

namespace mppdump {

enum Exit {
    kOk = 0,
    kSomeFailed = 1,  // several schedules, and one or more failed or were read with damage
    kUsage = 2,
    kUnreadable = 3,
    kNotCompound = 4,
    kNotProject = 5,
    kLaterVersion = 6,
    kProtected = 7,
    kFilterFailure = 8,
    kOutputFailure = 9,
    kDamaged = 10,          // read, but streams could not be read in full
    kDamagedCompound = 11,  // a compound file too damaged to open
    kOutputRefused = 12,    // -o names an input, a folder, a device, a FIFO: nothing is written
    kTimedOut = 13,         // in a batch's failures.txt: the file took longer than --timeout
};

inline constexpr const char *kExitStatusHelp =
    "Exit status: 0 success, 1 some of several files failed or were damaged, 2 usage,\n"
    "3 unreadable path, 4 not a compound file, 5 no Project 98/2000 schedule inside,\n"
    "6 a later version's file, 7 protected, 8 the filter failed, 9 the output cannot be\n"
    "written, 10 read but damaged (what could not be read is named on standard error),\n"
    "11 a damaged or truncated compound file, 12 the output refused (an input of the run,\n"
    "or no regular file), 13 (in failures.txt) the file took longer than --timeout,\n"
    "128+N ended by signal N (SIGINT, SIGTERM, SIGHUP).";

// Whether a file with this status was read (in full or with damage).
inline bool WasRead(int status) { return status == kOk || status == kDamaged; }

// One line on `err` for a failure or a warning, and one for each damaged
// stream; returns the exit status.
int Report(const std::string &path, const mpphost::ReadResult &result, std::ostream &err);

// The storages and streams the filter asked for, found or not.
void ListObjects(const mpphost::ReadResult &result, std::ostream &out);

}  // namespace mppdump
