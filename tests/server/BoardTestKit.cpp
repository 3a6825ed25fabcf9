/*
 * Gives the board tests their surroundings: a Redis to use, a service or worker to talk to, and
 * short calls for a player's requests. A service can run on a thread of the test program or, like
 * a worker, as a child process that can be killed; the children are this same binary started with
 * other arguments. What belongs to a test is kept apart in the shared Redis by the prefix from
 * testPrefix, which child processes must be given on their command line because their own pid
 * differs. The objects stop what they started when they are destroyed, and eventually does the
 * waiting for whatever happens in another thread or process.
 */
#include "tests/server/BoardTestKit.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "server/Base64.h"

namespace server::test {
namespace {

// Returns what the script prints, which for start is the port. A shell splits the arguments, so a
// path among them must hold no spaces. Reading to the end comes before pclose, whose result is the
// script's exit status; anything but 0 becomes an exception.
std::string runScript(const std::string& arguments) {
    const std::string command = std::string("bash ") + CORVALIN_BOARD_REDIS_SCRIPT + " " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string out;
    char buffer[128];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pclose(pipe) != 0) throw std::runtime_error(command + " failed");
    return out;
}

}  // namespace

RedisEndpoint suiteRedis() {
    std::ifstream in(std::filesystem::path(CORVALIN_BOARD_REDIS_DIR) / "port");
    int port = 0;
    // A missing file and one without a number both end here, as reading from a stream that did not
    // open fails too.
    if (!(in >> port))
        throw std::runtime_error("no suite Redis: run the tests through ctest (its board_redis fixture)");
    return {"127.0.0.1", port};
}

std::string testPrefix() {
    // Works only while a test is running, fixture constructors included; outside one there is no
    // current test and the pointer is null.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // For example "test:BoardRequestsTest.NamesFollowTheGamesRule:4242". The pid keeps two runs of
    // the same test from sharing keys.
    return std::string("test:") + info->test_suite_name() + "." + info->name() + ":" +
           std::to_string(getpid());
}

ServiceOptions testServiceOptions(const RedisEndpoint& redis) {
    ServiceOptions options;
    // Port 0 lets the system choose a free one, which bind then returns, so tests can run side by
    // side.
    options.port = 0;
    options.redis = redis;
    options.prefix = testPrefix();
    options.threads = 8;
    // Zero turns a limit off. All tests post from one address, and a load of 160 submissions would
    // soon meet a real limit.
    options.addressLimit = 0;
    options.playerLimit = 0;
    return options;
}

// bind is called before the thread exists, so the port is known and a failure to bind is thrown to
// the test rather than lost in the thread.
RunningService::RunningService(ServiceOptions options)
    : service_(std::move(options)), port_(service_.bind()), thread_([this] { service_.run(); }) {}

RunningService::~RunningService() {
    // run returns only after stop, so joining first would wait forever.
    service_.stop();
    thread_.join();
}

httplib::Client RunningService::client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(10);
    return client;
}

TestPlayer registerPlayer(httplib::Client& client, const std::string& name) {
    const auto result = client.Post("/v1/players", nlohmann::json{{"name", name}}.dump(), "application/json");
    // Throws instead of recording a failure, since without an id and a token no later step of the
    // test has a meaning.
    if (!result || result->status != 201)
        throw std::runtime_error("could not register " + name + ": " +
                                 (result ? std::to_string(result->status) + " " + result->body : httplib::to_string(result.error())));
    const auto body = nlohmann::json::parse(result->body);
    return {body["id"], body["token"]};
}

httplib::Result submit(httplib::Client& client, const TestPlayer& player, const std::string& submission,
                       int score, const std::string& replayText) {
    // The score is only the player's claim. It is sent as given, even when the replay text says
    // otherwise, which is how the tests forge one.
    const nlohmann::json body{
        {"submission", submission}, {"score", score}, {"replay", Base64::encode(replayText)}};
    return client.Post("/v1/scores", {{"Authorization", "Bearer " + player.token}}, body.dump(),
                       "application/json");
}

std::string stateOf(httplib::Client& client, const TestPlayer& player, const std::string& submission) {
    const auto result =
        client.Get("/v1/submissions/" + submission, {{"Authorization", "Bearer " + player.token}});
    // No answer and any status but 200 read as an empty state, so this can be polled while a
    // service is down.
    if (!result || result->status != 200) return "";
    return nlohmann::json::parse(result->body).value("state", "");
}

bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A last look after the deadline, for what came true during the final sleep. It also means
    // that done runs at least once, even with a limit of zero.
    return done();
}

PrivateRedis::PrivateRedis() {
    // mkdtemp writes the chosen name over the six X characters, so it needs a string it may
    // change.
    std::string pattern = (std::filesystem::temp_directory_path() / "corvalin-redis-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    port_ = std::stoi(runScript("start " + dir_.string()));
}

PrivateRedis::~PrivateRedis() {
    // A destructor must not let an exception out, and the script may fail if the test has left
    // Redis killed.
    try {
        runScript("stop " + dir_.string());
    } catch (const std::exception&) {
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void PrivateRedis::killHard() {
    std::ifstream in(dir_ / "pid");
    pid_t pid = 0;
    in >> pid;
    // Zero or a negative number would make kill signal a whole process group. After the signal the
    // loop polls with signal 0 until the process is gone; waitpid would not do, as Redis was
    // started by the script and is not a child of this process.
    if (pid <= 0) throw std::runtime_error("no Redis pid");
    ::kill(pid, SIGKILL);
    while (::kill(pid, 0) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A process killed this way cannot remove its own pid file, and the old number would be wrong
    // for the next start.
    std::filesystem::remove(dir_ / "pid");
}

void PrivateRedis::start() {
    // The same directory and port as before, so endpoints handed out earlier stay valid.
    runScript("start " + dir_.string() + " " + std::to_string(port_));
}

namespace {

// This test binary again, as corvalin-board with the given command line.
pid_t startSelf(const std::vector<std::string>& args) {
    // Built before fork: other threads may be running, and a child of such a process should not
    // allocate memory before exec. The pointers refer to the strings in args, which outlive the
    // call, and the list must end with a null.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execv("/proc/self/exe", argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the parent, which would otherwise run or be written twice.
        _exit(127);
    }
    return pid;
}

}  // namespace

// Returns at once without waiting for the worker to be ready; a test that needs it at work has to
// wait for a sign of it.
WorkerProcess::WorkerProcess(const RedisEndpoint& redis, const std::string& prefix,
                             const std::string& consumer, int claimIdleMs)
    : pid_(startSelf({"/proc/self/exe", "verify-worker", "--redis-port", std::to_string(redis.port), "--prefix",
                      prefix, "--consumer", consumer, "--claim-idle-ms", std::to_string(claimIdleMs)})) {}

ServiceProcess::ServiceProcess(const RedisEndpoint& redis, const std::string& prefix, int port)
    : port_(port),
      pid_(startSelf({"/proc/self/exe", "serve", "--port", std::to_string(port), "--redis-port",
                      std::to_string(redis.port), "--prefix", prefix, "--address-limit", "0", "--player-limit", "0"})) {
    httplib::Client probe("127.0.0.1", port_);
    // Any HTTP answer counts as started, whatever its status; only a failed connection or no
    // answer keeps the wait going.
    if (!eventually([&] { return bool(probe.Get("/v1/boards/best?top=1")); }, std::chrono::seconds(10)))
        throw std::runtime_error("the service did not start on port " + std::to_string(port_));
}

ServiceProcess::~ServiceProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

void ServiceProcess::killHard() {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    // Tells the destructor that the child is gone. Once waited for, its pid may be given to
    // another process, which must not be signalled.
    pid_ = 0;
}

int freeLoopbackPort() {
    // Binding to port 0 makes the system pick a port and getsockname tells which. It is not
    // reserved afterwards; a fixed number is needed so that a service can be killed and started
    // again where its clients expect it.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(fd);  // closed, not left listening: the service is to have every connection
    if (!bound) throw std::runtime_error("no free loopback port");
    return ntohs(address.sin_port);
}

WorkerProcess::~WorkerProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

// The signal must be one that ends the worker, because waitpid blocks until it has exited.
void WorkerProcess::kill(int signal) {
    ::kill(pid_, signal);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
}

}  // namespace server::test
