/*
 * Finds the filter's shared library, loads it and turns its untyped routine table into typed
 * pointers. DefaultPath chooses a file, and Load opens it, asks VwGetRtns for the table and hands
 * out an object only if the required routines are there. That object owns the library handle, so
 * the pointers from Routines() are good only while it lives.
 */
#include "loader/filter_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace mpphost {
namespace {

// Deduces the routine's type from the target field, so the slot index in each call below must
// match the field: a mismatch would still compile.
template <typename Fn>
void Take(Fn &target, MppRoutine entry) {
    target = reinterpret_cast<Fn>(entry);
}

// An object of this library, whose address tells dladdr which file the
// library was loaded from.
const char kHostAnchor = 0;

// The file this host library was loaded from; empty if dladdr cannot say.
std::filesystem::path HostLibraryFile() {
    Dl_info info{};
    if (dladdr(&kHostAnchor, &info) == 0 || info.dli_fname == nullptr) return {};
    return info.dli_fname;
}

}  // namespace

std::string FilterLibrary::DefaultPath() {
    // A variable that is set but empty counts as not set.
    if (const char *chosen = std::getenv(kPathVariable); chosen != nullptr && *chosen != '\0')
        return chosen;
    return PathBesideHost(HostLibraryFile());
}

std::string FilterLibrary::PathBesideHost(const std::filesystem::path &hostFile) {
    // The host built in the build tree uses the filter built there: the two
    // lie in folders of their own.
    std::error_code error;
    // With the error code, equivalent returns false instead of throwing when a folder does not
    // exist, as when the build tree is gone; the installed path is then used.
    if (hostFile.empty() ||
        std::filesystem::equivalent(hostFile.parent_path(), MPP_HOST_BUILD_DIR, error))
        return MPP_FILTER_BUILD_PATH;
    // Installed, both libraries are in one folder, wherever it was moved.
    return (hostFile.parent_path() / MPP_FILTER_SONAME).string();
}

std::unique_ptr<FilterLibrary> FilterLibrary::Load(const std::string &path, std::string &error) {
    // RTLD_NOW makes unresolved symbols fail here, with a message, and not in the middle of a
    // document.
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char *why = dlerror();
        error = why != nullptr ? why : "cannot load " + path;
        return nullptr;
    }
    // From here the object owns the handle, so the early returns below also close the library.
    std::unique_ptr<FilterLibrary> library(new FilterLibrary(handle));
    void *symbol = dlsym(handle, "VwGetRtns");
    if (symbol == nullptr) {
        error = path + " has no VwGetRtns";
        return nullptr;
    }
    library->getRtns_ = reinterpret_cast<void (*)(MppRoutine *, uint16_t)>(symbol);
    // Starts as all nulls, so a slot the filter leaves alone is seen as missing by the check
    // below.
    MppRoutine table[MPP_RTN_TABLE_SIZE] = {};
    library->GetRoutineTable(table, kHostVersion);
    FilterRoutines &r = library->routines_;
    Take(r.streamOpen, table[MPP_RTN_STREAM_OPEN]);
    Take(r.streamSection, table[MPP_RTN_STREAM_SECTION]);
    Take(r.streamRead, table[MPP_RTN_STREAM_READ]);
    Take(r.streamTell, table[MPP_RTN_STREAM_TELL]);
    Take(r.streamSeek, table[MPP_RTN_STREAM_SEEK]);
    Take(r.getInfo, table[MPP_RTN_GET_INFO]);
    Take(r.getData, table[MPP_RTN_GET_DATA]);
    Take(r.setData, table[MPP_RTN_SET_DATA]);
    Take(r.localUp, table[MPP_RTN_LOCAL_UP]);
    Take(r.localDown, table[MPP_RTN_LOCAL_DOWN]);
    Take(r.allocProc, table[MPP_RTN_ALLOC_PROC]);
    Take(r.freeProc, table[MPP_RTN_FREE_PROC]);
    Take(r.setUser, table[MPP_RTN_SET_USER]);
    Take(r.setSoRtn, table[MPP_RTN_SET_SO_RTN]);
    Take(r.streamClose, table[MPP_RTN_STREAM_CLOSE]);
    Take(r.streamReadRecord, table[MPP_RTN_STREAM_READ_RECORD]);
    Take(r.doSpecial, table[MPP_RTN_DO_SPECIAL]);
    // streamTell, streamSeek, streamReadRecord and doSpecial are not required here, so they can be
    // null in a loaded library and need a test before use.
    if (!r.streamOpen || !r.streamSection || !r.streamRead || !r.getInfo || !r.getData ||
        !r.setData || !r.localUp || !r.localDown || !r.allocProc || !r.freeProc ||
        !r.setUser || !r.setSoRtn || !r.streamClose) {
        error = path + " gave an incomplete routine table";
        return nullptr;
    }
    return library;
}

FilterLibrary::~FilterLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
}

void FilterLibrary::GetRoutineTable(MppRoutine (&table)[MPP_RTN_TABLE_SIZE],
                                    uint16_t version) const {
    getRtns_(table, version);
}

}  // namespace mpphost
