// What every fuzz target shares: the loaded filter, and reading a document
// through it over any compound file or tree with the checks a fuzz run
// stops on (a read that does not end, handles left open or closed twice).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "storage/diagnostics.h"
#include "reading/read_file.h"
#include "loader/filter_library.h"
#include "storage/compound_file.h"
#include "storage/memory_node.h"
#include "storage/storage_tree.h"

namespace mppfuzz {

// The most filter calls a fuzz input's document may take: far more than any
// input of the targets' sizes holds records.
inline constexpr long kMaxCalls = 200000;

// The filter, loaded through the real loader once: its coverage counters
// must stay mapped for the whole run.
inline const mpphost::FilterLibrary &Filter() {
    static const std::unique_ptr<mpphost::FilterLibrary> library = [] {
        std::string error;
        auto loaded = mpphost::FilterLibrary::Load(mpphost::FilterLibrary::DefaultPath(), error);
        if (!loaded) __builtin_trap();
        return loaded;
    }();
    return *library;
}

// Reads `file` as a host does and stops the run on what must never happen
// whatever the bytes.
inline mpphost::ReadResult ReadChecked(mpphost::CompoundFile file, mpphost::ReadOptions options) {
    mpphost::DocumentSink sink;
    options.loadedFilter = &Filter();
    if (options.sink == nullptr) options.sink = &sink;
    options.maxCalls = kMaxCalls;
    const mpphost::ReadResult result = mpphost::ReadCompound(std::move(file), "fuzz.mpp", options);
    // libgsf's warnings are kept by the host for a tool to show; a run
    // leaves none behind, or they would pile up over millions of runs and
    // every run would look to libFuzzer as if it leaked.
    mpphost::ClearLibraryMessages();
    // The filter may refuse a file; once it took one it must deliver it to
    // its end, without stopping, giving up or reading on for ever.
    if (result.outcome == mpphost::ReadOutcome::FilterFailure &&
        result.message.rfind("the filter refused", 0) != 0)
        __builtin_trap();
    if (result.unreleasedHandles != 0 || result.badCloses != 0) __builtin_trap();
    return result;
}

// A compound file over a tree in memory.
inline mpphost::CompoundFile TreeFile(mpphost::TreeEntry tree) {
    mpphost::CompoundFile file;
    file.root = mpphost::MemoryRoot(std::make_shared<const mpphost::TreeEntry>(std::move(tree)));
    return file;
}

}  // namespace mppfuzz
