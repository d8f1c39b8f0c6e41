// The cells of a section's records that the steps after one read, so that
// a step which passes on a changed copy of each record copies only those.
// The record assembler hands every cell nobody reads over empty, so the
// copy, whose other cells stay as the section's first record left them,
// equals a copy of the whole record in every cell that is read.
#pragma once

#include <cstddef>
#include <vector>

#include "document/document.h"

namespace mppdump {

class ReadCells {
public:
    // What ChooseRead set for the section, the step's own reads included.
    void Choose(const std::vector<bool> &read) {
        read_.clear();
        for (std::size_t i = 0; i < read.size(); ++i)
            if (read[i]) read_.push_back(i);
        chosen_ = true;
    }
    // A section begins: its first record is copied whole.
    void Begin(mpphost::Record &copy) const { copy.clear(); }
    // A section ends: the next one's records are copied whole unless its
    // reads are chosen.
    void End() { chosen_ = false; }
    // Makes the first cells of `copy` those of `record`, the read ones at
    // least, and leaves it `extra` cells more, for the caller to set. A
    // record of another size than the last one, or of a section whose
    // reads were not chosen, is copied whole.
    void Copy(const mpphost::Record &record, mpphost::Record &copy, std::size_t extra = 0) const {
        if (!chosen_ || copy.size() != record.size() + extra) {
            copy.assign(record.begin(), record.end());
            copy.resize(record.size() + extra);
            return;
        }
        for (const std::size_t i : read_)
            if (i < record.size()) copy[i] = record[i];
    }

private:
    std::vector<std::size_t> read_;
    bool chosen_ = false;
};

}  // namespace mppdump
