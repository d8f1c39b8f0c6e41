#include "cli/children.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>

#include "cli/output_file.h"
#include "cli/signals.h"
#include "pipeline/report.h"

namespace mppdump {
namespace {

namespace fs = std::filesystem;

// How long a child told to end is given before it is killed.
constexpr std::chrono::seconds kGrace{10};

// In the child: convert one job into its output file and exit with its
// status. Nothing of the parent's buffers or exit handlers runs here, and
// none of the parent's files is the child's to remove.
[[noreturn]] void RunChild(const BatchJob &job, const ChildSettings &settings) {
    ForgetRemovals();
    EndOnSignals();
    ReleaseSignals();
    int status = kOutputFailure;
    {
        const fs::path target = fs::path(settings.directory) / job.output;
        std::error_code error;
        fs::create_directories(target.parent_path(), error);
        const std::string refused = OutputRefusal(target.string(), settings.inputs);
        if (!refused.empty()) {
            std::cerr << "mppdump: cannot write " << target.string() << ": " << refused << "\n";
            status = kOutputRefused;
        } else if (OutputFile file(target.string()); !file.Opened()) {
            std::cerr << "mppdump: cannot write " << target.string() << "\n";
        } else {
            ConversionOptions options = settings.options;
            if (job.name != job.input) options.fileName = job.name;
            status = Convert(job.input, job.name, options, file.Stream(), std::cerr);
            if (WasRead(status) && !file.Commit()) {
                std::cerr << "mppdump: cannot write " << target.string() << "\n";
                status = kOutputFailure;
            }
        }
    }
    std::cerr.flush();
    std::cout.flush();
    _exit(status);
}

// The temporary files (the output's name and six characters) a child
// killed before it could remove them leaves beside its output.
void RemoveTemporaries(const fs::path &target) {
    const std::string prefix = target.filename().string() + ".";
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            fs::remove(entry.path(), error);
    }
}

}  // namespace

std::vector<Outcome> Children::Run() {
    while (next_ < jobs_.size() || !running_.empty()) {
        if (signal_ == 0) StartMore();
        if (running_.empty() || !Wait()) break;
    }
    return std::move(outcomes_);
}

// Starts jobs until `atOnce` run or none is left.
void Children::StartMore() {
    while (next_ < jobs_.size() && running_.size() < std::max(1u, settings_.atOnce)) {
        int pipeEnds[2];
        std::cout.flush();
        std::cerr.flush();
        if (pipe(pipeEnds) != 0) return;
        HoldSignals();
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            dup2(pipeEnds[1], STDERR_FILENO);
            close(pipeEnds[1]);
            for (const Running &r : running_) close(r.fd);
            RunChild(jobs_[next_], settings_);
        }
        ReleaseSignals();
        close(pipeEnds[1]);
        if (pid < 0) {
            close(pipeEnds[0]);
            const std::size_t job = next_++;
            Finished(job, {kFilterFailure, "mppdump: " + jobs_[job].name + ": cannot start a process", true});
            continue;
        }
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(settings_.timeout);
        running_.push_back({pid, pipeEnds[0], next_++, {}, deadline});
        if (CaughtSignal() != 0) return;
    }
}

// Reads what the children write until one or more end, a signal comes or
// a child's time is up; false when they cannot be watched.
bool Children::Wait() {
    std::vector<pollfd> watched;
    for (const Running &r : running_) watched.push_back({r.fd, POLLIN, 0});
    watched.push_back({SignalPipe(), POLLIN, 0});
    const int ready = poll(watched.data(), watched.size(), WaitMilliseconds());
    if (ready < 0 && errno != EINTR) return false;
    DrainSignalPipe();
    if (CaughtSignal() != 0 && signal_ == 0) Stop(CaughtSignal());
    EnforceDeadlines();
    if (ready <= 0) return true;
    for (std::size_t i = running_.size(); i-- > 0;) {
        if (watched[i].revents == 0) continue;
        Running &r = running_[i];
        char buffer[4096];
        const ssize_t got = read(r.fd, buffer, sizeof buffer);
        if (got > 0) {
            r.messages.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        Reap(r);
        running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return true;
}

// Until the nearest deadline of a running child; -1: none.
int Children::WaitMilliseconds() const {
    auto nearest = Clock::time_point::max();
    for (const Running &r : running_)
        if (!r.killed) nearest = std::min(nearest, r.deadline);
    if (nearest == Clock::time_point::max()) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(nearest - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left + 1, 0, 60000));
}

// The batch got `signal`: every child gets it too (and SIGCONT, should it
// be stopped), and no other starts.
void Children::Stop(int signal) {
    signal_ = signal;
    for (Running &r : running_) {
        kill(r.pid, signal);
        kill(r.pid, SIGCONT);
        r.stopped = true;
        r.deadline = Clock::now() + kGrace;
    }
}

// A child past its time is told to end; one that does not, within the
// grace, is killed.
void Children::EnforceDeadlines() {
    const Clock::time_point now = Clock::now();
    for (Running &r : running_) {
        if (r.killed || now < r.deadline) continue;
        if (!r.timedOut && !r.stopped) {
            r.timedOut = true;
            kill(r.pid, SIGTERM);
            kill(r.pid, SIGCONT);
            r.deadline = now + kGrace;
        } else {
            kill(r.pid, SIGKILL);
            r.killed = true;
        }
    }
}

// A child whose standard error closed: its exit status, the timeout that
// ended it, or the signal that stopped it.
void Children::Reap(Running &r) {
    close(r.fd);
    int raw = 0;
    while (waitpid(r.pid, &raw, 0) < 0 && errno == EINTR) {
    }
    const BatchJob &job = jobs_[r.job];
    if (WIFSIGNALED(raw)) RemoveTemporaries(fs::path(settings_.directory) / job.output);
    Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : kFilterFailure, r.messages, !r.stopped};
    if (r.timedOut) {
        outcome.status = kTimedOut;
        outcome.messages +=
            "mppdump: " + job.name + ": timed out after " + std::to_string(settings_.timeout) + " s (--timeout)\n";
    } else if (!WIFEXITED(raw)) {
        outcome.messages += "mppdump: " + job.name + ": the conversion stopped (signal " +
                            std::to_string(WIFSIGNALED(raw) ? WTERMSIG(raw) : 0) + ")\n";
    }
    Finished(r.job, std::move(outcome));
}

void Children::Finished(std::size_t job, Outcome outcome) {
    outcomes_[job] = std::move(outcome);
    if (outcomes_[job].finished) done_(outcomes_[job]);
}

}  // namespace mppdump
