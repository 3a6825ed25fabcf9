#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The replays of the latest runs in the profile folder (replays/), the newest kept and the
// oldest removed beyond kKept, so that the folder never grows without bound.
class ReplayShelf {
public:
    static constexpr size_t kKept = 20;
    static constexpr const char* kFolder = "replays";
    static constexpr const char* kExtension = ".cvr";

    explicit ReplayShelf(std::filesystem::path profileDirectory) : folder_(std::move(profileDirectory) / kFolder) {}

    // Keeps a run's replay under a name from its start time and seed; returns its path. Throws
    // platform::StorageError when it cannot be written.
    std::filesystem::path keep(std::string_view file, int64_t startTicks, uint64_t seed);
    // The kept replays, oldest first.
    std::vector<std::filesystem::path> replays() const;

private:
    void prune() const;

    std::filesystem::path folder_;
};
