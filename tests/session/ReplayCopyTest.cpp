/*
 * Presses the settings' copy button of short games and looks at the files that reach a download
 * kept in memory. The fixture builds each live session with the same seed and fixed clock; the
 * tests vary the download and the recorder's name. The button is found by the name it is bound to,
 * without drawing or pointer input. Copied bytes are decoded and compared with the session's own
 * replay, and a page's recording is played again through ReplayGame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "engine/ui/BoundWidgets.h"
#include "engine/ui/Button.h"
#include "platform/local/FixedLocalClock.h"
#include "session/GameSession.h"
#include "session/replay/ReplayCodec.h"
#include "session/replay/ReplayGame.h"

namespace {

// The files the page would hand to the player.
class KeptDownloads final : public platform::FileDownload {
public:
    struct File {
        std::string name, bytes, type;
    };
    // The bytes come as a view, so they are copied into a string that is still there when the test
    // reads it after the click.
    bool download(const std::string& name, std::string_view bytes, const std::string& type) override {
        files.push_back({name, std::string(bytes), type});
        return true;
    }
    std::vector<File> files;
};

// Loaded at the first call and kept until the program ends, so sessions of both tests can share
// it.
const ContentData& content() {
    static const ContentData data = ContentLoader::loadFile(ContentLoader::defaultPath());
    return data;
}

// Null means that nothing is bound to the name or that the first widget found is no button.
engine::Button* boundButton(engine::World& world, const std::string& name) {
    auto found = engine::boundWidgets(world, engine::BoundBy::Field, name);
    return found.empty() ? nullptr : dynamic_cast<engine::Button*>(found.front());
}

class ReplayCopyTest : public ::testing::Test {
protected:
    // Clock and download are passed as plain pointers and must outlive the session: the clock
    // belongs to the fixture, and the tests declare their downloads before the game.
    std::unique_ptr<GameSession> start(platform::FileDownload* download, const std::string& recordedBy = "page") {
        GameSession::Options options;
        options.seed = 11;
        options.clock = &clock;
        options.recordedBy = recordedBy;
        options.download = download;
        return std::make_unique<GameSession>(content(), options);
    }
    // The start, 23 December 2026 at 09:05:07, becomes "20261223-090507" in the file name.
    platform::FixedLocalClock clock{platform::ticksFromCivil(2026, 12, 23, 9, 5, 7)};
};

// The settings' copy downloads the game so far, named by when it began; it plays to where the
// game stood.
TEST_F(ReplayCopyTest, TheSettingsCopyDownloadsTheGameSoFarNamedByItsStart) {
    KeptDownloads downloads;
    auto game = start(&downloads);
    for (int i = 0; i < 30; ++i) game->step();
    engine::Button* copy = boundButton(game->world(), "UIConfig.btnCopyLastGame");
    ASSERT_NE(copy, nullptr);
    copy->click();
    ASSERT_EQ(downloads.files.size(), 1u);
    EXPECT_EQ(downloads.files[0].name, "corvalin-20261223-090507.cvr");
    EXPECT_EQ(downloads.files[0].type, "application/octet-stream");
    const Replay copied = ReplayCodec::decode(downloads.files[0].bytes);
    EXPECT_EQ(copied.header.recordedBy, "page");
    EXPECT_EQ(copied.frames.size(), 30u);
    // No step runs between the click and this line, so the live replay still has the 30 frames
    // that were copied.
    EXPECT_EQ(copied, game->replay());
}

// Without a download the settings offer no copy; a page's replay is played on the page's
// screens, the copy included, which copies nowhere.
TEST_F(ReplayCopyTest, OnlyAPlatformWithADownloadAndThePagesReplaysHaveTheCopy) {
    auto window = start(nullptr, "window");
    EXPECT_EQ(boundButton(window->world(), "UIConfig.btnCopyLastGame"), nullptr);
    // Finding the close button shows that the settings are there, so the null above means just the
    // copy is absent.
    ASSERT_NE(boundButton(window->world(), "UIConfig.btnClose"), nullptr);
    window.reset();

    KeptDownloads downloads;
    auto page = start(&downloads);
    for (int i = 0; i < 5; ++i) page->step();
    // A copy of the recording, which stays when the session is destroyed.
    const Replay recorded = page->replay();
    page.reset();
    ReplayGame again(content(), recorded);
    engine::Button* copy = boundButton(again.session().world(), "UIConfig.btnCopyLastGame");
    ASSERT_NE(copy, nullptr);
    copy->click();
    EXPECT_TRUE(downloads.files.empty());
    // The click on the copy must not disturb the replay: all five frames still play.
    EXPECT_EQ(again.playToTheEnd(), 5u);
}

}  // namespace
