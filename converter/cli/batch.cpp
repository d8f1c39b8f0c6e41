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
#include "cli/report.h"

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
    std::vector<Outcome> outcomes(jobs.size());
    std::vector<Running> running;
    std::size_t next = 0;
    jobsAtOnce = std::max(1u, jobsAtOnce);
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && running.size() < jobsAtOnce) {
            int pipeEnds[2];
            std::cout.flush();
            std::cerr.flush();
            if (pipe(pipeEnds) != 0) break;
            const pid_t pid = fork();
            if (pid == 0) {
                close(pipeEnds[0]);
                dup2(pipeEnds[1], STDERR_FILENO);
                close(pipeEnds[1]);
                for (const Running &r : running) close(r.fd);
                RunChild(jobs[next], directory, options);
            }
            close(pipeEnds[1]);
            if (pid < 0) {
                close(pipeEnds[0]);
                outcomes[next] = {kFilterFailure, "mppdump: " + jobs[next].input + ": cannot start a process"};
                progress.Message(outcomes[next].messages);
                progress.Done(true);
                ++next;
                continue;
            }
            running.push_back({pid, pipeEnds[0], next++, {}});
        }
        if (running.empty()) break;
        std::vector<pollfd> watched;
        for (const Running &r : running) watched.push_back({r.fd, POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) break;
        for (std::size_t i = running.size(); i-- > 0;) {
            if (watched[i].revents == 0) continue;
            Running &r = running[i];
            char buffer[4096];
            const ssize_t got = read(r.fd, buffer, sizeof buffer);
            if (got > 0) {
                r.messages.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            close(r.fd);
            int raw = 0;
            while (waitpid(r.pid, &raw, 0) < 0 && errno == EINTR) {
            }
            Outcome &outcome = outcomes[r.job];
            outcome.messages = r.messages;
            outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : kFilterFailure;
            if (!WIFEXITED(raw))
                outcome.messages += "mppdump: " + jobs[r.job].input + ": the conversion stopped (signal " +
                                    std::to_string(WIFSIGNALED(raw) ? WTERMSIG(raw) : 0) + ")\n";
            progress.Message(outcome.messages);
            progress.Done(!WasRead(outcome.status));
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    progress.Finish();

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

}  // namespace mppdump
