// Opening a file as a host does before it converts it: read the compound
// file, decide its type, load the filter, open the document through it and
// note what the filter found. Every way a file can be unusable is told
// apart, so that a tool can say which.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/document.h"
#include "output/output_listener.h"
#include "storage/handle_table.h"

namespace mpphost {

enum class InspectOutcome {
    Ok,
    Unreadable,     // the path cannot be read
    NotCompound,    // not a compound file
    NotProject,     // a compound file without a Project 98 or 2000 storage
    LaterVersion,   // written by a later version of the scheduling program only
    Protected,      // a password-protected document
    FilterFailure,  // the filter could not be loaded or refused the file
};

struct Inspection {
    InspectOutcome outcome = InspectOutcome::Ok;
    std::string message;  // why, for every outcome but Ok
    uint16_t fileType = 0;
    std::string formatName;  // the name of the file type, "Microsoft Project 98" ...
    // Set when a later version also wrote the file (the older copy is read).
    std::string laterVersion;
    std::vector<OpenEvent> opens;   // what the filter asked for, in order
    std::size_t unreleasedHandles = 0;
    std::size_t badCloses = 0;
    // What the document's calls did not get right, if anything.
    std::vector<std::string> problems;
};

struct ReadOptions {
    std::string filterLibrary;      // path of libmppfilter.so
    DocumentSink *sink = nullptr;   // null: open and close only
    int16_t breakAnswer = 0;        // 1: one record per VwStreamRead
    bool restoreSaveBlock = false;  // save and restore the block around reads
    OutputListener *observer = nullptr;  // also sees every output call, when set
};

// Opens the file as a host does and, with a sink, streams the document into it.
Inspection ReadFile(const std::string &path, const ReadOptions &options);

// Opens and closes the file through the filter, delivering nothing.
Inspection InspectFile(const std::string &path, const std::string &filterLibrary);

// The name of a file type as people write it ("Microsoft Project 98" ...),
// empty if unknown.
std::string FormatName(uint16_t fileType);

}  // namespace mpphost
