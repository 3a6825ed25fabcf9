// Fault injection: a writer process is killed at random moments, and after every kill the store
// must hold a whole record, the last one saved or the one being saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/files/FilePreferenceStore.h"
#include "tests/platform/TempDir.h"

namespace platform {
namespace {

// Record n: "n;" repeated to a length that depends on n, so a torn or mixed write cannot pass for one.
std::string record(int64_t n) {
    const std::string unit = std::to_string(n) + ";";
    const size_t length = 2048 + static_cast<size_t>(n % 5) * 1024;
    std::string text;
    while (text.size() < length) text += unit;
    return text;
}

std::optional<int64_t> counterOf(const std::string& text) {
    const size_t end = text.find(';');
    if (end == 0 || end == std::string::npos || end > 18) return std::nullopt;
    const int64_t n = std::stoll(text.substr(0, end));
    if (text != record(n)) return std::nullopt;
    return n;
}

void ignoreLog(const std::string&) {}

// The child: saves records n + 1, n + 2, ... until it is killed; publishes each one saved.
[[noreturn]] void runWriter(const std::filesystem::path& directory, std::atomic<int64_t>* saved) {
    try {
        FilePreferenceStore store(directory, ignoreLog);
        int64_t n = saved->load();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            store.setString("gdata", record(++n));
            saved->store(n);
        }
        _exit(0);  // never killed: the parent reports it
    } catch (...) {
        _exit(3);
    }
}

// How long one durable write takes here, so that the kills fall across writes on any disk.
std::chrono::microseconds timeOfOneWrite(const std::filesystem::path& directory) {
    FilePreferenceStore store(directory, ignoreLog);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= 20; ++i) store.setString("probe", record(i));
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) /
           20;
}

TEST(FilePreferenceStoreCrash, EveryKillLeavesAWholeRecord) {
    constexpr int kKills = 250;
    test::TempDir dir;
    const auto writeTime = [] {
        test::TempDir probe;
        return timeOfOneWrite(probe.path());
    }();

    void* shared = mmap(nullptr, sizeof(std::atomic<int64_t>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* saved = new (shared) std::atomic<int64_t>(0);
    static_assert(std::atomic<int64_t>::is_always_lock_free);

    std::mt19937 random(20261223);
    // From before the writer has opened the store to a few writes into it. On a loaded machine,
    // where a round can end before the first write, the window widens round by round.
    int64_t longestDelay = 300 + 4 * writeTime.count();
    const int64_t widest = 300 + 40 * writeTime.count();
    int64_t lastCounter = 0;
    int roundsWithProgress = 0;
    int killedWhileWriting = 0;  // a temporary file was left
    int killedAfterRename = 0;   // the new record was in place before setString returned
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill);
        saved->store(lastCounter);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) runWriter(dir.path(), saved);
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int64_t>(0, longestDelay)(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself: " << status;
        const int64_t lastSaved = saved->load();
        if (std::filesystem::exists(dir / FilePreferenceStore::kTemporaryFileName)) ++killedWhileWriting;

        std::vector<std::string> log;
        FilePreferenceStore store(dir.path(), [&](const std::string& line) { log.push_back(line); });
        ASSERT_TRUE(log.empty()) << log.front();
        const std::optional<std::string> value = store.getString("gdata");
        if (!value) {
            ASSERT_EQ(lastSaved, 0) << "record " << lastSaved << " was saved but the store is empty";
            longestDelay = std::min(widest, longestDelay + writeTime.count());
            continue;
        }
        const std::optional<int64_t> counter = counterOf(*value);
        ASSERT_TRUE(counter) << "torn record of " << value->size() << " bytes: " << value->substr(0, 40);
        // The last record saved, or the next one if the kill came after its rename.
        ASSERT_TRUE(*counter == lastSaved || *counter == lastSaved + 1)
            << "holds record " << *counter << ", last saved " << lastSaved;
        if (*counter > lastCounter)
            ++roundsWithProgress;
        else
            longestDelay = std::min(widest, longestDelay + writeTime.count());
        if (*counter == lastSaved + 1) ++killedAfterRename;
        lastCounter = *counter;

        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            ++files;
            ASSERT_TRUE(name == FilePreferenceStore::kFileName || name == FilePreferenceStore::kLockFileName)
                << "left behind: " << name;
        }
        ASSERT_EQ(files, 2u);
    }
    munmap(shared, sizeof(std::atomic<int64_t>));

    RecordProperty("records", static_cast<int>(lastCounter));
    RecordProperty("roundsWithProgress", roundsWithProgress);
    std::printf(
        "%d kills: %lld records saved, %d rounds saved one or more, %d kills left a temporary file, "
        "%d fell between a rename and its return; one write takes %lld us\n",
        kKills, static_cast<long long>(lastCounter), roundsWithProgress, killedWhileWriting,
        killedAfterRename, static_cast<long long>(writeTime.count()));
    // The kills must have landed among the writes, not only before the first.
    EXPECT_GE(roundsWithProgress, kKills / 4);
    EXPECT_GT(killedWhileWriting, 0);
}

}  // namespace
}  // namespace platform
