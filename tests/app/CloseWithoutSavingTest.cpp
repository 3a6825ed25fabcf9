/*
 * Opens three game sessions in turn on one temporary profile folder and looks at prefs.json after
 * each has closed. The first closes without saving and must leave no file, the second saves level
 * 7, and the third changes the level but must leave the saved bytes alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "content/ContentLoader.h"
#include "game/profile/PlayerData.h"
#include "platform/local/FixedLocalClock.h"
#include "session/GameSession.h"
#include "tests/platform/TempDir.h"

namespace {

// A file that cannot be opened gives nullopt, which differs from an empty file; binary mode keeps
// the comparison exact to the byte.
std::optional<std::string> fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The window makes the game while it opens; a window that then fails leaves the profile alone.
TEST(CloseWithoutSavingTest, AGameThatNeverRanLeavesTheProfileAsItWas) {
    const ContentData content = ContentLoader::loadFile(ContentLoader::defaultPath());
    const platform::FixedLocalClock clock(platform::ticksFromCivil(2026, 12, 23, 12));
    platform::test::TempDir dir;
    GameSession::Options options;
    options.profileDir = dir.path();
    options.clock = &clock;
    const std::filesystem::path prefs = dir / "prefs.json";

    std::optional<GameSession> game(std::in_place, content, options);
    game->closeWithoutSaving();
    game.reset();
    EXPECT_FALSE(std::filesystem::exists(prefs)) << "no profile made for a game that never ran";

    game.emplace(content, options);
    PlayerData::ins->data.level = 7;
    game.reset();  // closed as usual: saved
    const std::optional<std::string> saved = fileText(prefs);
    // Stops here if there is no file, since two missing files would compare equal at the end.
    ASSERT_TRUE(saved);

    game.emplace(content, options);
    EXPECT_EQ(PlayerData::ins->data.level, 7);
    // The value must differ from the saved 7, or an unwanted save could write the same text
    // unnoticed.
    PlayerData::ins->data.level = 9;
    game->closeWithoutSaving();
    game.reset();
    EXPECT_EQ(fileText(prefs), saved);
}

}  // namespace
