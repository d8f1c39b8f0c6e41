// Loading the filter as a host does: dlopen the library, ask VwGetRtns for
// the routine table, and make every further call through that table.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "mppfilter/mppfilter.h"

namespace mpphost {

// The routines of the table, typed.
struct FilterRoutines {
    MppVwStreamOpenFn streamOpen = nullptr;
    MppVwStreamSectionFn streamSection = nullptr;
    MppVwStreamReadFn streamRead = nullptr;
    MppVwStreamTellFn streamTell = nullptr;
    MppVwStreamSeekFn streamSeek = nullptr;
    MppVwGetInfoFn getInfo = nullptr;
    MppVwGetDataFn getData = nullptr;
    MppVwSetDataFn setData = nullptr;
    MppVwLocalUpFn localUp = nullptr;
    MppVwLocalDownFn localDown = nullptr;
    MppVwAllocProcFn allocProc = nullptr;
    MppVwFreeProcFn freeProc = nullptr;
    MppVwSetUserFn setUser = nullptr;
    MppVwSetSoRtnFn setSoRtn = nullptr;
    MppVwStreamCloseFn streamClose = nullptr;
    MppVwStreamReadRecordFn streamReadRecord = nullptr;
    MppVwDoSpecialFn doSpecial = nullptr;
};

class FilterLibrary {
public:
    // The interface version this host announces.
    static constexpr uint16_t kHostVersion = 29;

    // Loads the library at `path`; null with `error` set when it cannot.
    static std::unique_ptr<FilterLibrary> Load(const std::string &path, std::string &error);
    // The environment variable that names the filter to load instead of the
    // default one.
    static constexpr const char *kPathVariable = "MPPFILTER_LIBRARY";

    // The filter this host loads unless told otherwise: the file named by
    // $MPPFILTER_LIBRARY when it is set and not empty, else PathBesideHost of
    // the file this host library was loaded from.
    static std::string DefaultPath();
    // The filter that goes with the host library at `hostFile`: the one in
    // the build tree for the host in the build tree (or when `hostFile` is
    // empty), else the filter in the host's own folder by its soname, where
    // both are installed.
    static std::string PathBesideHost(const std::filesystem::path &hostFile);

    ~FilterLibrary();
    FilterLibrary(const FilterLibrary &) = delete;
    FilterLibrary &operator=(const FilterLibrary &) = delete;

    const FilterRoutines &Routines() const { return routines_; }
    // Calls VwGetRtns again with another interface version, into `table`.
    void GetRoutineTable(MppRoutine (&table)[MPP_RTN_TABLE_SIZE], uint16_t version) const;

private:
    explicit FilterLibrary(void *handle) : handle_(handle) {}

    void *handle_;
    void (*getRtns_)(MppRoutine *, uint16_t) = nullptr;
    FilterRoutines routines_;
};

}  // namespace mpphost
