#include "cli/batch.h"

#include <poll.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>

#include "cli/output_file.h"
#include "pipeline/report.h"

namespace mppdump {
namespace {

namespace fs = std::filesystem;

bool IsSchedule(const fs::path &path) { return strcasecmp(path.extension().c_str(), ".mpp") == 0; }

// `wanted` with "-2", "-3" ... before its extension until no job has it.
std::string Unique(const fs::path &wanted, std::set<std::string> &taken) {
    fs::path name = wanted;
    for (int n = 2; !taken.insert(name.string()).second; ++n) {
        name = wanted;
        name.replace_filename(wanted.stem().string() + "-" + std::to_string(n) +
                              wanted.extension().string());
    }
    return name.string();
}

struct Running {
    pid_t pid;
    int fd;  // the child's standard error
    std::size_t job;
    std::string messages;
};

struct Outcome {
    int status = 0;
    std::string messages;
};

// In the child: convert one job into its output file and exit with its
// status. Nothing of the parent's buffers or exit handlers runs here.
[[noreturn]] void RunChild(const BatchJob &job, const std::string &directory,
                           const ConversionOptions &options) {
    int status = kOutputFailure;
    {
        const fs::path target = fs::path(directory) / job.output;
        std::error_code error;
        fs::create_directories(target.parent_path(), error);
        OutputFile file(target.string());
        if (!file.Opened()) {
            std::cerr << "mppdump: cannot write " << target.string() << "\n";
        } else {
            status = Convert(job.input, job.input, options, file.Stream(), std::cerr);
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

std::string OneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    for (char &c : text)
        if (c == '\n') c = ' ';
    return text;
}

class Progress {
public:
    Progress(std::size_t total, bool shown) : total_(total), shown_(shown) {}
    void Message(const std::string &text) {
        if (text.empty()) return;
        std::cerr << (shown_ ? "\r\033[K" : "") << text;
        if (text.back() != '\n') std::cerr << "\n";
        Draw();
    }
    void Done(bool failed) {
        ++done_;
        failed_ += failed;
        Draw();
    }
    void Finish() {
        if (shown_) std::cerr << "\r\033[K";
    }

private:
    void Draw() {
        if (!shown_) return;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        char line[160];
        std::snprintf(line, sizeof line, "\r\033[K%zu/%zu done, %zu failed, %.1f files/s", done_, total_,
                      failed_, seconds > 0 ? static_cast<double>(done_) / seconds : 0.0);
        std::cerr << line << std::flush;
    }

    std::size_t total_, done_ = 0, failed_ = 0;
    bool shown_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

std::vector<BatchJob> ListJobs(const std::vector<std::string> &inputs, const std::string &extension,
                               const std::string &stdinCopy, std::vector<std::string> &problems) {
    std::vector<BatchJob> jobs;
    std::set<std::string> taken;
    auto add = [&](const std::string &input, fs::path output) {
        output.replace_extension(extension);
        jobs.push_back({input, Unique(output, taken)});
    };
    for (const std::string &input : inputs) {
        if (input == "-") {
            add(stdinCopy, "stdin");
            continue;
        }
        std::error_code error;
        if (!fs::is_directory(input, error)) {
            add(input, fs::path(input).filename());
            continue;
        }
        std::vector<fs::path> found;
        fs::recursive_directory_iterator walk(input, fs::directory_options::skip_permission_denied, error);
        if (error) {
            problems.push_back("mppdump: " + input + ": cannot read the folder: " + error.message());
            continue;
        }
        for (; walk != fs::recursive_directory_iterator(); walk.increment(error)) {
            if (error) {
                problems.push_back("mppdump: " + input + ": " + error.message());
                break;
            }
            std::error_code kind;
            if (walk->is_regular_file(kind) && IsSchedule(walk->path())) found.push_back(walk->path());
        }
        std::sort(found.begin(), found.end());
        for (const fs::path &path : found) add(path.string(), path.lexically_relative(input));
    }
    return jobs;
}

namespace {

// The conversions of a batch, each run by a child process whose standard
// error comes back through a pipe, `atOnce` of them at a time.
class Children {
public:
    Children(const std::vector<BatchJob> &jobs, const std::string &directory, unsigned atOnce,
             const ConversionOptions &options, Progress &progress)
        : jobs_(jobs), directory_(directory), atOnce_(std::max(1u, atOnce)), options_(options),
          progress_(progress), outcomes_(jobs.size()) {}

    // Runs every job; what became of each, in the order of the jobs.
    std::vector<Outcome> Run() {
        while (next_ < jobs_.size() || !running_.empty()) {
            StartMore();
            if (running_.empty() || !Wait()) break;
        }
        return std::move(outcomes_);
    }

private:
    // Starts jobs until `atOnce_` run or none is left.
    void StartMore() {
        while (next_ < jobs_.size() && running_.size() < atOnce_) {
            int pipeEnds[2];
            std::cout.flush();
            std::cerr.flush();
            if (pipe(pipeEnds) != 0) return;
            const pid_t pid = fork();
            if (pid == 0) {
                close(pipeEnds[0]);
                dup2(pipeEnds[1], STDERR_FILENO);
                close(pipeEnds[1]);
                for (const Running &r : running_) close(r.fd);
                RunChild(jobs_[next_], directory_, options_);
            }
            close(pipeEnds[1]);
            if (pid < 0) {
                close(pipeEnds[0]);
                const std::size_t job = next_++;
                Finished(job, {kFilterFailure, "mppdump: " + jobs_[job].input + ": cannot start a process"});
                continue;
            }
            running_.push_back({pid, pipeEnds[0], next_++, {}});
        }
    }

    // Reads what the children write until one or more end; false when
    // they cannot be watched.
    bool Wait() {
        std::vector<pollfd> watched;
        for (const Running &r : running_) watched.push_back({r.fd, POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) return false;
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

    // A child whose standard error closed: its exit status, or the signal
    // that stopped it.
    void Reap(Running &r) {
        close(r.fd);
        int raw = 0;
        while (waitpid(r.pid, &raw, 0) < 0 && errno == EINTR) {
        }
        Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : kFilterFailure, r.messages};
        if (!WIFEXITED(raw))
            outcome.messages += "mppdump: " + jobs_[r.job].input + ": the conversion stopped (signal " +
                                std::to_string(WIFSIGNALED(raw) ? WTERMSIG(raw) : 0) + ")\n";
        Finished(r.job, std::move(outcome));
    }

    void Finished(std::size_t job, Outcome outcome) {
        outcomes_[job] = std::move(outcome);
        progress_.Message(outcomes_[job].messages);
        progress_.Done(!WasRead(outcomes_[job].status));
    }

    const std::vector<BatchJob> &jobs_;
    const std::string &directory_;
    const unsigned atOnce_;
    const ConversionOptions &options_;
    Progress &progress_;
    std::vector<Outcome> outcomes_;
    std::vector<Running> running_;
    std::size_t next_ = 0;
};

// Writes failures.txt (the folders that could not be read, then each file
// not converted or read with damage: its path, exit status and messages)
// and the summary line; the batch's exit status.
int Summarize(const std::vector<BatchJob> &jobs, const std::vector<std::string> &problems,
              const std::vector<Outcome> &outcomes, const std::string &directory) {
    // Files read with damage are converted but listed too, apart from the
    // failures in the summary: their outputs lack what could not be read.
    std::size_t failed = problems.size(), damaged = 0;
    const fs::path listPath = fs::path(directory) / kFailureList;
    OutputFile list(listPath.string());
    for (const std::string &problem : problems) list.Stream() << OneLine(problem) << "\n";
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (outcomes[i].status == kOk) continue;
        ++(outcomes[i].status == kDamaged ? damaged : failed);
        const std::string reason = OneLine(outcomes[i].messages);
        list.Stream() << jobs[i].input << "\t" << outcomes[i].status << "\t"
                      << (reason.empty() ? "failed" : reason) << "\n";
    }
    if (!list.Commit()) std::cerr << "mppdump: cannot write " << listPath.string() << "\n";
    std::cerr << "mppdump: " << jobs.size() << (jobs.size() == 1 ? " schedule: " : " schedules: ")
              << jobs.size() - (failed - problems.size()) << " converted";
    if (damaged != 0) std::cerr << " (" << damaged << " of them damaged)";
    std::cerr << ", " << failed << " failed";
    if (failed + damaged != 0) std::cerr << " (listed in " << listPath.string() << ")";
    std::cerr << "\n";
    return failed + damaged == 0 ? kOk : kSomeFailed;
}

}  // namespace

int RunBatch(const std::vector<BatchJob> &jobs, const std::vector<std::string> &problems,
             const std::string &directory, unsigned jobsAtOnce, const ConversionOptions &options) {
    std::error_code error;
    fs::create_directories(directory, error);
    if (!fs::is_directory(directory, error)) {
        std::cerr << "mppdump: cannot make the output folder " << directory << "\n";
        return kOutputFailure;
    }
    Progress progress(jobs.size(), isatty(STDERR_FILENO) != 0);
    for (const std::string &problem : problems) progress.Message(problem);
    const std::vector<Outcome> outcomes = Children(jobs, directory, jobsAtOnce, options, progress).Run();
    progress.Finish();
    return Summarize(jobs, problems, outcomes, directory);
}

}  // namespace mppdump
