/*
 * Parses the command line and runs one of two long-lived processes: the HTTP service, which can
 * start verifier processes from its own executable, or a single verifier. In both, the main thread
 * does the work while a helper thread waits for a stop signal and tells the work to end. The
 * service hands its Redis settings on to its verifiers as command-line arguments, so the two
 * subcommands must keep understanding the same option names.
 */
#include "server/BoardCommand.h"

#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <iostream>
#include <thread>

#include "server/BoardService.h"
#include "server/VerifyWorker.h"
#include "server/WorkerSupervisor.h"

namespace server {
namespace {

// SIGINT and SIGTERM are taken by one thread, which runs onStop; every other thread has them blocked.
std::thread stopSignalThread(std::function<void()> onStop) {
    // The mask is set before the thread is created because new threads inherit it. Threads started
    // after this call have the signals blocked as well, which leaves them for sigwait to collect.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    return std::thread([stops, onStop = std::move(onStop)] {
        int signal = 0;
        sigwait(&stops, &signal);
        onStop();
    });
}

void wakeSignalThread() {
    // SIGTERM is blocked by now, so it does not end the process but stays pending until sigwait
    // takes it.
    kill(getpid(), SIGTERM);
}

// The path of the running executable, so that workers start from the same file even when argv[0]
// is a bare or relative name. That name is only the fallback.
std::string selfPath(const char* argv0) {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return argv0;
    // readlink adds no terminating NUL, so the length comes from its result.
    return std::string(path, static_cast<size_t>(n));
}

void addRedisOptions(CLI::App& command, RedisEndpoint& redis, std::string& prefix) {
    command.add_option("--redis-host", redis.host, "Redis's address")->capture_default_str();
    command.add_option("--redis-port", redis.port, "Redis's port")
        ->capture_default_str()
        ->check(CLI::Range(1, 65535));
    command.add_option("--prefix", prefix, "the prefix of the service's keys in Redis")
        ->capture_default_str();
}

int serve(ServiceOptions options, int workers, int64_t claimIdleMs, const std::string& self,
          const std::string& contentPath) {
    BoardService service(options);
    // Port 0 asks for any free port, so the message below prints the bound port and not the
    // option.
    const int port = service.bind();
    // These options must exist on the verify-worker subcommand with ranges that accept the same
    // values.
    std::vector<std::string> workerArgs{self, "verify-worker", "--redis-host", options.redis.host, "--redis-port",
                                        std::to_string(options.redis.port), "--prefix", options.prefix,
                                        "--claim-idle-ms", std::to_string(claimIdleMs)};
    // Left out when empty, so that the worker falls back to its own default.
    if (!contentPath.empty()) workerArgs.insert(workerArgs.end(), {"--content", contentPath});
    WorkerSupervisor supervisor(workerArgs, workers);
    // The signal thread uses this flag, and service, by reference, so it must be joined before
    // serve returns.
    std::atomic<bool> stopped{false};
    std::thread signals = stopSignalThread([&] {
        // Set before the service is stopped, so that when run returns because of a signal, the
        // check below already sees it.
        stopped = true;
        service.stop();
    });
    supervisor.start();
    std::cout << "corvalin-board: serving http://" << options.host << ":" << port << "/ (Redis "
              << options.redis.host << ":" << options.redis.port << ", " << workers << " verify workers)"
              << std::endl;
    service.run();
    supervisor.stop();
    // If run ended without a signal, the helper is still in sigwait and join would wait forever.
    // Waking it makes it call service.stop() once more, after run has returned.
    if (!stopped) wakeSignalThread();
    signals.join();
    return 0;
}

int verifyWorker(const WorkerOptions& options, const JudgeFactory& makeJudge, const std::string& contentPath) {
    // Declared before the worker that is given a reference to it, so it is destroyed after the
    // worker.
    std::unique_ptr<ReplayJudge> judge = makeJudge(contentPath);
    VerifyWorker worker(options, *judge);
    std::atomic<bool> stopping{false};
    // The handler only raises the flag; run is handed the same flag to watch.
    std::thread signals = stopSignalThread([&] { stopping = true; });
    std::cout << "verify-worker " << worker.consumer() << ": judging submissions from Redis "
              << options.redis.host << ":" << options.redis.port << std::endl;
    worker.run(stopping);
    signals.join();
    return 0;
}

}  // namespace

int runBoardCommand(int argc, char** argv, const JudgeFactory& makeJudge) {
    CLI::App app("corvalin-board: the online leaderboard service");
    // Exactly one subcommand must be given, so below, whatever is not serve is verify-worker.
    app.require_subcommand(1);

    ServiceOptions service;
    int workers = 0;
    // Shared by both subcommands, as is contentPath: only one of them is parsed in a run, so they
    // cannot overwrite each other.
    int64_t claimIdleMs = 60000;
    CLI::App* serveCommand = app.add_subcommand("serve", "the HTTP service");
    serveCommand->add_option("--host", service.host, "the address to listen on")->capture_default_str();
    serveCommand->add_option("--port", service.port, "the port (0: any free one)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    serveCommand->add_flag("--public", service.allowPublic, "allow listening beyond loopback");
    serveCommand->add_option("--allow-origin", service.allowedOrigins,
                             "an origin whose pages may call the service (repeatable)");
    serveCommand->add_option("--threads", service.threads, "request threads")
        ->capture_default_str()
        ->check(CLI::Range(1, 1024));
    serveCommand
        ->add_option("--address-limit", service.addressLimit, "POSTs from one address a window (0: none)")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    serveCommand
        ->add_option("--player-limit", service.playerLimit, "submissions of one player a window (0: none)")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    serveCommand
        ->add_option("--limit-window", service.limitWindowSeconds, "the rate limits' window in seconds")
        ->capture_default_str()
        ->check(CLI::Range(1, 86400));
    serveCommand->add_option("--workers", workers, "verify workers to start (0: they run apart)")
        ->capture_default_str()
        ->check(CLI::Range(0, 256));
    // From a tenth of a second to one day. The explicit int64_t makes the range check use the
    // variable's own type.
    serveCommand
        ->add_option("--claim-idle-ms", claimIdleMs, "take over a submission a worker has held this long")
        ->capture_default_str()
        ->check(CLI::Range(int64_t{100}, int64_t{86400000}));
    addRedisOptions(*serveCommand, service.redis, service.prefix);
    std::string contentPath;
    serveCommand->add_option("--content", contentPath, "the game's content file the workers judge by (default: the game's)");

    WorkerOptions worker;
    CLI::App* workerCommand = app.add_subcommand("verify-worker", "one verifier of submitted replays");
    workerCommand->add_option("--consumer", worker.consumer, "this worker's name in the consumer group");
    workerCommand
        ->add_option("--claim-idle-ms", claimIdleMs, "take over a submission a worker has held this long")
        ->capture_default_str()
        ->check(CLI::Range(int64_t{100}, int64_t{86400000}));
    addRedisOptions(*workerCommand, worker.redis, worker.prefix);
    workerCommand->add_option("--content", contentPath, "the game's content file to judge by (default: the game's)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help by an exception too; exit prints the fitting text and returns the
        // process's exit code.
        return app.exit(e);
    }
    try {
        if (*serveCommand) return serve(service, workers, claimIdleMs, selfPath(argv[0]), contentPath);
        // The option is parsed as a plain number, so it reaches the worker's options only here,
        // after parsing.
        worker.claimIdle = std::chrono::milliseconds(claimIdleMs);
        return verifyWorker(worker, makeJudge, contentPath);
    } catch (const std::exception& e) {
        std::cerr << "corvalin-board: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace server
