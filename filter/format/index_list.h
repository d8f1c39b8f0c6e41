// The sorted index of a Project 2000 entity: one element per live record of
// its "FixedData" stream, found through the "FixedMeta" entries and kept in
// ascending key order. A cursor marks the current element. Elements live in
// one array, so a search is a binary search and a position is an element
// number that a host can save and hand back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "format/passed_record.h"
#include "input/char_stream.h"

namespace mpp {

struct IndexEntry {
    uint32_t key = 0;
    uint32_t secondDataWord = 0;  // second u32 of the data record
    uint32_t firstDataWord = 0;   // first u32 of the data record
    uint32_t dataOffset = 0;      // meta entry offset 4
    uint32_t metaWord = 0;        // meta entry offset 8
    uint16_t metaValue = 0;       // meta entry offset 12
    uint32_t fieldMask = 0;       // meta entry offset 14
    uint32_t idWord = 0;          // the u32 at the id offset of the meta entry
    uint32_t metaOffset = 0;      // where the meta entry starts in its stream
};

struct IndexList {
    std::vector<IndexEntry> elements;  // ascending keys, no two alike
    std::size_t cursor = 0;            // meaningful only when elements exist
    bool built = false;
    // The entries left out because an earlier entry's record has their
    // record's key (MPP_PASSED_KEY_REPEATED) or their record lies past the
    // data stream's end (MPP_PASSED_RECORD_PAST_END, with no key) or off
    // its grid (MPP_PASSED_RECORD_OFF_GRID), by their records' positions in
    // the data stream.
    PassedRecords passed;

    bool Empty() const { return elements.empty(); }
    const IndexEntry &Current() const { return elements[cursor]; }
};

enum class KeyChoice : uint8_t { SecondDataWord, FirstDataWord };

struct IndexLayout {
    uint32_t startOffset;  // length of the meta stream's header
    uint32_t entrySize;
    uint32_t skipMask;     // entries with any of these flag bits are dead
    uint32_t idOffset;
    KeyChoice key;
    // Where the data stream's records stand a fixed distance apart, that
    // distance: a record anywhere else is none (MPP_PASSED_RECORD_OFF_GRID).
    // 0 where they do not.
    uint32_t recordStride = 0;
};

inline constexpr IndexLayout kTaskIndex = {204, 47, 2, 37, KeyChoice::SecondDataWord};
// A resource's id word is its custom flag word, at offset 28 of its entry.
inline constexpr IndexLayout kResourceIndex = {53, 37, 6, 28, KeyChoice::SecondDataWord};
// The assignments' records are 142 bytes apart in every file seen.
inline constexpr IndexLayout kAssignmentIndex = {16, 34, 2, 34, KeyChoice::FirstDataWord, 142};

// Walks the meta stream once and builds the list; sets its built flag.
void BuildList(IndexList &list, CharStream &meta, CharStream &data, const IndexLayout &layout);

// Inserts an entry under its key, leaving the cursor on it; refuses (false)
// a key already listed, leaving the cursor on that key's element.
bool InsertNode(IndexList &list, const IndexEntry &entry);

bool GotoNextNode(IndexList &list);
bool GotoPrevNode(IndexList &list);
void GotoBeginning(IndexList &list);
void GotoEnd(IndexList &list);
// True with the cursor on the element of `key`; otherwise false with the
// cursor on the last element.
bool SearchList(IndexList &list, uint32_t key);

void DestroyList(IndexList &list);

// A position as a host may keep it: 0 for none, else element number + 1.
uint32_t SavedPosition(const IndexList &list);
// Puts the cursor at a saved position; false when it names no element.
bool RestorePosition(IndexList &list, uint32_t saved);

}  // namespace mpp
