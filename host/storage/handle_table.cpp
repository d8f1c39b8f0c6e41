/*
 * Serves the filter's calls over a tree of nodes through records of function pointers, and notes
 * what was opened, read, closed or found damaged. A handle is the address of a Record, whose
 * HandleState holds the node, the path and the position. Open asks the parent's node for a child
 * and Adopt wraps it in a new record. Read and Seek move the position that Tell reports, until
 * Close drops the node. The routines return 0 for success and 1 for failure.
 */
#include "storage/handle_table.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace mpphost {

// Outlives its handle: closing empties `node` but leaves the rest, so a routine has to look at
// `closed` before it touches `node`.
struct HandleState {
    HandleTable *table = nullptr;
    std::unique_ptr<Node> node;
    std::string path;
    uint64_t position = 0;
    // How far this stream was read, kept by path in the table: found at the
    // first read, not at every one.
    uint64_t *readExtent = nullptr;
    bool closed = false;
    bool isRoot = false;
};

// The record a handle points to: the routine positions first, as the
// filter expects, then the host's own state.
struct HandleTable::Record {
    MppHandleRecord routines;
    HandleState *state;
};

struct Routines {
    static HandleState &State(MppHandle handle) {
        // The cast holds because `routines` is the record's first member, so both share one
        // address.
        return *reinterpret_cast<HandleTable::Record *>(handle)->state;
    }

    static int32_t Close(MppHandle handle) {
        HandleState &state = State(handle);
        if (state.closed || state.isRoot) {
            ++state.table->badCloses_;
            return 1;
        }
        state.closed = true;
        // Only the node is released; the record stays, which lets a second close find `closed` set
        // and be counted.
        state.node.reset();
        ++state.table->closes_;
        state.table->closeLog_.push_back(state.path);
        return 0;
    }

    // Returns 0 with no bytes at the end of the stream, and 1 when nothing can be delivered
    // because of a failure. A read cut short by damage still succeeds with the bytes before it.
    static int32_t Read(MppHandle handle, void *buffer, uint32_t count, uint32_t *bytesRead) {
        HandleState &state = State(handle);
        HandleTable &table = *state.table;
        ++table.readCalls_;
        if (bytesRead != nullptr) *bytesRead = 0;
        if (state.closed || state.node->IsStorage() || table.faults.failRead) return 1;
        const uint32_t limit = table.faults.maxReadBytes;
        if (limit != 0) count = std::min(count, limit);
        const uint64_t size = state.node->Size();
        if (state.position >= size || count == 0) return 0;
        std::size_t wanted =
            static_cast<std::size_t>(std::min<uint64_t>(count, size - state.position));
        // A fault set by a test: the bytes before its position, then nothing.
        bool failing = false;
        // With 100 bytes, a fault at 40 and a read of 20 from 30, `wanted` drops to 10 and the
        // damage is noted at 40. The next read starts at 40 and fails under failFrom, or returns
        // no bytes under shortFrom. failFrom is looked at first, so it decides when both are
        // reached.
        for (const auto *faults : {&table.faults.failFrom, &table.faults.shortFrom}) {
            const auto fault = faults->find(state.path);
            if (fault == faults->end()) continue;
            if (state.position >= fault->second) {
                table.NoteDamage(state.path, false, fault->second, size);
                return faults == &table.faults.failFrom ? 1 : 0;
            }
            if (fault->second - state.position < wanted) {
                wanted = static_cast<std::size_t>(fault->second - state.position);
                failing = true;
            }
        }
        const std::ptrdiff_t got = state.node->ReadAt(state.position, buffer, wanted);
        if (got < 0) {
            table.NoteDamage(state.path, false, state.position, size);
            return 1;
        }
        // `wanted` was already cut to the stream's size, so fewer bytes than that mean damage, not
        // the end.
        if (static_cast<std::size_t>(got) < wanted || failing)
            table.NoteDamage(state.path, false, state.position + static_cast<uint64_t>(got),
                             size);
        state.position += static_cast<uint64_t>(got);
        // A std::map does not move its entries as it grows, so the pointer stays good. Handles on
        // the same path share one entry, and the maximum keeps the furthest reach.
        if (state.readExtent == nullptr) state.readExtent = &table.readExtent_[state.path];
        *state.readExtent = std::max(*state.readExtent, state.position);
        if (bytesRead != nullptr) *bytesRead = static_cast<uint32_t>(got);
        return 0;
    }

    static int32_t Seek(MppHandle handle, uint16_t mode, uint32_t offset) {
        HandleState &state = State(handle);
        ++state.table->seekCalls_;
        if (state.closed || state.node->IsStorage() || state.table->faults.failSeek) return 1;
        // Read as signed for moves from the current position or the end: 0xFFFFFFFC is -4, so from
        // 10 it leads to 6. MPP_SEEK_SET takes the same bits as unsigned.
        const int64_t displacement = static_cast<int32_t>(offset);
        int64_t target = 0;
        switch (mode) {
            case MPP_SEEK_SET: target = offset; break;
            case MPP_SEEK_CUR: target = static_cast<int64_t>(state.position) + displacement; break;
            case MPP_SEEK_END:
                target = static_cast<int64_t>(state.node->Size()) + displacement;
                break;
            default: return 1;
        }
        // A target past the end of the stream is accepted, and a read there returns no bytes. A
        // refused seek leaves the position as it was.
        if (target < 0 || target > std::numeric_limits<uint32_t>::max()) return 1;
        state.position = static_cast<uint64_t>(target);
        return 0;
    }

    static int32_t Tell(MppHandle handle, uint32_t *position) {
        HandleState &state = State(handle);
        if (state.closed || state.node->IsStorage() || state.table->faults.failTell) return 1;
        if (position == nullptr || state.position > std::numeric_limits<uint32_t>::max())
            return 1;
        *position = static_cast<uint32_t>(state.position);
        return 0;
    }

    static int32_t Query(MppHandle handle, uint32_t code, void * /*reserved*/) {
        HandleState &state = State(handle);
        if (state.closed || state.table->faults.failQuery) return 1;
        // The answer is the return code itself, so 1 stands for a stream as well as for a failed
        // query.
        if (code == MPP_QUERY_IS_STORAGE) return state.node->IsStorage() ? 0 : 1;
        return 1;
    }

    static int32_t Open(MppHandle *newHandle, uint32_t kind, const MppNameRecord *name,
                        uint32_t /*flags*/) {
        if (newHandle == nullptr || name == nullptr || name->parent == nullptr) return 1;
        *newHandle = nullptr;
        HandleState &parent = State(name->parent);
        if (parent.closed || !parent.node->IsStorage()) return 1;
        if (kind != MPP_OBJECT_STORAGE && kind != MPP_OBJECT_STREAM) return 1;
        const std::size_t length = strnlen(name->name, sizeof name->name);
        // No zero byte within the array means the name has no end, so it is refused.
        if (length == sizeof name->name) return 1;
        const std::string childName(name->name, length);
        const bool storage = kind == MPP_OBJECT_STORAGE;
        HandleTable &table = *parent.table;
        // Children of the root get no leading slash: "A", then "A/B" below it. Faults, damage and
        // read extents are all keyed by this form.
        std::string path = parent.isRoot ? childName : parent.path + "/" + childName;
        std::unique_ptr<Node> child = parent.node->OpenChild(childName, storage);
        OpenEvent event{path, storage, child != nullptr, 0};
        if (child && !storage) event.size = child->Size();
        // Logged before the outcome is acted on, so failed opens appear too, with `found` false.
        table.opens_.push_back(event);
        // A child that is simply absent is no damage; only one the directory lists but cannot open
        // is noted.
        if (!child && parent.node->Lists(childName, storage))
            table.NoteDamage(path, true, 0, 0);
        if (!child) return 1;
        *newHandle = &table.Adopt(std::move(child), std::move(path), false)->routines;
        return 0;
    }
};

HandleTable::HandleTable(std::unique_ptr<Node> root) { Adopt(std::move(root), "", true); }

// Defined here because HandleState and Record are incomplete types in the header, and their
// unique_ptrs need them whole.
HandleTable::~HandleTable() = default;

HandleTable::Record *HandleTable::Adopt(std::unique_ptr<Node> node, std::string path,
                                        bool isRoot) {
    auto record = std::make_unique<Record>();
    record->routines = MppHandleRecord{&Routines::Close, &Routines::Read, nullptr,
                                       &Routines::Seek,  &Routines::Tell, &Routines::Query,
                                       &Routines::Open};
    // States and records are allocated one by one, so the addresses handed out survive the
    // vectors' growth.
    states_.push_back(std::make_unique<HandleState>(
        HandleState{this, std::move(node), std::move(path), 0, nullptr, false, isRoot}));
    record->state = states_.back().get();
    records_.push_back(std::move(record));
    return records_.back().get();
}

void HandleTable::NoteDamage(const std::string &path, bool unopenable, uint64_t readTo,
                             uint64_t size) {
    // One entry for each path, keeping the earliest failing position: damage met at 512 and later
    // at 200 ends as 200.
    for (StreamDamage &known : damage_) {
        if (known.path != path) continue;
        known.readTo = std::min(known.readTo, readTo);
        return;
    }
    damage_.push_back({path, unopenable, false, false, readTo, size});
}

// The constructor adopts the root before anything else, so it is the first record.
MppHandle HandleTable::Root() { return &records_.front()->routines; }

std::size_t HandleTable::LiveHandles() const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [](auto &r) {
        return !r->state->isRoot && !r->state->closed;
    }));
}

}  // namespace mpphost
