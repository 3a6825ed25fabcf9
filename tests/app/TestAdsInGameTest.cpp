/*
 * Plays the local ad networks' videos and banners inside a whole game and checks what appears,
 * what is paid and that the game stands still meanwhile. Each fixture test first waits for the ads
 * to load, then starts a video through AdsHelper and counts rewards in the callback. The last two
 * tests go without the fixture: one starts a session with a network turned off, the other runs the
 * built program and reads its error output.
 */
#include <sys/wait.h>

#include <cmath>
#include <cstdio>

#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"
#include "engine/util/Log.h"
#include "game/ads/AdsHelper.h"
#include "game/ads/AppLovinAdsHelper.h"
#include "tests/app/GameFixture.h"

namespace {

// The local ad networks inside a whole game: what the player sees of a video and the banners,
// and the game standing still under a video.
class TestAdsInGameTest : public GameTest {
protected:
    // Rounded, so that floating-point error cannot cost a frame: 4.5 s is 270 frames.
    void seconds(double s) { frames(int(std::lround(s * 60))); }
    void showVideo() {
        // A counter and not a flag, so a reward paid twice shows up as 2. A video closed early
        // reports no success and adds nothing.
        AdsHelper::ins->showVideo([this](bool success) { paid += success ? 1 : 0; });
    }
    // A press and release on a point of the picture, in UI units.
    void click(float uiX, float uiY) {
        float px, py;
        engine::UiInput::toPixels(session.world(), uiX, uiY, px, py);
        session.world().pointer().press(px, py);
        frames(1);
        session.world().pointer().release(px, py);
        frames(1);
    }
    platform::LocalAdScreen& screen() { return session.adScreen(); }

    engine::LogCapture log;
    int paid = 0;
};

// The strips lie along the bottom of the screen: over the screens' lowest reference units on a
// 9:16 screen, below the screens on a phone taller than that.
TEST_F(TestAdsInGameTest, BannersLieAlongTheScreensBottomBelowTheScreensWhenThereIsRoom) {
    seconds(2.1);
    ASSERT_EQ(screen().bannerLabels().size(), 2u);
    struct Case {
        int width, height;
        // The picture is scaled to a width of 720 units with its origin in the middle. At 540x960
        // it is 1280 units high, so the bottom is at -640; at 780x1688 half the height is 844
        // pixels, which gives about -779.
        float bottom;  // UI units
    } cases[] = {{540, 960, -640}, {780, 1688, -844 * 720.0f / 780}};
    for (const Case& c : cases) {
        session.world().screenWidth = c.width;
        session.world().screenHeight = c.height;
        frames(1);
        int strips = 0;
        for (const auto& object : session.world().objects()) {
            if (object->name != "banner" || !object->activeInHierarchy()) continue;
            const auto* image = object->getComponent<engine::Image>();
            ASSERT_NE(image, nullptr);
            const float centre = image->centerY();
            EXPECT_NEAR(centre - image->height / 2, c.bottom, 0.01f) << c.width << "x" << c.height;
            // Compares the shape without dividing: 960 * 9 equals 540 * 16, so the first case is
            // not taller than 9:16, while 1688 * 9 = 15192 exceeds 780 * 16 = 12480.
            if (c.height * 9 > c.width * 16) {
                EXPECT_LE(centre + image->height / 2, -engine::UiInput::kReferenceHeight / 2) << "clear of the screens";
            }
            ++strips;
        }
        // Also makes sure the loop found its strips, as the checks inside it would pass if there
        // were none.
        EXPECT_EQ(strips, 2);
    }
}

TEST_F(TestAdsInGameTest, BothBannersShowAsStripsOnceLoadedAndAVideoPlaysItsLengthWithTheGameStill) {
    EXPECT_TRUE(screen().bannerLabels().empty());
    seconds(2.1);
    EXPECT_EQ(screen().bannerLabels(),
              (std::vector<std::string>{"AdMob test banner ca-app-pub-0000000000000000/2222222222",
                                        "AppLovin test banner 0123456789abcdef"}));
    startLevel();
    frames(10);
    ASSERT_TRUE(AdsHelper::ins->isVideoLoaded());
    showVideo();
    // Taken before the first frame of the video. The same number 271 frames later means the world
    // was not stepped at all.
    const uint64_t frame = session.world().frameCount();
    const float ballAt = ballY();
    frames(1);
    EXPECT_TRUE(screen().videoShown());
    EXPECT_EQ(screen().countdown(), "5");
    seconds(4.5);
    // About 4.52 s have passed, so less than half a second is left and the countdown rounds it up
    // to 1.
    EXPECT_EQ(screen().countdown(), "1");
    EXPECT_EQ(session.world().frameCount(), frame) << "the game stands still under the video";
    EXPECT_EQ(ballY(), ballAt);
    EXPECT_EQ(paid, 0);
    // This brings the total to 301 frames, just past the 300 of a 5 s video.
    seconds(0.5);
    EXPECT_EQ(paid, 1) << "watched to the end: the reward, once";
    EXPECT_FALSE(screen().videoShown());
    frames(2);
    EXPECT_GT(session.world().frameCount(), frame);
    EXPECT_TRUE(log.contains("adtp:GoogleMobileAdsIns ready:True"));
    EXPECT_TRUE(log.contains("show adtp:GoogleMobileAdsIns ready:True"));
    seconds(10);
    EXPECT_EQ(paid, 1);
}

TEST_F(TestAdsInGameTest, TheCloseButtonEndsTheVideoWithoutTheRewardAndPressesNeverReachTheGame) {
    seconds(2.1);
    showVideo();
    frames(1);
    ASSERT_TRUE(screen().videoShown());
    click(0, 0);  // the ad itself: a click through to the advertiser, and the video goes on
    frames(1);
    EXPECT_TRUE(screen().videoShown());
    EXPECT_TRUE(log.contains("HandleRewardBasedVideoLeftApplication event received"));
    click(-240, -470);  // beside the ad, over the main menu's store button
    EXPECT_TRUE(screen().videoShown());
    EXPECT_FALSE(ui().hasPopUi()) << "the main menu's buttons stay out of reach";
    // Measured from the top right corner: 110 units in and 70 down, which is the point (250, 570).
    click(720 / 2 - 110, 1280 / 2 - 70);
    frames(1);
    EXPECT_FALSE(screen().videoShown());
    // Longer than the video would have run, so a reward that came anyway would be counted, and
    // long enough for the next video to load.
    seconds(6);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(log.contains("HandleRewardBasedVideoClosed event received"));
    EXPECT_TRUE(AdsHelper::ins->isVideoLoaded()) << "the closed video made the next one load";

    // Esc closes the ad the same way, and only the ad.
    startLevel();
    frames(5);
    showVideo();
    frames(1);
    ASSERT_TRUE(screen().videoShown());
    session.onBack();
    frames(1);
    EXPECT_FALSE(screen().videoShown());
    EXPECT_FALSE(ui().hasPopUi()) << "no pause screen under the ad";
    seconds(6);
    EXPECT_EQ(paid, 0);
}

TEST(TestAdsOffTest, ANetworkSetOffHasNoAdapterNoBannerAndNoVideo) {
    // Declared before the session so that it also catches what is logged during start-up.
    engine::LogCapture log;
    GameSession::Options options;
    options.seed = 3;
    options.ads = {platform::AdBehaviour::Off, platform::AdBehaviour::Fill};
    GameSession session(ContentLoader::loadFile(ContentLoader::defaultPath()), options);
    // 2.5 s, more than the 2.1 s after which the other tests find both banners loaded.
    for (int i = 0; i < 150; ++i) session.step();
    EXPECT_EQ(session.scene().googleAds, nullptr);
    ASSERT_NE(session.scene().appLovin, nullptr);
    EXPECT_EQ(AdsHelper::ins->adsImpls, (std::vector<AdsHelper::AdsImpl*>{session.scene().appLovin}));
    EXPECT_EQ(session.adScreen().bannerLabels(), (std::vector<std::string>{"AppLovin test banner 0123456789abcdef"}));
    for (const std::string& line : log.lines) EXPECT_EQ(line.find("admob"), std::string::npos) << line;
}

}  // namespace

namespace {

TEST(TestAdsCommandLineTest, ABadAdsSettingStopsStartUpWithOneLine) {
    // The pipe carries standard output only, so the error output is folded into it. With a single
    // headless frame the program would also end by itself if it accepted the setting.
    const std::string command = std::string(CORVALIN_BINARY) + " --headless --frames 1 --ads admob=nofil 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // pclose returns a wait status, from which the exit code has to be extracted.
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    // The whole output is compared, so a further line before or after the message fails the test
    // too.
    EXPECT_EQ(out,
              "corvalin: --ads: \"admob=nofil\": unknown behaviour \"nofil\", expected fill, nofill, closeearly, "
              "slow or off\n");
}

}  // namespace
