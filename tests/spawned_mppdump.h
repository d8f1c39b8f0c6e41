// mppdump started in the background, for the tests that signal it while it
// runs: its standard input a pipe the test holds, its standard error a
// file, its children found through /proc. Waits are for conditions, with
// generous bounds, never for a fixed time.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace mpptest {

// Waits until `ready` holds, up to `bound`; whether it came to hold.
inline bool WaitFor(const std::function<bool()> &ready,
                    std::chrono::seconds bound = std::chrono::seconds(120)) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The files in `folder` whose names are `name`, a dot and six characters
// (mkstemp's temporary files beside an output named `name`), or all such
// files of any name when `name` is empty (the copy of the standard input,
// mppdump.XXXXXX, among them).
inline std::vector<std::string> Temporaries(const std::string &folder, const std::string &name = "") {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        const std::size_t dot = file.rfind('.');
        if (dot == std::string::npos || file.size() - dot != 7) continue;
        if (name.empty() || file.substr(0, dot) == name) found.push_back(entry.path().string());
    }
    return found;
}

// The processes whose parent is `parent`.
inline std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> children;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        long ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &ppid) == 2 && ppid == parent &&
            state != 'Z')
            children.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return children;
}

class Spawned {
public:
    // Starts mppdump with `arguments`, $TMPDIR set to `temporary`.
    Spawned(const std::vector<std::string> &arguments, const std::string &temporary,
            const std::string &errPath) {
        int ends[2];
        if (pipe(ends) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(ends[0], STDIN_FILENO);
            close(ends[0]);
            close(ends[1]);
            std::FILE *err = std::freopen(errPath.c_str(), "w", stderr);
            (void)err;
            // The signals as a shell starts a program: none ignored or held.
            for (const int s : {SIGINT, SIGTERM, SIGHUP}) signal(s, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            setenv("TMPDIR", temporary.c_str(), 1);
            std::vector<char *> argv{const_cast<char *>(MPPDUMP_PATH)};
            for (const std::string &a : arguments) argv.push_back(const_cast<char *>(a.c_str()));
            argv.push_back(nullptr);
            execv(MPPDUMP_PATH, argv.data());
            _exit(127);
        }
        close(ends[0]);
        input_ = ends[1];
    }
    ~Spawned() {
        if (input_ >= 0) close(input_);
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Spawned(const Spawned &) = delete;
    Spawned &operator=(const Spawned &) = delete;

    pid_t Pid() const { return pid_; }
    // Writes to its standard input (which stays open).
    void Feed(const std::string &bytes) {
        [[maybe_unused]] const ssize_t written = write(input_, bytes.data(), bytes.size());
    }
    // Waits for it to end; its exit status, or -1 when it ended by a signal
    // or did not end in time.
    int Wait() {
        int raw = 0;
        const bool ended = WaitFor([&] { return waitpid(pid_, &raw, WNOHANG) == pid_; });
        if (!ended) return -1;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 256 + WTERMSIG(raw);
        return WIFEXITED(raw) ? status_ : -1;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int status_ = -1;
};

}  // namespace mpptest
