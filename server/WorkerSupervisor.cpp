/*
 * Keeps a fixed number of worker processes running by fork and exec. start() fills the pid list
 * and then starts a thread that polls it and replaces a worker that ended; stop() ends that thread
 * before it signals the workers.
 */
#include "server/WorkerSupervisor.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <stdexcept>

namespace server {
namespace {

constexpr auto kRestartPause = std::chrono::milliseconds(1000);
constexpr auto kWatchPause = std::chrono::milliseconds(200);

}  // namespace

WorkerSupervisor::WorkerSupervisor(std::vector<std::string> argv, int count)
    : argv_(std::move(argv)), count_(count) {}

WorkerSupervisor::~WorkerSupervisor() {
    stop();
}

pid_t WorkerSupervisor::spawn() const {
    // Built before fork(): in the child of a threaded process only async-signal-safe calls are
    // allowed until execv, and allocation is not one.
    std::vector<char*> args;
    for (const std::string& a : argv_) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start a verify worker");
    if (pid == 0) {
        // The service blocks its stop signals for its own signal thread; a worker waits for its own.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execv(args[0], args.data());
        // Reached only when execv fails; _exit skips the exit handlers copied from the parent, and
        // the watcher reports status 127.
        _exit(127);
    }
    return pid;
}

void WorkerSupervisor::start() {
    {
        std::lock_guard lock(mutex_);
        for (int i = 0; i < count_; ++i) workers_.push_back(spawn());
    }
    if (count_ > 0) watcher_ = std::thread([this] { watch(); });
}

void WorkerSupervisor::watch() {
    while (!stopping_) {
        {
            std::lock_guard lock(mutex_);
            for (pid_t& pid : workers_) {
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) != pid) continue;
                std::cerr << "corvalin-board: verify worker " << pid << " ended ("
                          << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                  : "status " + std::to_string(WEXITSTATUS(status)))
                          << "); starting another\n";
                // Without the pause a worker that fails at once would be restarted in a tight
                // loop.
                std::this_thread::sleep_for(kRestartPause);
                pid = spawn();
            }
        }
        std::this_thread::sleep_for(kWatchPause);
    }
}

void WorkerSupervisor::stop() {
    if (stopping_.exchange(true)) return;
    // The watcher must be gone first, or it would replace a worker that SIGTERM ended.
    if (watcher_.joinable()) watcher_.join();
    std::lock_guard lock(mutex_);
    // All are signalled before the first wait, so they finish side by side.
    for (pid_t pid : workers_) kill(pid, SIGTERM);
    for (pid_t pid : workers_) waitpid(pid, nullptr, 0);
    workers_.clear();
}

}  // namespace server
