/*
 * Fills a ReplayShelf in a temporary folder past its limit and checks that the newest replays
 * survive with their contents.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/LocalClock.h"
#include "session/replay/desktop/ReplayShelf.h"

TEST(ReplayShelfTest, TheLatestTwentyRunsAreKeptAndOlderOnesGo) {
    const auto dir = std::filesystem::temp_directory_path() / ("corvalin-shelf-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    ReplayShelf shelf(dir);
    const int64_t start = platform::ticksFromCivil(2027, 1, 2, 10);
    for (int run = 0; run < 23; ++run)
        shelf.keep("run " + std::to_string(run), start + run * platform::kTicksPerSecond, uint64_t(run));
    const auto kept = shelf.replays();
    ASSERT_EQ(kept.size(), ReplayShelf::kKept);
    // Runs 0 to 22 are stamped a second apart, so with twenty left the oldest is run 3, at
    // 10:00:03; replays() lists the oldest first.
    EXPECT_EQ(kept.front().filename(), "20270102-100003-0000000000000003.cvr");
    std::ifstream newest(kept.back(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(newest)), {});
    EXPECT_EQ(text, "run 22");
    std::filesystem::remove_all(dir);
}
