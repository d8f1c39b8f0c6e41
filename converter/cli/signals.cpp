/*
 * Handles the ending signals in one of two modes, chosen by gNoting. In ending mode the handler
 * unlinks the paths in the used slots and exits; in noting mode it records the signal and writes a
 * byte to a pipe, which wakes a poll.
 */
#include "cli/signals.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mppdump {
namespace {

constexpr int kHandled[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSlots = 8;

// Fixed storage, so the handler can read the paths without allocating.
char gPaths[kSlots][PATH_MAX];
volatile sig_atomic_t gUsed[kSlots];
volatile sig_atomic_t gNoting = 0;
volatile sig_atomic_t gCaught = 0;
int gPipe[2] = {-1, -1};

void OnSignal(int signal) {
    if (gNoting != 0) {
        gCaught = signal;
        // The interrupted code may be about to read errno, which write can change.
        const int saved = errno;
        const unsigned char byte = static_cast<unsigned char>(signal);
        [[maybe_unused]] const ssize_t written = write(gPipe[1], &byte, 1);
        errno = saved;
        return;
    }
    for (int i = 0; i < kSlots; ++i)
        if (gUsed[i] != 0) unlink(gPaths[i]);
    // _exit runs no destructors or exit handlers, which could not run safely inside a signal
    // handler. SIGINT, signal 2, gives status 130.
    _exit(kSignalStatusBase + signal);
}

void Install() {
    for (const int signal : kHandled) {
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigfillset(&action.sa_mask);
        action.sa_flags = SA_RESTART;  // poll still ends at once; reads and writes carry on
        sigaction(signal, &action, nullptr);
    }
}

sigset_t Handled() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kHandled) sigaddset(&set, signal);
    return set;
}

}  // namespace

void EndOnSignals() {
    gNoting = 0;
    Install();
}

void NoteSignals() {
    // The pipe is made before gNoting is set, since the handler writes to it in that mode. It is
    // non-blocking so that a full pipe cannot stall the handler and draining ends once it is
    // empty.
    if (gPipe[0] < 0 && pipe(gPipe) == 0) {
        for (const int end : gPipe) {
            fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
            fcntl(end, F_SETFD, FD_CLOEXEC);
        }
    }
    gNoting = 1;
    Install();
}

int CaughtSignal() { return gCaught; }

int SignalPipe() { return gPipe[0]; }

void DrainSignalPipe() {
    unsigned char bytes[64];
    while (gPipe[0] >= 0 && read(gPipe[0], bytes, sizeof bytes) > 0) {
    }
}

void HoldSignals() {
    const sigset_t set = Handled();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

void ReleaseSignals() {
    const sigset_t set = Handled();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

int RemoveOnSignal(const std::string &path) {
    if (path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < kSlots; ++i) {
        if (gUsed[i] != 0) continue;
        std::memcpy(gPaths[i], path.c_str(), path.size() + 1);
        // Set after the copy, so a signal in between does not unlink a half-written path.
        gUsed[i] = 1;
        return i;
    }
    return -1;
}

void KeepOnSignal(int token) {
    if (token >= 0 && token < kSlots) gUsed[token] = 0;
}

void ForgetRemovals() {
    for (int i = 0; i < kSlots; ++i) gUsed[i] = 0;
}

}  // namespace mppdump
