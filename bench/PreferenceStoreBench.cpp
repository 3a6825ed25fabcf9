// The desktop preference store: one durable write of a profile record, and opening the store and
// reading it back, as the game does once a second and once at start-up. Both wait on the disk, so they
// are timed in real time. The directory is CORVALIN_BENCH_DIR if set, else the system's temporary
// directory; the label names its file system, as the figures depend on it.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/vfs.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/files/FilePreferenceStore.h"

namespace {

// A profile record of about 1 KB, shaped like the game's: numbers, flags and two unlock lists.
std::string profileRecord(int level) {
    std::string unlocks;
    for (int i = 0; i < 80; ++i) unlocks += std::string(i ? "," : "") + (i % 3 == 0 ? "true" : "false");
    return R"({"level":)" + std::to_string(level) +
           R"(,"diamond":1520,"musicOn":true,"effectOn":true,"mouseSensitivity":5,"unlockBall":[)" + unlocks +
           R"(],"unlockEffect":[)" + unlocks +
           R"(],"ballMaterial":3,"ballEffect":1,"daySign":14,"preDaySign":739967,"bestScore":4210,)"
           R"("noad":false,"preGetDayLife":739967,"dayLife":2})";
}

class BenchDir {
public:
    BenchDir() {
        const char* chosen = getenv("CORVALIN_BENCH_DIR");
        std::string pattern =
            ((chosen && *chosen) ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path()) /
            "corvalin-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

    std::string label() const {
        struct statfs info {};
        if (statfs(path_.c_str(), &info) != 0) return path_.parent_path().string();
        const char* type = nullptr;
        switch (static_cast<unsigned long>(info.f_type)) {
            case 0xEF53:
                type = "ext4";
                break;
            case 0x01021994:
                type = "tmpfs";
                break;
            case 0x9123683E:
                type = "btrfs";
                break;
            case 0x58465342:
                type = "xfs";
                break;
            case 0x794C7630:
                type = "overlayfs";
                break;
        }
        char text[256];
        if (type)
            std::snprintf(text, sizeof text, "%s on %s", path_.parent_path().c_str(), type);
        else
            std::snprintf(text, sizeof text, "%s on fs 0x%lx", path_.parent_path().c_str(),
                          static_cast<unsigned long>(info.f_type));
        return text;
    }

private:
    std::filesystem::path path_;
};

void ignoreLog(const std::string&) {}

void BM_FilePreferenceStoreDurableWrite(benchmark::State& state) {
    BenchDir dir;
    platform::FilePreferenceStore store(dir.path(), ignoreLog);
    // Two records in turn, as an unchanged value is not written again.
    const std::string records[2] = {profileRecord(37), profileRecord(38)};
    int next = 0;
    for (auto _ : state) {
        store.setString("gdata", records[next]);
        next ^= 1;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * records[0].size()));
    state.SetLabel(std::to_string(records[0].size()) + " B record, " + dir.label());
}
BENCHMARK(BM_FilePreferenceStoreDurableWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FilePreferenceStoreOpenAndRead(benchmark::State& state) {
    BenchDir dir;
    const std::string record = profileRecord(37);
    platform::FilePreferenceStore(dir.path(), ignoreLog).setString("gdata", record);
    for (auto _ : state) {
        platform::FilePreferenceStore store(dir.path(), ignoreLog);
        std::string value = store.getString("gdata", "");
        benchmark::DoNotOptimize(value);
        if (value.size() != record.size()) state.SkipWithError("read back a different record");
    }
    state.SetLabel(std::to_string(record.size()) + " B record, " + dir.label());
}
BENCHMARK(BM_FilePreferenceStoreOpenAndRead)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
