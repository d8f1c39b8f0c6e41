// The conversions of a batch, each run by a child process whose standard
// error comes back through a pipe, several at a time. A child past its
// time is stopped (SIGTERM, then SIGKILL) and its file counted as timed
// out; a signal to the batch goes on to every child, and the batch waits
// for them to end before it ends itself.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "cli/batch.h"
#include "cli/output_safety.h"

namespace mppdump {

struct Outcome {
    int status = 0;
    std::string messages;
    bool finished = false;  // false: never started, or stopped by a signal to the batch
};

struct ChildSettings {
    std::string directory;    // where the outputs go
    unsigned atOnce = 1;      // children at a time
    unsigned timeout = 300;   // seconds each child is given
    ConversionOptions options;
    InputFiles inputs;        // no output may replace one of them
};

class Children {
public:
    using Done = std::function<void(const Outcome &)>;
    Children(const std::vector<BatchJob> &jobs, const ChildSettings &settings, Done done)
        : jobs_(jobs), settings_(settings), done_(std::move(done)), outcomes_(jobs.size()) {}

    // Runs every job (or, after a signal, none more); what became of each,
    // in the order of the jobs.
    std::vector<Outcome> Run();
    // The signal that stopped the batch; 0 when none did.
    int Signal() const { return signal_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Running {
        pid_t pid;
        int fd;  // the child's standard error
        std::size_t job;
        std::string messages;
        Clock::time_point deadline;
        bool timedOut = false, stopped = false, killed = false;
    };

    void StartMore();
    bool Wait();
    int WaitMilliseconds() const;
    void Stop(int signal);
    void EnforceDeadlines();
    void Reap(Running &r);
    void Finished(std::size_t job, Outcome outcome);

    const std::vector<BatchJob> &jobs_;
    const ChildSettings &settings_;
    Done done_;
    std::vector<Outcome> outcomes_;
    std::vector<Running> running_;
    std::size_t next_ = 0;
    int signal_ = 0;
};

}  // namespace mppdump
