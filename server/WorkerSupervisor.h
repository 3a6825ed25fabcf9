#pragma once
#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server {

// The verify workers that `serve --workers N` starts: each a process of its own (the game's
// verifier allows one replay at a time per process), started again when one dies.
class WorkerSupervisor {
public:
    // argv: the worker's command line, the program first.
    WorkerSupervisor(std::vector<std::string> argv, int count);
    ~WorkerSupervisor();
    WorkerSupervisor(const WorkerSupervisor&) = delete;
    WorkerSupervisor& operator=(const WorkerSupervisor&) = delete;

    void start();
    // SIGTERM to each worker, then waits for them: each finishes the replay it is judging.
    void stop();

private:
    pid_t spawn() const;
    void watch();

    std::vector<std::string> argv_;
    int count_;
    std::mutex mutex_;
    std::vector<pid_t> workers_;
    std::atomic<bool> stopping_{false};
    std::thread watcher_;
};

}  // namespace server
