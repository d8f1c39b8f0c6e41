// The host's handle records over a tree of nodes: the seven positions the
// filter calls (close, read, seek, tell, query, open). The table owns every
// record it hands out and keeps it until the table goes away, so a handle
// the filter closes twice is noticed instead of being freed twice.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mppfilter/mppfilter.h"
#include "storage/node.h"
#include "storage/stream_damage.h"

namespace mpphost {

struct HandleState;

// What the filter asked to open, and whether it was there.
struct OpenEvent {
    std::string path;  // names from the root, joined by '/'
    bool storage = false;
    bool found = false;
    uint64_t size = 0;  // bytes of a stream that was found
};

// Failures a test can make the host produce.
struct HandleFaults {
    bool failRead = false;
    bool failSeek = false;
    bool failTell = false;
    bool failQuery = false;
    uint32_t maxReadBytes = 0;  // 0: reads deliver all they can
    // Streams (by path) whose reads deliver the bytes before a position and
    // fail from it on, or, with shortFrom, deliver nothing from it on.
    std::map<std::string, uint64_t> failFrom;
    std::map<std::string, uint64_t> shortFrom;
};

class HandleTable {
public:
    explicit HandleTable(std::unique_ptr<Node> root);
    ~HandleTable();
    HandleTable(const HandleTable &) = delete;
    HandleTable &operator=(const HandleTable &) = delete;

    MppHandle Root();

    HandleFaults faults;

    const std::vector<OpenEvent> &Opens() const { return opens_; }
    // Handles opened and not yet closed, the root not counted.
    std::size_t LiveHandles() const;
    // Closes of a handle already closed, of the root, or of a stranger.
    std::size_t BadCloses() const { return badCloses_; }
    std::size_t Closes() const { return closes_; }
    // Paths of the handles closed, in order.
    const std::vector<std::string> &CloseLog() const { return closeLog_; }
    // Calls the filter made of each routine.
    std::size_t ReadCalls() const { return readCalls_; }
    std::size_t SeekCalls() const { return seekCalls_; }
    // The streams that could not be read in full, one entry each in the
    // order the damage was met, with the first position that failed.
    const std::vector<StreamDamage> &Damage() const { return damage_; }
    // How far into each stream (by path) the filter's reads reached.
    const std::map<std::string, uint64_t> &ReadExtent() const { return readExtent_; }

    struct Record;

private:
    Record *Adopt(std::unique_ptr<Node> node, std::string path, bool isRoot);
    void NoteDamage(const std::string &path, bool unopenable, uint64_t readTo, uint64_t size);

    std::vector<std::unique_ptr<HandleState>> states_;
    std::vector<std::unique_ptr<Record>> records_;
    std::vector<OpenEvent> opens_;
    std::size_t badCloses_ = 0;
    std::size_t closes_ = 0;
    std::vector<std::string> closeLog_;
    std::size_t readCalls_ = 0;
    std::size_t seekCalls_ = 0;
    std::vector<StreamDamage> damage_;
    std::map<std::string, uint64_t> readExtent_;

    friend struct Routines;
};

}  // namespace mpphost
