// Opening a file as a host does before it converts it: read the compound
// file, decide its type, load the filter, open the document through it and
// note what the filter found. Every way a file can be unusable is told
// apart, so that a tool can say which.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "document/document.h"
#include "loader/filter_library.h"
#include "loader/filter_session.h"
#include "output/output_listener.h"
#include "storage/compound_file.h"
#include "storage/handle_table.h"

namespace mpphost {

enum class ReadOutcome {
    Ok,
    Unreadable,     // the path cannot be read
    NotCompound,    // not a compound file
    DamagedCompound,  // a compound file too damaged (truncated, its tables broken) to open
    NotProject,     // a compound file without a Project 98 or 2000 storage
    LaterVersion,   // written by a later version of the scheduling program only
    Protected,      // a password-protected document
    FilterFailure,  // the filter could not be loaded or refused the file
};

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Ok;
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
    // Streams that could not be read in full, or listed and not opened:
    // whatever they held past the damage is missing from the document.
    std::vector<StreamDamage> damaged;
    std::size_t readCalls = 0;                   // reads the filter asked of the host
    std::map<std::string, uint64_t> readExtent;  // how far into each stream they reached

    // Read, but not all of it: what a batch counts apart from clean reads.
    bool Damaged() const { return outcome == ReadOutcome::Ok && !damaged.empty(); }
};

struct ReadOptions {
    std::string filterLibrary;      // path of libmppfilter.so
    // A filter already loaded, used instead of loading `filterLibrary`: a
    // host reading many files loads it once.
    const FilterLibrary *loadedFilter = nullptr;
    DocumentSink *sink = nullptr;   // null: open and close only
    int16_t breakAnswer = 0;        // 1: one record per VwStreamRead
    bool restoreSaveBlock = false;  // save and restore the block around reads
    OutputListener *observer = nullptr;  // also sees every output call, when set
    // False reads as a host that does not supply MPP_SO_DESCRIBE_FIELD (its
    // fields then hold text alone): what the recordings of such a host's
    // calls are made with.
    bool askFieldDescriptions = true;
    // False reads as a host that does not supply MPP_SO_SHOWN_FORM: its
    // dates are days and its durations in hours.
    bool askShownForms = true;
    // False reads as a host that does not supply MPP_SO_PROJECT_SETTINGS
    // and MPP_SO_CALENDAR: its sink receives no settings and no calendars.
    bool askProjectSettings = true;
    long maxCalls = 100000000;  // filter calls before the host gives up on a document
    HandleFaults faults;  // failures the host makes, for tests
    // Alters the save block before it is handed back (with restoreSaveBlock),
    // as a host that forges or garbles it would.
    std::function<void(SaveBlockBytes &)> alterBlock;
};

// Opens the file as a host does and, with a sink, streams the document into it.
ReadResult ReadFile(const std::string &path, const ReadOptions &options);

// The same for a compound file already opened (from memory, for example);
// `name` is the document's file name.
ReadResult ReadCompound(CompoundFile file, const std::string &name, const ReadOptions &options);

// Opens and closes the file through the filter, delivering nothing.
ReadResult OpenAndCloseFile(const std::string &path, const std::string &filterLibrary);

// The name of a file type as people write it ("Microsoft Project 98" ...),
// empty if unknown.
std::string FormatName(uint16_t fileType);

}  // namespace mpphost
