// Long runs of the real game binary, for CI:
//   corvalin_soak kill BINARY RUNS LANES   kills headless autoplay runs at random moments; after
//                                          every kill the profile parses, holds a whole record
//                                          and its level never goes backwards
//   corvalin_soak memory BINARY LEVELS     plays LEVELS levels; resident memory after the last
//                                          stays within 10% of that after level 20, no line on
//                                          standard error, clean exit (sanitizer reports fail it)
#include <algorithm>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. Passing it on gives the game the driver's own
// environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Lanes report from their own threads; the lock keeps their lines whole.
std::mutex reportMutex;

void report(const std::string& line) {
    std::lock_guard<std::mutex> lock(reportMutex);
    std::cerr << line << '\n';
}

// Starts args[0] with its standard output and error sent to the given descriptors, and returns -1
// if it cannot. The name is used as a path, without a search through PATH. The argv pointers
// borrow from args, which outlives the call.
pid_t spawn(const std::vector<std::string>& args, int stdoutFd, int stderrFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    posix_spawn_file_actions_adddup2(&actions, stderrFd, 2);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The level the profile holds, or an explanation of why it holds none.
std::optional<int> profileLevel(const fs::path& file, std::string& why) {
    const std::string text = readFile(file);
    try {
        // The profile is JSON within JSON: "gdata" holds a string that is parsed again. A store of
        // {"gdata": "{\"level\": 3}"} gives 3. A missing file reads as empty text, which fails to
        // parse and is explained like any other damage.
        auto store = nlohmann::json::parse(text);
        auto record = nlohmann::json::parse(store.at("gdata").get<std::string>());
        return record.at("level").get<int>();
    } catch (const std::exception& e) {
        why = std::string(e.what()) + " in: " + text.substr(0, 200);
        return std::nullopt;
    }
}

// Runs follow one another on the same profile directory, so each starts from whatever the last
// kill left behind. That is what makes lastLevel comparable from run to run, and why lanes must
// not share a directory.
bool killLane(const std::string& binary, int lane, int runs, const fs::path& dir) {
    std::mt19937 random(uint32_t(lane) * 7919u + 1);
    // Kills come within 150 ms of the start; on a loaded machine, where no level is passed that
    // soon, the window widens run by run until levels are saved, so the kills still prove something.
    int longestDelayMs = 150;
    int devNull = open("/dev/null", O_WRONLY);
    int lastLevel = 0;
    bool seenFile = false;
    for (int run = 0; run < runs; ++run) {
        // Lanes keep apart as long as none has more than 100000 runs: lane 0 starts at 1, lane 1
        // at 100001.
        const std::string seed = std::to_string(lane * 100000 + run + 1);
        pid_t pid = spawn({binary, "--headless", "--autoplay", "--levels", "100000", "--seed", seed,
                           "--profile-dir", dir.string()},
                          devNull, devNull);
        if (pid < 0) {
            report("lane " + std::to_string(lane) + ": cannot start " + binary);
            return false;
        }
        if (lastLevel == 0 && run > 0) longestDelayMs = std::min(3000, longestDelayMs + 25);
        std::uniform_int_distribution<int> delayMs(2, longestDelayMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        // SIGKILL cannot be caught, so the game gets no chance to finish a write. The wait below
        // reaps the process and makes sure it is gone before its profile is read.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status)) {
            report("lane " + std::to_string(lane) + " run " + std::to_string(run) +
                   ": the game ended by itself, status " + std::to_string(WEXITSTATUS(status)));
            return false;
        }
        const fs::path file = dir / "prefs.json";
        // A kill may come before the first save, so a missing file is accepted until one has been
        // seen.
        if (!fs::exists(file)) {
            if (seenFile) {
                report("lane " + std::to_string(lane) + " run " + std::to_string(run) +
                       ": the profile is gone");
                return false;
            }
            continue;
        }
        seenFile = true;
        std::string why;
        std::optional<int> level = profileLevel(file, why);
        if (!level) {
            report("lane " + std::to_string(lane) + " run " + std::to_string(run) +
                   ": unreadable profile: " + why);
            return false;
        }
        if (*level < lastLevel) {
            report("lane " + std::to_string(lane) + " run " + std::to_string(run) +
                   ": level went back from " + std::to_string(lastLevel) + " to " + std::to_string(*level));
            return false;
        }
        lastLevel = *level;
    }
    // The check after each kill reads prefs.json alone, so records set aside next to it are looked
    // for here, once the runs are over.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find("unreadable") != std::string::npos) {
            report("lane " + std::to_string(lane) +
                   ": a record was kept aside as unreadable: " + entry.path().string());
            return false;
        }
    close(devNull);
    report("lane " + std::to_string(lane) + ": " + std::to_string(runs) + " kills, profile at level " +
           std::to_string(lastLevel));
    if (lastLevel == 0) {
        report("lane " + std::to_string(lane) + ": no level was ever saved, so the kills proved nothing");
        return false;
    }
    return true;
}

int killSoak(const std::string& binary, int runs, int lanes) {
    const fs::path root = fs::temp_directory_path() / ("corvalin-soak-" + std::to_string(getpid()));
    std::atomic<bool> ok{true};
    std::vector<std::thread> threads;
    for (int lane = 0; lane < lanes; ++lane) {
        fs::create_directories(root / std::to_string(lane));
        // The first lanes take the remainder: 10 runs over 3 lanes are 4, 3 and 3.
        int share = runs / lanes + (lane < runs % lanes ? 1 : 0);
        // lane and share are copied because they change or end with the loop's turn. The rest may
        // be captured by reference, as the threads are joined before this function returns.
        threads.emplace_back([&, lane, share] {
            if (!killLane(binary, lane, share, root / std::to_string(lane))) ok = false;
        });
    }
    for (auto& t : threads) t.join();
    fs::remove_all(root);
    return ok ? 0 : 1;
}

// Reads the resident size from Linux's /proc. std::stol skips the blanks after the label and stops
// before "kB". Gives -1 when the file or the line is not there, as for a process that has ended.
long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Returns 0 when the checks hold, 1 when one fails and 2 when the run could not be set up.
int memorySoak(const std::string& binary, int levels, const std::string& seed) {
    const fs::path dir = fs::temp_directory_path() / ("corvalin-memory-" + std::to_string(getpid()));
    fs::create_directories(dir);
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return 2;
    pid_t pid = spawn({binary, "--headless", "--autoplay", "--levels", std::to_string(levels), "--seed", seed,
                       "--profile-dir", dir.string()},
                      out[1], err[1]);
    // The parent must drop its copies of the write ends, or the reads below would never see the
    // end of the output.
    close(out[1]);
    close(err[1]);
    if (pid < 0) {
        std::cerr << "cannot start " << binary << '\n';
        return 2;
    }
    std::string errors;
    // Standard error is drained on a thread of its own: if its pipe filled up while this thread
    // waited on standard output, the game would block and neither would move. `errors` belongs to
    // that thread until the join.
    std::thread errorReader([&] {
        char buffer[4096];
        ssize_t n;
        while ((n = read(err[0], buffer, sizeof buffer)) > 0) errors.append(buffer, size_t(n));
    });
    FILE* lines = fdopen(out[0], "r");
    char line[512];
    int passed = 0;
    long at20 = -1, atEnd = -1;
    while (fgets(line, sizeof line, lines)) {
        if (std::string(line).find(" passed ") == std::string::npos) continue;
        ++passed;
        // Sampled while the output is being read, because the resident size is gone once the game
        // has exited.
        if (passed == 20) at20 = residentKb(pid);
        if (passed == levels) atEnd = residentKb(pid);
    }
    fclose(lines);
    int status = 0;
    struct rusage usage {};
    // wait4 also returns the child's resource usage, whose ru_maxrss is the peak in kB on Linux.
    wait4(pid, &status, 0, &usage);
    errorReader.join();
    fs::remove_all(dir);
    std::cout << "levels passed " << passed << ", resident after level 20: " << at20 << " kB, after level "
              << levels << ": " << atEnd << " kB, peak resident: " << usage.ru_maxrss << " kB\n";
    bool ok = true;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "the game did not exit cleanly (status " << status << ")\n";
        ok = false;
    }
    if (!errors.empty()) {
        std::cerr << "the game wrote to standard error:\n" << errors.substr(0, 4000) << '\n';
        ok = false;
    }
    // LEVELS must be at least 20, or at20 stays -1 and the run fails here. At exactly 20 both
    // samples belong to the same level, so growth is not judged. Beyond that, 40000 kB after level
    // 20 allows up to 44000 kB at the end.
    if (passed < levels || at20 <= 0 || atEnd <= 0) {
        std::cerr << "the run did not reach level " << levels << '\n';
        ok = false;
    } else if (levels > 20 && double(atEnd) > double(at20) * 1.10) {
        std::cerr << "resident memory grew by more than 10%\n";
        ok = false;
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "kill" && argc == 5) return killSoak(argv[2], std::stoi(argv[3]), std::stoi(argv[4]));
    if (mode == "memory" && (argc == 4 || argc == 5)) return memorySoak(argv[2], std::stoi(argv[3]), argc == 5 ? argv[4] : "1");
    std::cerr << "usage: corvalin_soak kill BINARY RUNS LANES | memory BINARY LEVELS [SEED]\n";
    return 2;
}
