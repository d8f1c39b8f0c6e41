// What the filter does when memory runs out or the host aborts a call.
#include <gtest/gtest.h>

#include <new>

#include "interface/firewall.h"
#include "interface/instance.h"
#include "output/recorder.h"

namespace {

// Runs small functions inside Guarded on an instance wired to a recorder, and checks that a failed
// allocation or an abort ends them while Guarded itself returns normally. The recorder's
// abortUnwinds chooses whether the host's abort routine throws or returns, and the outcome must be
// the same. Most tests set a flag after the abort, which must stay false.
struct Instance {
    Instance() {
        proc = VwAllocProc();
        recorder.Install(table);
        for (int id = 1; id <= MPP_SO_SLOT_COUNT; ++id)
            if (MppOutputRoutine routine = table.Get(id))
                VwSetSoRtn(static_cast<int16_t>(id), routine, proc);
        VwSetUser(recorder.UserWord(), 0, proc);
    }
    ~Instance() { VwFreeProc(proc); }
    MppProc *proc;
    mpphost::Recorder recorder;
    mpphost::OutputTable table;
};

TEST(Firewall, FailedAllocationIsReportedWithCode30AndEndsTheCall) {
    for (bool unwinds : {true, false}) {
        SCOPED_TRACE(unwinds);
        Instance instance;
        instance.recorder.abortUnwinds = unwinds;
        bool after = false;
        // -7 is the value to return on failure. The function itself would return 0, so -7 proves
        // that the failure path was taken.
        const int result = mpp::Guarded(instance.proc, -7, [&]() -> int {
            throw std::bad_alloc();
            after = true;
            return 0;
        });
        EXPECT_EQ(result, -7);
        EXPECT_FALSE(after);
        // The whole list is compared, so a second report of the same failure would fail too.
        EXPECT_EQ(instance.recorder.aborts, std::vector<uint16_t>{MPP_ABORT_NO_MEMORY});
    }
}

TEST(Firewall, AbortThatReturnsStillEndsTheCall) {
    // A host whose abort routine returns must not see the filter go on.
    Instance instance;
    instance.recorder.abortUnwinds = false;
    bool wentOn = false;
    mpp::Guarded(instance.proc, [&] {
        mpp::SOAbort(instance.proc->output, MPP_ABORT_NO_MEMORY);
        wentOn = true;
    });
    EXPECT_FALSE(wentOn);
    EXPECT_EQ(instance.recorder.aborts.size(), 1u);
}

TEST(Firewall, AbortThatUnwindsEndsTheCall) {
    Instance instance;
    bool wentOn = false;
    // The host's exception may end the guarded function but must not come out of Guarded.
    EXPECT_NO_THROW(mpp::Guarded(instance.proc, [&] {
        mpp::SOAbort(instance.proc->output, MPP_ABORT_NO_MEMORY);
        wentOn = true;
    }));
    EXPECT_FALSE(wentOn);
}

TEST(Firewall, AbortWithoutAnAbortRoutineEndsTheCall) {
    // No routine is installed here, so nothing on the host's side can stop the function; SOAbort
    // has to end it by itself.
    MppProc *proc = VwAllocProc();
    bool wentOn = false;
    mpp::Guarded(proc, [&] {
        mpp::SOAbort(proc->output, MPP_ABORT_NO_MEMORY);
        wentOn = true;
    });
    EXPECT_FALSE(wentOn);
    VwFreeProc(proc);
}

}  // namespace
