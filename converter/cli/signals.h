// SIGINT, SIGTERM and SIGHUP. A conversion ends at once with status
// 128+signal, its temporary files removed (the handler unlinks paths set
// aside beforehand: nothing in it allocates or locks). A batch notes the
// signal instead and ends its children itself. A signal that was ignored
// when mppdump started (nohup) stays ignored.
#pragma once

#include <string>

namespace mppdump {

inline constexpr int kSignalStatusBase = 128;

// The signals end the process, removing the files set aside.
void EndOnSignals();
// The signals are noted: CaughtSignal() tells the last one, and
// SignalPipe() becomes readable. For a batch's parent.
void NoteSignals();
int CaughtSignal();
int SignalPipe();
// Reads what the signals wrote to SignalPipe(), so that poll waits again.
void DrainSignalPipe();

// Keeps the signals from arriving while a child process is made, and lets
// them arrive again.
void HoldSignals();
void ReleaseSignals();

// A file removed when a signal ends the process; returns a token for
// KeepOnSignal, or -1 when no more can be set aside.
int RemoveOnSignal(const std::string &path);
void KeepOnSignal(int token);
// Sets aside none: for a child process, whose parent's files are not its own.
void ForgetRemovals();

}  // namespace mppdump
