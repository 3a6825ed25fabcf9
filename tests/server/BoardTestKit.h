#pragma once
#include <httplib.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/BoardService.h"
#include "server/RedisConnection.h"

namespace server::test {

// The suite's Redis, started by CTest's fixture (scripts/board-redis.sh).
RedisEndpoint suiteRedis();
// Keys of this test alone on the shared Redis: the tests run side by side.
std::string testPrefix();

// The service on a free loopback port, serving from a thread of the test.
class RunningService {
public:
    explicit RunningService(ServiceOptions options);
    ~RunningService();
    httplib::Client client() const;
    int port() const { return port_; }

private:
    BoardService service_;
    int port_;
    std::thread thread_;
};

ServiceOptions testServiceOptions(const RedisEndpoint& redis = suiteRedis());

struct TestPlayer {
    std::string id;
    std::string token;
};
TestPlayer registerPlayer(httplib::Client& client, const std::string& name);
httplib::Result submit(httplib::Client& client, const TestPlayer& player, const std::string& submission,
                       int score, const std::string& replayText);
// The state of a submission ("queued", ...), or "" when it cannot be read.
std::string stateOf(httplib::Client& client, const TestPlayer& player, const std::string& submission);
// Polls until done() or the time is up; whether done() held.
bool eventually(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(20));

// A Redis of one test's own, in its own folder, that the test may kill and start again.
class PrivateRedis {
public:
    PrivateRedis();
    ~PrivateRedis();
    RedisEndpoint endpoint() const { return {"127.0.0.1", port_}; }
    void killHard();  // SIGKILL: no shutdown, no last write
    void start();

private:
    std::filesystem::path dir_;
    int port_ = 0;
};

// `corvalin_server_tests verify-worker`: a real worker process with the tests' judge.
class WorkerProcess {
public:
    WorkerProcess(const RedisEndpoint& redis, const std::string& prefix, const std::string& consumer,
                  int claimIdleMs);
    ~WorkerProcess();
    void kill(int signal);

private:
    pid_t pid_;
};

// `corvalin_server_tests serve ...`: the real service in a process of its own, on `port`, that a
// test may kill.
class ServiceProcess {
public:
    ServiceProcess(const RedisEndpoint& redis, const std::string& prefix, int port);
    ~ServiceProcess();
    void killHard();  // SIGKILL: requests in flight get no answer

private:
    int port_;
    pid_t pid_;
};

// A loopback port free a moment ago.
int freeLoopbackPort();

}  // namespace server::test
