/*
 * Turns a mixed list of files and folders into conversion jobs, runs them in child processes and
 * reports how they went. ListJobs settles the order of the jobs and their output names; RunBatch
 * checks the output folder and hands the jobs to Children, whose callback feeds the progress line.
 * Outcomes come back in the order of the jobs, so Summarize pairs the two lists by index. Folder
 * problems travel beside the jobs and count as failures in both the summary and the exit status.
 */
#include "cli/batch.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>

#include "cli/children.h"
#include "cli/output_file.h"
#include "cli/output_safety.h"
#include "cli/signals.h"
#include "pipeline/report.h"

namespace mppdump {
namespace {

namespace fs = std::filesystem;

// Case is ignored, so PLAN.MPP counts; only the last extension is compared, so plan.mpp.bak does
// not.
bool IsSchedule(const fs::path &path) { return strcasecmp(path.extension().c_str(), ".mpp") == 0; }

// `wanted` with "-2", "-3" ... before its extension until no job has it.
std::string Unique(const fs::path &wanted, std::set<std::string> &taken) {
    // insert() both tests a name and claims it. Each try starts again from `wanted`, so a third
    // a/plan.csv becomes a/plan-3.csv, not a/plan-2-3.csv.
    fs::path name = wanted;
    for (int n = 2; !taken.insert(name.string()).second; ++n) {
        name = wanted;
        name.replace_filename(wanted.stem().string() + "-" + std::to_string(n) +
                              wanted.extension().string());
    }
    return name.string();
}

// Keeps each entry of the failure list on one line: "a\nb\n" becomes "a b".
std::string OneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    for (char &c : text)
        if (c == '\n') c = ' ';
    return text;
}

// A status line redrawn in place: a message erases it, takes its row, and the status is drawn
// again below. With `shown` false, messages pass through without escape codes.
class Progress {
public:
    Progress(std::size_t total, bool shown) : total_(total), shown_(shown) {}
    void Message(const std::string &text) {
        if (text.empty()) return;
        std::cerr << (shown_ ? "\r\033[K" : "") << text;
        // Draw begins by erasing the current row, which would wipe out a message left without its
        // line end.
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
        // The rate is an average since construction; the test for zero below avoids a division by
        // zero on an immediate draw.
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
    // The extension is replaced before Unique compares names, because plan.mpp and plan.MPP
    // collide only then. `taken` spans all inputs, so files from different folders are kept apart
    // too.
    auto add = [&](const std::string &input, fs::path output, const std::string &name) {
        output.replace_extension(extension);
        jobs.push_back({input, Unique(output, taken), name});
    };
    for (const std::string &input : inputs) {
        if (input == "-") {
            add(stdinCopy, "stdin", "-");
            continue;
        }
        std::error_code error;
        // A path that does not exist is no directory either, so it becomes a job and is left to
        // its conversion.
        if (!fs::is_directory(input, error)) {
            add(input, fs::path(input).filename(), input);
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
        // Directory order is unspecified; sorting keeps the job order, and with it the numbered
        // suffixes, repeatable.
        std::sort(found.begin(), found.end());
        // Subfolders are kept below the output folder, whereas a file given by itself goes to its
        // top.
        for (const fs::path &path : found) add(path.string(), path.lexically_relative(input), path.string());
    }
    return jobs;
}

namespace {

// Writes failures.txt (the folders that could not be read, then each file
// not converted or read with damage: its name, exit status and messages)
// and the summary line; the batch's exit status. After a signal, only the
// files whose conversion ended are counted and listed.
int Summarize(const std::vector<BatchJob> &jobs, const std::vector<std::string> &problems,
              const std::vector<Outcome> &outcomes, const std::string &directory, int signal) {
    // Files read with damage are converted but listed too, apart from the
    // failures in the summary: their outputs lack what could not be read.
    std::size_t failed = problems.size(), damaged = 0, finished = 0;
    const fs::path listPath = fs::path(directory) / kFailureList;
    OutputFile list(listPath.string());
    for (const std::string &problem : problems) list.Stream() << OneLine(problem) << "\n";
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (!outcomes[i].finished) continue;
        ++finished;
        if (outcomes[i].status == kOk) continue;
        ++(outcomes[i].status == kDamaged ? damaged : failed);
        const std::string reason = OneLine(outcomes[i].messages);
        list.Stream() << jobs[i].name << "\t" << outcomes[i].status << "\t"
                      << (reason.empty() ? "failed" : reason) << "\n";
    }
    if (!list.Commit()) std::cerr << "mppdump: cannot write " << listPath.string() << "\n";
    std::cerr << "mppdump: ";
    if (signal != 0)
        std::cerr << "stopped by signal " << signal << " after " << finished << " of " << jobs.size() << ": ";
    // `failed` began with the folder problems, which are not schedules, so they are taken out
    // again. With 1 problem, 10 finished and 2 of those failed, 10 - (3 - 1) gives 8 converted,
    // damaged ones included.
    std::cerr << finished << (finished == 1 ? " schedule: " : " schedules: ")
              << finished - (failed - problems.size()) << " converted";
    if (damaged != 0) std::cerr << " (" << damaged << " of them damaged)";
    std::cerr << ", " << failed << " failed";
    if (failed + damaged != 0) std::cerr << " (listed in " << listPath.string() << ")";
    std::cerr << "\n";
    // A signal outranks failures: SIGTERM, 15, gives 143.
    if (signal != 0) return kSignalStatusBase + signal;
    return failed + damaged == 0 ? kOk : kSomeFailed;
}

}  // namespace

int RunBatch(const std::vector<BatchJob> &jobs, const std::vector<std::string> &problems,
             const std::string &directory, const BatchSettings &batch, const ConversionOptions &options) {
    // Asked before anything is created, so a refused path leaves no new folders behind.
    if (const std::string refused = FolderRefusal(directory); !refused.empty()) {
        std::cerr << "mppdump: cannot write into " << directory << ": " << refused << "\n";
        return kOutputRefused;
    }
    std::error_code error;
    fs::create_directories(directory, error);
    // create_directories also returns false for a folder that already exists, so the folder itself
    // is tested.
    if (!fs::is_directory(directory, error)) {
        std::cerr << "mppdump: cannot make the output folder " << directory << "\n";
        return kOutputFailure;
    }
    ChildSettings settings{directory, batch.jobsAtOnce, batch.timeout, options, {}};
    // Must be complete before the check below and before any child checks its own output against
    // it. Children holds references to `jobs` and `settings`, so both must outlive it.
    for (const BatchJob &job : jobs) settings.inputs.Add(job.input);
    const std::string listPath = (fs::path(directory) / kFailureList).string();
    if (const std::string refused = OutputRefusal(listPath, settings.inputs); !refused.empty()) {
        std::cerr << "mppdump: will not write " << listPath << ": " << refused << "\n";
        return kOutputRefused;
    }
    Progress progress(jobs.size(), isatty(STDERR_FILENO) != 0);
    // Shown here but not counted in the progress line; Summarize adds them.
    for (const std::string &problem : problems) progress.Message(problem);
    NoteSignals();
    // Called only for finished jobs, so after a signal the count can stop short of the total.
    // Messages arrive whole once a child has ended, so children running together do not mix their
    // lines.
    Children children(jobs, settings, [&progress](const Outcome &outcome) {
        progress.Message(outcome.messages);
        progress.Done(!WasRead(outcome.status));
    });
    const std::vector<Outcome> outcomes = children.Run();
    progress.Finish();
    return Summarize(jobs, problems, outcomes, directory, children.Signal());
}

}  // namespace mppdump
