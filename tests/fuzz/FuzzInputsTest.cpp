// The inputs that once crashed the profile's and the leaderboard's loaders, and a few seeds, fed to
// the fuzz targets.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/fuzz/BoardRequestFuzz.h"
#include "tests/fuzz/LeaderboardFuzz.h"
#include "tests/fuzz/ProfileFuzzTargets.h"
#include "tests/fuzz/ReplayFuzz.h"
#include "tests/platform/TempDir.h"

namespace {

using Target = std::function<std::string(const uint8_t*, size_t)>;

// The target is the name of a folder beside the test data's, so each test below must pair it with
// the fault function that reads that format.
void feedInputs(const std::string& target, const Target& fault) {
    const std::filesystem::path dir =
        std::filesystem::path(CORVALIN_TEST_DATA).parent_path() / "fuzz" / target;
    int fed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Names the input file in a failure, since the bytes themselves say little.
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = platform::test::readFile(entry.path());
        // EXPECT rather than ASSERT, so one bad input does not hide the results of those after it.
        EXPECT_EQ(fault(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "");
        ++fed;
    }
    // Without a least count, an emptied folder would pass with nothing checked.
    EXPECT_GE(fed, 4) << "inputs are kept in " << dir;
}

TEST(FuzzInputsTest, ProfileRecord) {
    feedInputs("profile_record", profileRecordFault);
}

TEST(FuzzInputsTest, PreferenceStoreFile) {
    feedInputs("preference_store", preferenceStoreFileFault);
}

TEST(FuzzInputsTest, Leaderboard) {
    feedInputs("leaderboard", leaderboardFault);
}

TEST(FuzzInputsTest, BoardRequest) {
    feedInputs("board_request", boardRequestFault);
}

TEST(FuzzInputsTest, ReplayFile) {
    feedInputs("replay", replayFileFault);
}

}  // namespace
