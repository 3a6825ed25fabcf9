/*
 * Runs each game in a forked child and collects the results over pipes, with at most the given
 * number of children at once. The parent starts children until the slots are full, waits for one
 * to end, reads its outcome, then fills the slot again. Results are stored by job index, so their
 * order doesn't depend on which child ends first. The first failure stops the remaining children
 * and is thrown to the caller.
 */
#include "tools/BalancePool.h"

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/util/Log.h"

namespace {

// What the parent keeps per child: the index into jobs and the read end of its pipe, which the
// parent must close.
struct Running {
    size_t job;
    int fd;
};

std::string describe(const BalancePool::Job& job) {
    return "level " + std::to_string(job.level) + ", seed " + std::to_string(job.seed);
}

[[noreturn]] void playInChild(const BalancePool::Job& job, const BalancePool::Play& play, int fd) {
    // The game's log lines would mix with the report: a child keeps quiet.
    engine::Log::setSink([](const std::string&) {});
    int status = 0;
    try {
        BalanceGame::Outcome outcome = play(job);
        const char* bytes = reinterpret_cast<const char*>(&outcome);
        size_t left = sizeof outcome;
        // write() may take part of the bytes or be interrupted, so it is repeated until the whole
        // outcome is out.
        while (left > 0) {
            ssize_t n = write(fd, bytes, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                status = 1;
                break;
            }
            bytes += n;
            left -= size_t(n);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "balance: %s: %s\n", describe(job).c_str(), e.what());
        status = 1;
    }
    // _exit skips the exit handlers and stream buffers copied from the parent, which must run only
    // there.
    _exit(status);
}

// The raw bytes can be copied straight back because both sides are the same program. An end of
// file before the full size gives false.
bool readOutcome(int fd, BalanceGame::Outcome& outcome) {
    char* bytes = reinterpret_cast<char*>(&outcome);
    size_t got = 0;
    while (got < sizeof outcome) {
        ssize_t n = read(fd, bytes + got, sizeof outcome - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += size_t(n);
    }
    return true;
}

void stopAll(std::map<pid_t, Running>& running) {
    // All are killed before the first wait, so none plays on meanwhile. The waits then leave no
    // zombie processes.
    for (auto& [pid, r] : running) kill(pid, SIGKILL);
    for (auto& [pid, r] : running) {
        waitpid(pid, nullptr, 0);
        close(r.fd);
    }
    running.clear();
}

}  // namespace

int BalancePool::availableCores() {
    cpu_set_t set;
    // The affinity mask counts the cores this process may use, which can be fewer than the machine
    // has. The fallback may report 0, hence the minimum of 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

std::vector<BalanceGame::Outcome> BalancePool::run(const std::vector<Job>& jobs, int workers, const Play& play,
                                                   const Progress& progress) {
    std::vector<BalanceGame::Outcome> outcomes(jobs.size());
    std::vector<bool> done(jobs.size(), false);
    std::map<pid_t, Running> running;
    size_t next = 0, finished = 0;
    // With no workers the loop below would start nothing and have no child to wait for.
    workers = std::max(1, workers);
    // Buffered output would be written again by every child.
    std::fflush(nullptr);
    while (finished < jobs.size()) {
        while (next < jobs.size() && int(running.size()) < workers) {
            int fds[2];
            if (pipe(fds) != 0) {
                stopAll(running);
                throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
            }
            pid_t pid = fork();
            if (pid < 0) {
                close(fds[0]);
                close(fds[1]);
                stopAll(running);
                throw std::runtime_error(std::string("cannot start a game process: ") + std::strerror(errno));
            }
            if (pid == 0) {
                close(fds[0]);
                // fork copies the open descriptors, so the child drops the read ends of the other
                // games.
                for (auto& [other, r] : running) close(r.fd);
                playInChild(jobs[next], play, fds[1]);
            }
            // With the parent's write end closed, a child that wrote too little shows up as end of
            // file instead of a read that blocks.
            close(fds[1]);
            running[pid] = {next, fds[0]};
            ++next;
        }
        int status = 0;
        pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            stopAll(running);
            throw std::runtime_error(std::string("waiting for a game: ") + std::strerror(errno));
        }
        auto it = running.find(pid);
        // Waiting for any child can also return one that this pool did not start; it is skipped.
        if (it == running.end()) continue;
        Running r = it->second;
        // Removed before the failure path, so stopAll neither waits for this child again nor
        // closes its pipe twice.
        running.erase(it);
        // The outcome is far smaller than a pipe's buffer: it is all there once the child is gone.
        bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && readOutcome(r.fd, outcomes[r.job]);
        close(r.fd);
        if (!ok) {
            stopAll(running);
            // A child that exits with 0 but delivers too few bytes also ends up here, reported as
            // status 0.
            std::string how = WIFSIGNALED(status) ? "was killed by signal " + std::to_string(WTERMSIG(status))
                                                  : "ended with status " + std::to_string(WEXITSTATUS(status));
            throw std::runtime_error("the game of " + describe(jobs[r.job]) + " " + how);
        }
        done[r.job] = true;
        ++finished;
        if (progress) progress(done);
    }
    return outcomes;
}
