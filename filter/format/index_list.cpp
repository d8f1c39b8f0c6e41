#include "format/index_list.h"

#include <algorithm>

#include "mppfilter/mppfilter.h"

namespace mpp {
namespace {

std::vector<IndexEntry>::iterator LowerBound(IndexList &list, uint32_t key) {
    return std::lower_bound(list.elements.begin(), list.elements.end(), key,
                            [](const IndexEntry &e, uint32_t k) { return e.key < k; });
}

uint16_t Misplaced(uint32_t dataOffset, uint64_t dataLength, const IndexLayout &layout) {
    if (uint64_t{dataOffset} + 8 > dataLength) return MPP_PASSED_RECORD_PAST_END;
    if (layout.recordStride != 0 && dataOffset % layout.recordStride != 0) return MPP_PASSED_RECORD_OFF_GRID;
    return 0;
}

// Drops from `found` (sorted by key, equal keys in stream order) the
// entries whose key an earlier entry holds; adds them to `passed`, which is
// then sorted by the records' positions in the data stream.
void DropRepeatedKeys(PassedRecords &passed, std::vector<IndexEntry> &found) {
    for (std::size_t k = 1; k < found.size(); ++k)
        if (found[k].key == found[k - 1].key)
            passed.records.push_back({found[k].dataOffset, found[k].key, MPP_PASSED_KEY_REPEATED});
    const auto sameKey = [](const IndexEntry &a, const IndexEntry &b) { return a.key == b.key; };
    found.erase(std::unique(found.begin(), found.end(), sameKey), found.end());
    std::sort(passed.records.begin(), passed.records.end(),
              [](const PassedRecord &a, const PassedRecord &b) { return a.position < b.position; });
}

}  // namespace

void BuildList(IndexList &list, CharStream &meta, CharStream &data, const IndexLayout &layout) {
    const uint64_t length = meta.Length();
    // Entries in stream order; the first of several with one key wins.
    std::vector<IndexEntry> found;
    list.passed.records.clear();
    const uint64_t dataLength = data.Length();
    // At most one element an entry: what the stream can hold.
    if (length > layout.startOffset) found.reserve((length - layout.startOffset) / layout.entrySize + 1);
    // The meta stream is read a block of entries at a time, not kept whole:
    // an entry's ID word may lie past its end, in the next entry's bytes.
    constexpr uint64_t kBlockEntries = 2048;
    const uint64_t reach = std::max<uint64_t>(layout.entrySize, uint64_t{layout.idOffset} + 4);
    for (uint64_t block = layout.startOffset; block < length; block += kBlockEntries * layout.entrySize) {
        const uint64_t count = std::min(kBlockEntries, (length - block + layout.entrySize - 1) / layout.entrySize);
        const RecordView entries = meta.At(
            static_cast<uint32_t>(block),
            static_cast<uint32_t>((count - 1) * layout.entrySize + reach));
        for (uint64_t k = 0; k < count; ++k) {
            const auto at = static_cast<uint32_t>(k * layout.entrySize);
            // An entry, or the head of its record, that a damaged stream kept
            // from being read lists nothing: its bytes are the fill, not an ID.
            if (entries.Lost(at, layout.entrySize)) continue;
            const uint32_t flags = entries.U32(at);
            if (flags == 0 || (flags & layout.skipMask) != 0) continue;
            IndexEntry entry;
            entry.metaOffset = static_cast<uint32_t>(block) + at;
            entry.dataOffset = entries.U32(at + 4);
            entry.metaWord = entries.U32(at + 8);
            entry.metaValue = entries.U16(at + 12);
            entry.fieldMask = entries.U32(at + 14);
            entry.idWord = entries.U32(at + layout.idOffset);
            // A record past the data stream's end, or off the records'
            // grid, is none the file holds.
            if (const uint16_t why = Misplaced(entry.dataOffset, dataLength, layout)) {
                list.passed.records.push_back({entry.dataOffset, 0, why});
                continue;
            }
            // The record's first two words, straight from the stream's
            // window where it holds them, or else through a view.
            if (const uint8_t *held = data.InWindow(entry.dataOffset, 8)) {
                entry.firstDataWord = LittleEndianAt<uint32_t>(held);
                entry.secondDataWord = LittleEndianAt<uint32_t>(held + 4);
            } else {
                const RecordView record = data.At(entry.dataOffset, 8);
                if (record.Lost()) continue;
                entry.firstDataWord = record.U32(0);
                entry.secondDataWord = record.U32(4);
            }
            if (entry.firstDataWord == 0) continue;
            entry.key = layout.key == KeyChoice::FirstDataWord ? entry.firstDataWord
                                                               : entry.secondDataWord;
            found.push_back(entry);
        }
    }
    list.elements.clear();
    if (!found.empty()) {
        const uint32_t lastKey = found.back().key;
        const auto byKey = [](const IndexEntry &a, const IndexEntry &b) { return a.key < b.key; };
        // Files list their records in key order: then there is nothing to sort.
        if (!std::is_sorted(found.begin(), found.end(), byKey))
            std::stable_sort(found.begin(), found.end(), byKey);
        DropRepeatedKeys(list.passed, found);
        if (found.capacity() - found.size() > found.size() / 4) found.shrink_to_fit();
        list.elements = std::move(found);
        // As when inserting one by one: the cursor ends on the key of the
        // last entry offered.
        list.cursor = static_cast<std::size_t>(LowerBound(list, lastKey) - list.elements.begin());
    }
    list.built = true;
}

bool InsertNode(IndexList &list, const IndexEntry &entry) {
    auto at = LowerBound(list, entry.key);
    if (at != list.elements.end() && at->key == entry.key) {
        list.cursor = static_cast<std::size_t>(at - list.elements.begin());
        return false;
    }
    at = list.elements.insert(at, entry);
    list.cursor = static_cast<std::size_t>(at - list.elements.begin());
    return true;
}

bool GotoNextNode(IndexList &list) {
    if (list.Empty() || list.cursor + 1 >= list.elements.size()) return false;
    ++list.cursor;
    return true;
}

bool GotoPrevNode(IndexList &list) {
    if (list.Empty() || list.cursor == 0) return false;
    --list.cursor;
    return true;
}

void GotoBeginning(IndexList &list) { list.cursor = 0; }

void GotoEnd(IndexList &list) { list.cursor = list.Empty() ? 0 : list.elements.size() - 1; }

bool SearchList(IndexList &list, uint32_t key) {
    if (list.Empty()) return false;
    auto at = LowerBound(list, key);
    if (at != list.elements.end() && at->key == key) {
        list.cursor = static_cast<std::size_t>(at - list.elements.begin());
        return true;
    }
    GotoEnd(list);
    return false;
}

void DestroyList(IndexList &list) {
    list.elements.clear();
    list.elements.shrink_to_fit();
    list.cursor = 0;
}

uint32_t SavedPosition(const IndexList &list) {
    return list.Empty() ? 0 : static_cast<uint32_t>(list.cursor + 1);
}

bool RestorePosition(IndexList &list, uint32_t saved) {
    if (saved == 0 || saved > list.elements.size()) return false;
    list.cursor = saved - 1;
    return true;
}

}  // namespace mpp
