/*
 * Writes each run's replay to a folder under a name that sorts by start time, then deletes the
 * oldest beyond the limit. Both the listing and the pruning rely on that name order, not on file
 * dates.
 */
#include "session/replay/desktop/ReplayShelf.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/LocalClock.h"
#include "platform/StorageError.h"
#include "platform/files/AtomicFile.h"

std::filesystem::path ReplayShelf::keep(std::string_view file, int64_t startTicks, uint64_t seed) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) throw platform::StorageError("cannot make " + folder_.string() + ": " + error.message());
    // Sixteen hex digits and the terminating null; seed 4 becomes 0000000000000004.
    char seedText[17];
    std::snprintf(seedText, sizeof seedText, "%016llx", static_cast<unsigned long long>(seed));
    // The time first: names sort as the runs began.
    const std::filesystem::path path = folder_ / (platform::fileTimeStamp(startTicks) + "-" + seedText + kExtension);
    platform::AtomicFile::replace(path, file);
    prune();
    return path;
}

std::vector<std::filesystem::path> ReplayShelf::replays() const {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (entry.path().extension() == kExtension && entry.is_regular_file(error)) found.push_back(entry.path());
    }
    // Directory iteration has no set order, and prune() removes from the front.
    std::sort(found.begin(), found.end());
    return found;
}

void ReplayShelf::prune() const {
    std::vector<std::filesystem::path> kept = replays();
    std::error_code error;
    // Adding on the left avoids an unsigned wrap when fewer than kKept files exist. With 21 files
    // only index 0 goes.
    for (size_t i = 0; i + kKept < kept.size(); ++i) std::filesystem::remove(kept[i], error);
}
